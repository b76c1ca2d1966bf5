// The supervision's rules: why a board ended, in words, and the pause before the next start.
#include "Supervision.h"

#include <QTest>
#include <csignal>

using namespace Supervision;

// Lets the Cause enum travel in QTest data columns and through QFETCH and QTEST, which the
// service-result and description tests rely on.
Q_DECLARE_METATYPE(Supervision::Cause)

namespace {

// The unit's settings with the pause figures pinned (first 2 s, longest 60 s, healthy after 300
// s), so the expected pauses and counts below are worked from these numbers rather than from
// whatever the unit uses.
Settings Short()
{
    Settings settings = UnitSettings();
    settings.firstPauseSec = 2;
    settings.longestPauseSec = 60;
    settings.healthyAfterSec = 300;
    return settings;
}

} // namespace

class tst_Supervision : public QObject
{
    Q_OBJECT
private slots:
    void pauses_data();
    void pauses();
    void failuresInRow_data();
    void failuresInRow();
    void endedOnPurpose_data();
    void endedOnPurpose();
    void notices_data();
    void notices();
    void memory_data();
    void memory();
    void serviceResults_data();
    void serviceResults();
    void descriptionsNameTheCause_data();
    void descriptionsNameTheCause();
    void unitFigures();
};

// 2 s, then doubled up to a minute, and a minute for ever after: never a give-up.
void tst_Supervision::pauses_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("pause");
    // Indexed by failures so far: 0 and 1 both give the first pause of 2 s, then each further
    // failure doubles it (4, 8, 16, 32) until the next doubling, 64, is held to longestPauseSec,
    // 60.
    const int expected[] = {2, 2, 4, 8, 16, 32, 60, 60};
    for (int failures = 0; failures < 8; ++failures)
        QTest::addRow("%d failures", failures) << failures << expected[failures];
    QTest::newRow("a thousand failures") << 1000 << 60;
    // A count whose doubling would run far past int must still come out at the longest pause.
    QTest::newRow("beyond int") << 1'000'000'000 << 60;
}

void tst_Supervision::pauses()
{
    QFETCH(int, failures);
    QFETCH(int, pause);
    QCOMPARE(PauseSec(failures, Short()), pause);
}

void tst_Supervision::failuresInRow_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<long>("runSeconds");
    QTest::addColumn<int>("after");
    // A run shorter than healthyAfterSec adds one to the count; a run of at least 300 s starts the
    // count over at 1, not 0, because this ending is itself a failure.
    QTest::newRow("first failure") << 0 << 3l << 1;
    QTest::newRow("fails again at once") << 4 << 3l << 5;
    // 299 s against 300 s shows the healthy limit is inclusive: only 300 s and up start the count
    // over.
    QTest::newRow("just short of healthy") << 4 << 299l << 5;
    QTest::newRow("ran five minutes") << 6 << 300l << 1;
}

void tst_Supervision::failuresInRow()
{
    QFETCH(int, before);
    QFETCH(long, runSeconds);
    QFETCH(int, after);
    QCOMPARE(FailuresInRow(before, runSeconds, Short()), after);
}

// As systemd's Restart=on-failure: status 0 and the signals that ask a program to end.
void tst_Supervision::endedOnPurpose_data()
{
    QTest::addColumn<bool>("exited");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("onPurpose");
    // When exited is true, code is the exit status; when false, it is the number of the signal
    // that ended the process.
    QTest::newRow("status 0") << true << 0 << true;
    QTest::newRow("status 1") << true << 1 << false;
    // 127 still counts as a failure, so a missing program is restarted like any other error
    // status.
    QTest::newRow("status 127, program missing") << true << 127 << false;
    QTest::newRow("SIGTERM") << false << int(SIGTERM) << true;
    QTest::newRow("SIGHUP") << false << int(SIGHUP) << true;
    QTest::newRow("SIGSEGV") << false << int(SIGSEGV) << false;
    QTest::newRow("SIGKILL") << false << int(SIGKILL) << false;
    QTest::newRow("SIGABRT") << false << int(SIGABRT) << false;
}

void tst_Supervision::endedOnPurpose()
{
    QFETCH(bool, exited);
    QFETCH(int, code);
    QFETCH(bool, onPurpose);
    QCOMPARE(EndedOnPurpose(exited, code), onPurpose);
}

