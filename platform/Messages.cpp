#include "platform/Messages.h"

#include "platform/LastError.h"
#include "platform/Monitors.h"

#include <QApplication>
#include <QMessageBox>

namespace Messages {

static std::function<bool(const Shown &)> &Presenter()
{
    static std::function<bool(const Shown &)> presenter;
    return presenter;
}

static QMessageBox::Icon BoxIcon(Icon icon)
{
    switch (icon) {
    case Icon::Error:
        return QMessageBox::Critical;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Question:
        return QMessageBox::Question;
    }
    Q_UNREACHABLE();
}

// Staff work at monitor 0; a box must never open on the television in front of the guests.
// A box without an owner would open on the monitor under the pointer, and one owned by the
// board over the board: either opens in the middle of monitor 0 instead. A box owned by a
// dialog opens over that dialog, which stands on monitor 0 itself.
static void OpenOnDeskMonitor(QMessageBox &box, const QWidget *parent)
{
    const QList<QRect> monitors = Monitors::Rects();
    if (monitors.isEmpty())
        return;
    if (parent && monitors[0].contains(parent->window()->frameGeometry().center()))
        return;
    box.show(); // the box takes its size when shown
    QRect frame = box.frameGeometry();
    frame.moveCenter(monitors[0].center());
    box.move(frame.topLeft());
}

void Show(const QString &caption, const QString &text, Icon icon, QWidget *parent,
          Button button)
{
    if (Presenter()) {
        Presenter()({caption, text, icon, button});
        return;
    }
    QMessageBox box(BoxIcon(icon), caption, text,
                    button == Button::Cancel ? QMessageBox::Cancel : QMessageBox::Ok, parent);
    // A failure's text may come from the weather service or the database: never markup.
    box.setTextFormat(Qt::PlainText);
    OpenOnDeskMonitor(box, parent);
    box.exec();
}

bool Ask(const QString &caption, const QString &text, QWidget *parent)
{
    if (Presenter())
        return Presenter()({caption, text, Icon::Question});
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.setDefaultButton(QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    OpenOnDeskMonitor(box, parent);
    return box.exec() == QMessageBox::Yes;
}

void ReportDefaultError(const QString &text)
{
    LastError::Record(text);
    Show(ProgramTitle(), text, Icon::Error, QApplication::activeModalWidget());
}

void SetPresenterForTesting(std::function<bool(const Shown &)> presenter)
{
    Presenter() = std::move(presenter);
}

} // namespace Messages
