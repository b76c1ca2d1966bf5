// The board at a faster pace for a soak run: by default pictures every 1.5 s, a weather
// refresh every 3 s, the clock and the tip line at their own pace. Prints one line per
// report period:
//   soak t=<s> rss_kb=<n> tip_gap_ms=<longest gap between two tip-line ticks, no box open>
//        transitions=<n> refreshes=<n> clock_ticks=<n> anon_kb heap_used_kb heap_free_kb
//        mapped_kb slowest_event_ms=<n> (<receiver>) box_tip_gap_ms=<gap ending in a box>
// Usage: zorvane-soak <seconds> [report seconds [slide ms [refresh ms [clock ms
//                     [pictures refreshes clock ticks]]]]]
// With the three counts the run ends once all are reached (or after <seconds>), with a
// last report.
#include "app/StartupSequence.h"
#include "board/Display_main.h"
#include "platform/Memory.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <malloc.h>

namespace {

// A field of /proc/self/status in kB, such as "VmRSS" or "RssAnon".
long StatusKb(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Times every event the main thread handles that runs no loop of its own, so a report can
// name the one that held the thread longest.
class TimedApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override
    {
        const int type = event->type();
        QElapsedTimer took;
        took.start();
        const qint64 outerNested = std::exchange(m_nestedNs, 0);
        const bool handled = QApplication::notify(receiver, event);
        const qint64 total = took.nsecsElapsed();
        // An event that ran a loop of its own (a message box) also waited in it: not counted.
        const qint64 own = m_nestedNs == 0 ? total / 1000000 : 0;
        m_nestedNs = outerNested + total;
        if (own > slowestMs) {
            slowestMs = own;
            slowest = QByteArray(receiver->metaObject()->className()) + '/' +
                      receiver->objectName().toUtf8() + '/' + QByteArray::number(type);
        }
        return handled;
    }
    qint64 slowestMs = 0;
    QByteArray slowest;

private:
    qint64 m_nestedNs = 0; // time spent in events handled inside the running one
};

} // namespace

int main(int argc, char *argv[])
{
    Memory::ReturnLargeBlocksToSystem();
    TimedApplication app(argc, argv);
    ConfigureApplication();
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    const int report = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;

    BoardPace pace;
    pace.slideMs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1500;
    pace.refreshMs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 3000;
    pace.clockMs = argc > 5 ? std::max(1, std::atoi(argv[5])) : pace.clockMs;
    const bool counted = argc > 8;
    const long goalPictures = counted ? std::atol(argv[6]) : 0;
    const long goalRefreshes = counted ? std::atol(argv[7]) : 0;
    const long goalClockTicks = counted ? std::atol(argv[8]) : 0;
    QElapsedTimer sinceStart;
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    qint64 longestBoxGap = 0;
    long transitions = 0;
    long refreshes = 0;
    long clockTicks = 0;
    QTimer reporter;
    QTimer ending;
    const auto onBoard = [&](TDisplay_mainForm &board) {
        QObject::connect(board.Timer2, &QTimer::timeout, [&] {
            // A gap that ends inside a message box's own loop includes making the box.
            if (sinceTick.isValid())
                (QApplication::activeModalWidget() ? longestBoxGap : longestGap) =
                    std::max(QApplication::activeModalWidget() ? longestBoxGap : longestGap,
                             sinceTick.elapsed());
            sinceTick.restart();
        });
        const auto printReport = [&] {
            const struct mallinfo2 heap = mallinfo2();
            std::printf("soak t=%lld rss_kb=%ld tip_gap_ms=%lld transitions=%ld refreshes=%ld "
                        "clock_ticks=%ld anon_kb=%ld "
                        "heap_used_kb=%zu heap_free_kb=%zu mapped_kb=%zu slowest_event_ms=%lld (%s) "
                        "box_tip_gap_ms=%lld\n",
                        sinceStart.elapsed() / 1000, StatusKb("VmRSS"), longestGap, transitions,
                        refreshes, clockTicks,
                        StatusKb("RssAnon"), heap.uordblks / 1024, heap.fordblks / 1024,
                        heap.hblkhd / 1024, app.slowestMs, app.slowest.constData(), longestBoxGap);
            longestBoxGap = 0;
            app.slowestMs = 0;
            std::fflush(stdout);
            longestGap = 0;
        };
        const auto count = [&, printReport](long &counter) {
            return [&, printReport, which = &counter] {
                ++*which;
                if (counted && transitions >= goalPictures && refreshes >= goalRefreshes &&
                    clockTicks >= goalClockTicks && ending.isActive()) {
                    ending.stop();
                    printReport();
                    QCoreApplication::quit();
                }
            };
        };
        QObject::connect(board.Timer, &QTimer::timeout, count(transitions));
        QObject::connect(board.Timer3, &QTimer::timeout, count(refreshes));
        QObject::connect(board.Timer1, &QTimer::timeout, count(clockTicks));
        QObject::connect(&reporter, &QTimer::timeout, printReport);
        QObject::connect(&ending, &QTimer::timeout, [] { QCoreApplication::quit(); });
        sinceStart.start();
        reporter.start(report * 1000);
        ending.setSingleShot(true);
        ending.start(seconds * 1000);
    };
    return RunStartup(ProgramFolder::Path(), SplashPacing{}, pace, onBoard);
}