void tst_Supervision::notices_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("ready");
    QTest::addColumn<bool>("ping");
    QTest::addColumn<bool>("trigger");
    QTest::addColumn<qlonglong>("extend");
    // An extend of -1 means no usable EXTEND_TIMEOUT_USEC was found; the other columns say which
    // of the three flags the datagram set.
    QTest::newRow("ready") << QByteArray("READY=1") << true << false << false << -1ll;
    QTest::newRow("ping") << QByteArray("WATCHDOG=1") << false << true << false << -1ll;
    // Fields are separated by newlines, a trailing newline is accepted, and unknown fields such as
    // STATUS= leave the flags alone.
    QTest::newRow("both, with status")
        << QByteArray("READY=1\nSTATUS=on screen\nWATCHDOG=1\n") << true << true << false << -1ll;
    QTest::newRow("trigger") << QByteArray("WATCHDOG=trigger") << false << false << true << -1ll;
    QTest::newRow("extend") << QByteArray("EXTEND_TIMEOUT_USEC=30000000") << false << false << false
                            << 30000000ll;
    QTest::newRow("extend, not a number")
        << QByteArray("EXTEND_TIMEOUT_USEC=soon") << false << false << false << -1ll;
    // Only exact, case-sensitive values count: READY=10, WATCHDOG=0 and lower-case ready=1 set
    // nothing.
    QTest::newRow("not quite") << QByteArray("READY=10\nWATCHDOG=0\nready=1") << false << false
                               << false << -1ll;
    QTest::newRow("empty") << QByteArray() << false << false << false << -1ll;
}

void tst_Supervision::notices()
{
    QFETCH(QByteArray, datagram);
    // The view is given an explicit length, so the datagram need not end in a zero byte and an
    // empty QByteArray becomes a view of length 0.
    const Notice notice = ParseNotice(std::string_view(datagram.constData(), datagram.size()));
    QTEST(notice.ready, "ready");
    QTEST(notice.ping, "ping");
    QTEST(notice.trigger, "trigger");
    QTEST(qlonglong(notice.extendUsec), "extend");
}

void tst_Supervision::memory_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<long>("kb");
    // Only VmRSS counts here; the larger VmPeak is not added.
    QTest::newRow("resident only")
        << QByteArray("Name:\tzorvane\nVmPeak:\t 900000 kB\nVmRSS:\t   81234 kB\nThreads:\t5\n")
        << 81234l;
    // Resident and swapped memory are added: 700000 + 100000 = 800000 kB.
    QTest::newRow("resident and swapped")
        << QByteArray("VmRSS:\t  700000 kB\nVmSwap:\t  100000 kB\n") << 800000l;
    // -1 stands for no figure, both for empty text and for text without a VmRSS line.
    QTest::newRow("a process gone") << QByteArray() << -1l;
    QTest::newRow("a kernel thread has no VmRSS") << QByteArray("Name:\tkthreadd\n") << -1l;
}

void tst_Supervision::memory()
{
    QFETCH(QByteArray, status);
    QTEST(MemoryKb(std::string_view(status.constData(), status.size())), "kb");
}

// What the unit's stop hook is told, as systemd's documentation lists it.
void tst_Supervision::serviceResults_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("restart");
    QTest::addColumn<Cause>("cause");
    QTest::addColumn<int>("number");
    // Each row is the stop hook's result, code and status strings, whether a restart is expected,
    // and the Cause and number it should map to.
    QTest::newRow("stopped") << "success"
                             << "killed"
                             << "TERM" << false << Cause::Exited << 0;
    QTest::newRow("tray exit") << "success"
                               << "exited"
                               << "0" << false << Cause::Exited << 0;
    // A non-zero result that still ends in no restart, and no Cause of its own: the end is treated
    // as on purpose.
    QTest::newRow("start-up message, before READY") << "protocol"
                                                    << "exited"
                                                    << "0" << false << Cause::Exited << 0;
    // The cause alone names a watchdog or memory end, so the signal in the status is not carried
    // over and the number stays 0.
    QTest::newRow("watchdog") << "watchdog"
                              << "dumped"
                              << "ABRT" << true << Cause::Hang << 0;
    QTest::newRow("out of memory") << "oom-kill"
                                   << "killed"
                                   << "KILL" << true << Cause::Memory << 0;
    QTest::newRow("start timeout") << "timeout"
                                   << "killed"
                                   << "TERM" << true << Cause::StartTimeout << 0;
    QTest::newRow("error status") << "exit-code"
                                  << "exited"
                                  << "3" << true << Cause::Exited << 3;
    // A signal's name is turned into its number: SEGV becomes SIGSEGV.
    QTest::newRow("crash") << "core-dump"
                           << "dumped"
                           << "SEGV" << true << Cause::Signalled << int(SIGSEGV);
    QTest::newRow("killed") << "signal"
                            << "killed"
                            << "KILL" << true << Cause::Signalled << int(SIGKILL);
    // A refusal before the board ran gives empty code and status and is still restarted, as
    // Refused.
    QTest::newRow("no display") << "resources"
                                << ""
                                << "" << true << Cause::Refused << 0;
}

