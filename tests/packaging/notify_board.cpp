// A stand-in board for the supervisor test. Each start appends its pid to <runs file> and
// does what the next line of <script> says:
//   exit N         ends with status N at once
//   crash          dies of SIGSEGV
//   ready S N      READY, a report every 100 ms for S seconds, then status N
//   ready-silent   READY, then no report ever, as a board whose main thread hangs
//   silent         never READY
//   extend S       asks for 0.5 s more start-up time every 100 ms for S seconds, then READY,
//                  reports for a second and ends with status 0
//   ready-stop     READY, then stops itself (SIGSTOP)
//   ready-leak     READY and reports, taking 20 MB every 100 ms that it never gives back
//   ready-trigger  READY, then WATCHDOG=trigger
//   child-reports  READY, then only a child process of its own reports
// It ends with status 99 when its supervisor gave it no watchdog of its own.
//   notify_board <script> <runs file>
#include "platform/ServiceNotify.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>

namespace {

void Sleep(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

[[noreturn]] void Forever()
{
    for (;;)
        Sleep(1000);
}

void Report(const ServiceNotify &notify, int seconds)
{
    for (int i = 0; i < seconds * 10; ++i) {
        notify.Send("WATCHDOG=1");
        Sleep(100);
    }
}

// The line for this start: as many lines as starts so far.
QList<QByteArray> NextLine(const char *script, const char *runs)
{
    QFile log(QString::fromLocal8Bit(runs));
    if (!log.open(QIODevice::Append))
        std::exit(98);
    log.write(QByteArray::number(::getpid()) + '\n');
    log.close();
    log.open(QIODevice::ReadOnly);
    const qsizetype run = log.readAll().count('\n');
    QFile lines(QString::fromLocal8Bit(script));
    lines.open(QIODevice::ReadOnly);
    return lines.readAll().split('\n').value(run - 1).split(' ');
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    const QList<QByteArray> line = NextLine(argv[1], argv[2]);
    const ServiceNotify notify = ServiceNotify::FromEnvironment();
    if (!notify.Enabled() || notify.WatchdogUsec() <= 0)
        return 99;
    const QByteArray what = line.value(0);
    if (what == "exit")
        return line.value(1).toInt();
    if (what == "crash") {
        std::signal(SIGSEGV, SIG_DFL); // a sanitizer's handler would turn it into a status
        std::raise(SIGSEGV);
    }
    if (what == "silent")
        Forever();
    if (what == "extend") {
        for (int i = 0; i < line.value(1).toInt() * 10; ++i) {
            notify.Send("EXTEND_TIMEOUT_USEC=500000");
            Sleep(100);
        }
    }
    notify.Send("READY=1");
    if (what == "extend") {
        Report(notify, 1);
        return 0;
    }
    if (what == "ready") {
        Report(notify, line.value(1).toInt());
        return line.value(2).toInt();
    }
    if (what == "ready-stop") {
        Report(notify, 1);
        std::raise(SIGSTOP);
    }
    if (what == "ready-trigger")
        notify.Send("WATCHDOG=trigger");
    if (what == "ready-leak") {
        for (;;) {
            void *block = std::malloc(20 << 20);
            std::memset(block, 1, 20 << 20);
            notify.Send("WATCHDOG=1");
            Sleep(100);
        }
    }
    if (what == "child-reports" && ::fork() == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        Report(notify, 60);
        return 0;
    }
    Forever();
}
