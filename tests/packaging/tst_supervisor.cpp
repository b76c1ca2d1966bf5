// zorvane-supervise run, the launcher's supervision, over a stand-in board that speaks the
// notify protocol as the board does; short figures in place of the unit's.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

using namespace Qt::Literals::StringLiterals;

class tst_Supervisor : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void endsAndStartsAgain_data();
    void endsAndStartsAgain();
    void lateStartThatAsksForTimeIsKept();
    void pausesGrowAndStartOverAfterAHealthyRun();
    void endingTheLauncherEndsTheBoard();
    void displayGoneEndsTheLauncher();

private:
    QProcessEnvironment Environment(const QString &display = QString()) const;
    void Start(QProcess &supervisor, const QStringList &script, const QStringList &extra = {},
               const QString &display = QString());
    QStringList Runs() const;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_Supervisor::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QProcessEnvironment tst_Supervisor::Environment(const QString &display) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name :
         {u"DISPLAY"_s, u"NOTIFY_SOCKET"_s, u"WATCHDOG_USEC"_s, u"WATCHDOG_PID"_s})
        environment.remove(name);
    if (!display.isEmpty())
        environment.insert(u"DISPLAY"_s, display);
    environment.insert(u"XDG_RUNTIME_DIR"_s, m_dir->path());
    return environment;
}

void tst_Supervisor::Start(QProcess &supervisor, const QStringList &script,
                           const QStringList &extra, const QString &display)
{
    QFile file(m_dir->filePath(u"script"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(script.join(u'\n').toUtf8() + '\n');
    file.close();
    supervisor.setProcessEnvironment(Environment(display));
    supervisor.setProcessChannelMode(QProcess::SeparateChannels);
    const QStringList figures{
        u"--watchdog-sec"_s,      u"1"_s,   u"--start-timeout-sec"_s, u"2"_s,
        u"--abort-timeout-sec"_s, u"1"_s,   u"--memory-high-mb"_s,    u"150"_s,
        u"--memory-max-mb"_s,     u"300"_s, u"--restart-sec"_s,       u"1"_s,
        u"--longest-pause-sec"_s, u"4"_s};
    supervisor.start(QStringLiteral(SUPERVISOR),
                     QStringList{u"run"_s} + figures + extra +
                         QStringList{u"--"_s, QStringLiteral(NOTIFY_BOARD), file.fileName(),
                                     m_dir->filePath(u"runs"_s)});
    QVERIFY(supervisor.waitForStarted());
}

QStringList tst_Supervisor::Runs() const
{
    QFile runs(m_dir->filePath(u"runs"_s));
    if (!runs.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(runs.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Every way a board can fail brings it back once, with the reason in the journal; the stand-in
// then ends with status 0 and the launcher with it.
void tst_Supervisor::endsAndStartsAgain_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("reason");
    QTest::newRow("crash") << "crash"
                           << "crash: the board was killed by signal SEGV";
    QTest::newRow("error status") << "exit 3"
                                  << "error: the board ended with status 3";
    QTest::newRow("main thread hangs on screen") << "ready-silent"
                                                 << "hang: the board gave no sign of life for 1 s";
    QTest::newRow("stopped (SIGSTOP)") << "ready-stop"
                                       << "hang: the board gave no sign of life for 1 s";
    QTest::newRow("asks to be treated as hung") << "ready-trigger"
                                                << "hang: the board gave no sign of life for 1 s";
    QTest::newRow("only another process reports") << "child-reports"
                                                  << "hang: the board gave no sign of life for 1 s";
    QTest::newRow("never comes on screen") << "silent"
                                           << "hang: the board stopped answering while it started";
    QTest::newRow("memory runs away") << "ready-leak"
                                      << "memory: the board held";
}

void tst_Supervisor::endsAndStartsAgain()
{
    QFETCH(QString, first);
    QFETCH(QString, reason);
    QProcess supervisor;
    Start(supervisor, {first, u"exit 0"_s});
    QVERIFY(supervisor.waitForFinished(60000));
    const QString log = QString::fromUtf8(supervisor.readAllStandardError());
    QCOMPARE(supervisor.exitCode(), 0);
    const QRegularExpression line(QRegularExpression::escape(reason) +
                                  u"[^\n]*; starting it again in 1 s\n"_s);
    QVERIFY2(log.contains(line), qPrintable(log));
    QVERIFY2(log.contains(u"it stays down"_s), qPrintable(log));
    QCOMPARE(Runs().size(), 2);
}

// A start that outlasts the start timeout is kept while it keeps asking for more time.
void tst_Supervisor::lateStartThatAsksForTimeIsKept()
{
    QProcess supervisor;
    Start(supervisor, {u"extend 3"_s});
    QVERIFY(supervisor.waitForFinished(60000));
    const QString log = QString::fromUtf8(supervisor.readAllStandardError());
    QCOMPARE(supervisor.exitCode(), 0);
    QVERIFY2(!log.contains(u"hang"_s), qPrintable(log));
    QCOMPARE(Runs().size(), 1);
}

// 1, 2, 4 s, then the longest pause for as long as it fails; a run past the healthy time
// starts again from the first pause.
void tst_Supervisor::pausesGrowAndStartOverAfterAHealthyRun()
{
    QProcess supervisor;
    Start(supervisor,
          {u"exit 1"_s, u"exit 1"_s, u"exit 1"_s, u"exit 1"_s, u"ready 3 1"_s, u"exit 0"_s},
          {u"--healthy-after-sec"_s, u"2"_s});
    QVERIFY(supervisor.waitForFinished(60000));
    const QString log = QString::fromUtf8(supervisor.readAllStandardError());
    QStringList pauses;
    static const QRegularExpression again(u"again in (\\d+) s"_s);
    for (auto match = again.globalMatch(log); match.hasNext();)
        pauses << match.next().captured(1);
    QCOMPARE(pauses, (QStringList{u"1"_s, u"2"_s, u"4"_s, u"4"_s, u"1"_s}));
    QCOMPARE(Runs().size(), 6);
}

// The session's end (SIGTERM to the launcher) ends the board too, and nothing starts again.
void tst_Supervisor::endingTheLauncherEndsTheBoard()
{
    QProcess supervisor;
    Start(supervisor, {u"ready 60 0"_s});
    QTRY_COMPARE_WITH_TIMEOUT(Runs().size(), 1, 20000);
    const pid_t board = Runs().first().toInt();
    QTest::qWait(300);
    ::kill(pid_t(supervisor.processId()), SIGTERM);
    QVERIFY(supervisor.waitForFinished(20000));
    QCOMPARE(supervisor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(supervisor.exitCode(), 0);
    QCOMPARE(::kill(board, 0), -1);
    QCOMPARE(Runs().size(), 1);
}

// Past the end of the session whose display it was started for, a board could never start
// again: the launcher ends instead of trying for ever.
void tst_Supervisor::displayGoneEndsTheLauncher()
{
    QProcess supervisor;
    Start(supervisor, {u"crash"_s, u"exit 0"_s}, {}, u":59999"_s);
    QVERIFY(supervisor.waitForFinished(60000));
    const QString log = QString::fromUtf8(supervisor.readAllStandardError());
    QCOMPARE(supervisor.exitCode(), 0);
    QVERIFY2(log.contains(u"display the board was started for is gone"_s), qPrintable(log));
    QCOMPARE(Runs().size(), 1);
}

QTEST_GUILESS_MAIN(tst_Supervisor)
#include "tst_supervisor.moc"
