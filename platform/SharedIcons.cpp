#include "platform/SharedIcons.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QProxyStyle>

namespace {

class SharedIconStyle : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap kind, const QStyleOption *option,
                       const QWidget *widget) const override
    {
        // An option may change the picture (its palette or state); those are not shared.
        if (option)
            return QProxyStyle::standardIcon(kind, option, widget);
        auto found = m_icons.constFind(kind);
        if (found == m_icons.cend())
            found = m_icons.insert(kind, QProxyStyle::standardIcon(kind, nullptr, widget));
        return *found;
    }

private:
    mutable QHash<int, QIcon> m_icons;
};

} // namespace

namespace SharedIcons {

void Install()
{
    if (!dynamic_cast<SharedIconStyle *>(QApplication::style()))
        QApplication::setStyle(new SharedIconStyle);
}

} // namespace SharedIcons
