/*
 * Checks the platform layer under a QApplication. The failure handler is checked by reporting
 * through a swappable message presenter. Paths are joined without regard to case against files
 * that really exist. A window is moved onto a chosen monitor taken from a swappable monitor list.
 * Large heap blocks must go back to the system under glibc. The tests that install a presenter or
 * a monitor source rely on cleanup to reset both hooks after every test function.
 */
#include "platform/Errors.h"
#include "platform/FormMonitor.h"
#include "platform/Handler.h"
#include "platform/Memory.h"
#include "platform/Messages.h"
#include "platform/Monitors.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace Qt::Literals::StringLiterals;

class tst_Platform : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void handlerReportsAndEnds_data();
    void handlerReportsAndEnds();
    void joinIgnoringCase();
    void setFormMonitor_data();
    void setFormMonitor();
    void largeBlocksGoBackToTheSystem();
};

void tst_Platform::cleanup()
{
    // Resetting both hooks to an empty function object means a stub that captures locals of a
    // finished test, such as boxes, is never called by a later test.
    Messages::SetPresenterForTesting({});
    Monitors::SetSourceForTesting({});
}

// A failure becomes one error box with its own text and the program's title; the silent
// abort shows nothing; either way the handler ends there and nothing escapes.
void tst_Platform::handlerReportsAndEnds_data()
{
    // kind picks the thrown type in the switch below: 0 BoardError, 1 std::runtime_error, 2
    // SilentAbort, anything else an int. shown is the expected box text, and empty means no box at
    // all.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    QTest::newRow("board error") << 0 << u"Unable to write to /x/Params.ini"_s;
    QTest::newRow("std exception") << 1 << u"boom"_s;
    QTest::newRow("silent abort") << 2 << QString();
    QTest::newRow("anything else") << 3 << u"Unknown error"_s;
}

void tst_Platform::handlerReportsAndEnds()
{
    QFETCH(int, kind);
    QFETCH(QString, shown);
    QList<Messages::Shown> boxes;
    // The stub records each box instead of showing it, and returns true as the presenter's answer.
    Messages::SetPresenterForTesting([&](const Messages::Shown &box) {
        boxes.append(box);
        return true;
    });
    bool reachedEnd = false;
    // ran is RunHandler's result, and every row expects false because the body always throws.
    const bool ran = RunHandler([&] {
        switch (kind) {
        case 0:
            throw BoardError(u"Unable to write to /x/Params.ini"_s);
        case 1:
            throw std::runtime_error("boom");
        case 2:
            throw SilentAbort{};
        default:
            throw 42;
        }
        // Each case throws first, so reachedEnd staying false proves the handler did not carry on
        // with the body.
        reachedEnd = true;
    });
    QVERIFY(!ran);
    QVERIFY(!reachedEnd);
    if (shown.isEmpty()) {
        QVERIFY(boxes.isEmpty());
        return;
    }
    QCOMPARE(boxes.size(), 1);
    // The caption is the program's title whatever the failure kind.
    QCOMPARE(boxes[0].caption, u"电子显示牌...."_s);
    QCOMPARE(boxes[0].text, shown);
    QCOMPARE(boxes[0].icon, Messages::Icon::Error);
}

void tst_Platform::joinIgnoringCase()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(u"Box"_s));
    QFile f(dir.filePath(u"Box/LOGO.png"_s));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const QString sep = QDir::separator();
    // On disk the file is Box/LOGO.png. A backslash path in other case resolves to the real
    // spelling of each part.
    QCOMPARE(ProgramFolder::JoinIgnoringCase(dir.path(), u"\\box\\Logo.png"_s),
             dir.path() + sep + u"Box"_s + sep + u"LOGO.png"_s);
    // No Botbanner file exists: the folder still takes its on-disk case, and the missing last part
    // keeps the spelling it was given.
    QCOMPARE(ProgramFolder::JoinIgnoringCase(dir.path(), u"\\box\\Botbanner.Jpg"_s),
             dir.path() + sep + u"Box"_s + sep + u"Botbanner.Jpg"_s);
    // Join only turns backslashes into the native separator and does not look at the disk.
    QCOMPARE(ProgramFolder::Join(u"/opt/board"_s, u"\\Params.ini"_s),
             u"/opt/board"_s + sep + u"Params.ini"_s);
}

using Rects = QList<QRect>;

// The corner lands on the monitor's corner, the size stays; an index outside the list
// leaves the window where it is.
void tst_Platform::setFormMonitor_data()
{
    QTest::addColumn<Rects>("monitors");
    QTest::addColumn<int>("index");
    QTest::addColumn<QPoint>("expected");
    // Two 1920x1080 monitors side by side, the second starting at x 1920.
    const Rects two{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)};
    QTest::newRow("monitor 1") << two << 1 << QPoint(1920, 0);
    QTest::newRow("monitor 0") << two << 0 << QPoint(0, 0);
    // Index 2 and index -1 fall outside the two entries, and an empty list has no entry at all, so
    // the window keeps its corner at 300,200.
    QTest::newRow("index too large") << two << 2 << QPoint(300, 200);
    QTest::newRow("negative") << two << -1 << QPoint(300, 200);
    QTest::newRow("no monitors") << Rects{} << 0 << QPoint(300, 200);
}

void tst_Platform::setFormMonitor()
{
    QFETCH(Rects, monitors);
    QFETCH(int, index);
    QFETCH(QPoint, expected);
    Monitors::SetSourceForTesting([monitors] { return monitors; });
    QWidget window(nullptr, Qt::FramelessWindowHint);
    // This starting corner is what the out-of-range rows expect to get back.
    window.setGeometry(300, 200, 640, 480);
    SetFormMonitor(&window, index);
    QCOMPARE(window.pos(), expected);
    QCOMPARE(window.size(), QSize(640, 480));
}

// Picture-sized blocks are mapped on their own and unmapped when freed, also after a
// larger one was freed (glibc would otherwise raise its threshold and keep them on the heap).
void tst_Platform::largeBlocksGoBackToTheSystem()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer has an allocator of its own");
#elif defined(__GLIBC__)
    // hblkhd in mallinfo2 counts the bytes held in separately mapped blocks, so each allocation
    // below must raise it by at least its size.
    Memory::ReturnLargeBlocksToSystem();
    static void *volatile kept = nullptr; // keeps the compiler from dropping the blocks
    // Sizes go from large to small, so the 5 MB and 1 MB blocks are requested after a 24 MB block
    // was freed. megabytes << 20 gives bytes: 24 becomes 25165824.
    for (const std::size_t megabytes : {24, 5, 1}) {
        const std::size_t before = mallinfo2().hblkhd;
        kept = std::malloc(megabytes << 20);
        QVERIFY(kept);
        // The check uses >= rather than ==, since a mapping is rounded up to whole pages and
        // carries a header.
        QVERIFY(mallinfo2().hblkhd >= before + (megabytes << 20));
        std::free(kept);
        // Exact equality after free shows the whole mapping was released, with none of it kept on
        // the heap.
        QCOMPARE(mallinfo2().hblkhd, before);
    }
#else
    QSKIP("for the GNU C library");
#endif
}

int main(int argc, char *argv[])
{
    // A full QApplication is needed because setFormMonitor creates a QWidget.
    QApplication app(argc, argv);
    tst_Platform test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_platform.moc"
