// The board at a faster pace for a soak run: by default pictures every 1.5 s, a weather
// refresh every 3 s, the clock and the tip line at their own pace. Prints one line per
// report period:
//   soak t=<s> rss_kb=<n> tip_gap_ms=<longest gap between two tip-line ticks, no box open>
//        transitions=<n> refreshes=<n> clock_ticks=<n> anon_kb heap_used_kb heap_free_kb
//        mapped_kb slowest_event_ms=<n> (<receiver>) box_tip_gap_ms=<gap ending in a box>
// Usage: zorvane-soak [faults] <seconds> [report seconds [slide ms [refresh ms [clock ms
//                     [pictures refreshes clock ticks]]]]]
// With the three counts the run ends once all are reached (or after <seconds>), with a
// last report.
// Faults for the recovery tests, which the shipped board never has:
//   --hang-after <s>         blocks the main thread for good after s seconds, while a thread
//                            of its own keeps working (a process that looks busy but shows
//                            nothing new)
//   --leak-after <s> <MB/s>  from s seconds on, takes memory it never gives back
#include "app/StartupSequence.h"
#include "board/Display_main.h"
#include "platform/Memory.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <thread>
#include <vector>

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

struct Faults
{
    int hangAfterS = -1;
    int leakAfterS = -1;
    int leakMbPerS = 0;
};

// Takes the fault options off the front of the arguments.
Faults TakeFaults(int &argc, char **argv)
{
    Faults faults;
    int at = 1;
    while (at < argc) {
        if (std::strcmp(argv[at], "--hang-after") == 0 && at + 1 < argc) {
            faults.hangAfterS = std::atoi(argv[at + 1]);
            at += 2;
        } else if (std::strcmp(argv[at], "--leak-after") == 0 && at + 2 < argc) {
            faults.leakAfterS = std::atoi(argv[at + 1]);
            faults.leakMbPerS = std::atoi(argv[at + 2]);
            at += 3;
        } else {
            break;
        }
    }
    const int taken = at - 1;
    for (int i = 1; i + taken < argc; ++i)
        argv[i] = argv[i + taken];
    argc -= taken;
    return faults;
}

void Note(const char *what)
{
    std::fprintf(stderr, "soak fault: %s\n", what);
    std::fflush(stderr);
}

void ArmFaults(const Faults &faults)
{
    if (faults.hangAfterS >= 0) {
        QTimer::singleShot(faults.hangAfterS * 1000, [] {
            // The process keeps a thread busy, as a board stuck on a lock would keep its
            // picture loader and its sockets: only the main thread stands still.
            static std::atomic<long> work{0};
            std::thread([] {
                for (;;) {
                    ++work;
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            }).detach();
            Note("main thread blocked");
            for (;;)
                std::this_thread::sleep_for(std::chrono::hours(1));
        });
    }
    if (faults.leakAfterS >= 0 && faults.leakMbPerS > 0) {
        auto *leak = new QTimer(QCoreApplication::instance());
        static std::vector<void *> kept;
        const size_t step = size_t(faults.leakMbPerS) * 1024 * 1024 / 10;
        QObject::connect(leak, &QTimer::timeout, [step] {
            void *block = std::malloc(step);
            if (block)
                std::memset(block, 0x5a, step); // touched, so it is resident
            kept.push_back(block);
        });
        QTimer::singleShot(faults.leakAfterS * 1000, leak, [leak] {
            Note("leaking");
            leak->start(100);
        });
    }
}

} // namespace

int main(int argc, char *argv[])
{
    Memory::ReturnLargeBlocksToSystem();
    const Faults faults = TakeFaults(argc, argv);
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
        QObject::connect(board.WatchTimers().tipLine, &QTimer::timeout, [&] {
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
        QObject::connect(board.WatchTimers().slide, &QTimer::timeout, count(transitions));
        QObject::connect(board.WatchTimers().refresh, &QTimer::timeout, count(refreshes));
        QObject::connect(board.WatchTimers().clock, &QTimer::timeout, count(clockTicks));
        QObject::connect(&reporter, &QTimer::timeout, printReport);
        QObject::connect(&ending, &QTimer::timeout, [] { QCoreApplication::quit(); });
        sinceStart.start();
        ArmFaults(faults);
        reporter.start(report * 1000);
        ending.setSingleShot(true);
        ending.start(seconds * 1000);
    };
    return RunStartup(ProgramFolder::Path(), SplashPacing{}, pace, onBoard);
}