void tst_Supervision::serviceResults()
{
    QFETCH(QString, result);
    QFETCH(QString, code);
    QFETCH(QString, status);
    QFETCH(bool, restart);
    const auto end =
        FromServiceResult(result.toStdString(), code.toStdString(), status.toStdString());
    // has_value() must match restart; rows with no restart end here, so their cause and number
    // columns are never compared.
    QCOMPARE(end.has_value(), restart);
    if (!end)
        return;
    QTEST(end->cause, "cause");
    QTEST(end->code, "number");
}

void tst_Supervision::descriptionsNameTheCause_data()
{
    QTest::addColumn<Cause>("cause");
    QTest::addColumn<int>("code");
    QTest::addColumn<long>("memoryKb");
    QTest::addColumn<QString>("text");
    QTest::newRow("crash") << Cause::Signalled << int(SIGSEGV) << 0l
                           << "crash: the board was killed by signal SEGV";
    QTest::newRow("error") << Cause::Exited << 3 << 0l << "error: the board ended with status 3";
    QTest::newRow("hang") << Cause::Hang << 0 << 0l
                          << "hang: the board gave no sign of life for 30 s (its clock stopped or "
                             "its screen was no longer drawn)";
    QTest::newRow("hang at start")
        << Cause::StartTimeout << 0 << 0l << "hang: the board stopped answering while it started";
    // 800 * 1024 = 819200 kB is reported as 800 MB against the 768 MB ceiling.
    QTest::newRow("memory, measured")
        << Cause::Memory << 0 << 800l * 1024
        << "memory: the board held 800 MB, past its ceiling of 768 MB";
    // A memoryKb of 0 means no figure was measured, so the text names only the ceiling and not
    // what the board held.
    QTest::newRow("memory, from systemd")
        << Cause::Memory << 0 << 0l << "memory: the board went past its ceiling of 768 MB";
}

void tst_Supervision::descriptionsNameTheCause()
{
    QFETCH(Cause, cause);
    QFETCH(int, code);
    QFETCH(long, memoryKb);
    // watchdogSec and memoryMaxMb are pinned so the expected texts' 30 s and 768 MB do not follow
    // changes to the unit's figures.
    Settings settings = UnitSettings();
    settings.watchdogSec = 30;
    settings.memoryMaxMb = 768;
    QTEST(QString::fromStdString(Describe({cause, code, memoryKb}, settings)), "text");
}

// The unit's before-start hook sleeps out the pause inside TimeoutStartSec=, so the longest
// pause must fit in it; the ceiling must stand well above the board's 60-100 MB.
void tst_Supervision::unitFigures()
{
    const Settings settings = UnitSettings();
    // The longest pause is slept out inside the start timeout, so a pause as long as or longer
    // than that timeout would have the start itself killed.
    QVERIFY(settings.startTimeoutSec > settings.longestPauseSec);
    // The ceiling must stand above the high-water mark, and that mark at 400 MB or more, well
    // clear of the board's ordinary use.
    QVERIFY(settings.memoryMaxMb > settings.memoryHighMb && settings.memoryHighMb >= 400);
}

// No application object is made, since every test here calls plain functions.
QTEST_APPLESS_MAIN(tst_Supervision)
#include "tst_supervision.moc"
