#include "platform/Messages.h"
#include "platform/SharedIcons.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace Qt::Literals::StringLiterals;

// Message boxes on the real window system, as a board shows them all year.
class tst_SharedIcons : public QObject
{
    Q_OBJECT
private slots:
    void boxesLeaveNoPixmapsBehind_data();
    void boxesLeaveNoPixmapsBehind();
};

namespace {

// Shows `count` boxes one after the other, each closed once it has been drawn, the way
// staff confirm them.
void ShowBoxes(int count, Messages::Button button)
{
    for (int i = 0; i < count; ++i) {
        QTimer::singleShot(30, [] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->done(0);
        });
        Messages::Show(u"电子显示牌...."_s, u"天气服务请求失败"_s, Messages::Icon::Error, nullptr,
                       button);
    }
}

} // namespace

void tst_SharedIcons::boxesLeaveNoPixmapsBehind_data()
{
    QTest::addColumn<Messages::Button>("button");
    QTest::newRow("OK") << Messages::Button::Ok;
    QTest::newRow("Cancel") << Messages::Button::Cancel;
}

// Each box used to leave its icons' pixmaps in Qt's pixmap cache, about 2 kB a box, until
// the cache was full at 10 MB: 300 boxes grew the heap by some 600 kB.
void tst_SharedIcons::boxesLeaveNoPixmapsBehind()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer has an allocator of its own");
#elif defined(__GLIBC__)
    QFETCH(Messages::Button, button);
    ShowBoxes(20, button); // the first boxes fill the caches that are meant to be filled
    const std::size_t before = mallinfo2().uordblks;
    ShowBoxes(300, button);
    const std::size_t after = mallinfo2().uordblks;
    const long long grownKb =
        (static_cast<long long>(after) - static_cast<long long>(before)) / 1024;
    qInfo("heap in use grew by %lld kB over 300 boxes", grownKb);
    QVERIFY2(grownKb < 150, qPrintable(QString::number(grownKb) + u" kB"_s));
#else
    QSKIP("for the GNU C library");
#endif
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SharedIcons::Install();
    tst_SharedIcons test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_sharedicons.moc"
