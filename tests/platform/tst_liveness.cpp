// The board's reports to its supervisor, read from a notify socket of the test's own.
#include "platform/Liveness.h"
#include "platform/ServiceNotify.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using Report = LivenessRule::Report;

namespace {

// The supervisor's end of the protocol: a datagram socket bound to a path or an abstract name,
// read as messages arrive (also inside nested event loops) unless `reading` is off.
class Receiver
{
public:
    explicit Receiver(const QByteArray &name, bool reading = true)
    {
        m_fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        memcpy(address.sun_path, name.constData(), size_t(name.size()));
        if (name.startsWith('@'))
            address.sun_path[0] = '\0';
        const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(name.size()) +
                                           (name.startsWith('@') ? 0 : 1));
        m_bound = ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), length) == 0;
        if (reading) {
            m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
            QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { Read(); });
        }
    }
    ~Receiver()
    {
        m_notifier.reset();
        ::close(m_fd);
    }
    bool Bound() const { return m_bound; }

    // Whether `message` arrived since the last Take().
    bool Has(const QByteArray &message)
    {
        Read();
        return m_messages.contains(message);
    }

    // Every message that arrived since the last call.
    QList<QByteArray> Take()
    {
        Read();
        return std::exchange(m_messages, {});
    }

private:
    void Read()
    {
        char text[512];
        for (ssize_t size; (size = ::recv(m_fd, text, sizeof(text), 0)) >= 0;)
            m_messages << QByteArray(text, size);
    }

    int m_fd = -1;
    bool m_bound = false;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QList<QByteArray> m_messages;
};

} // namespace

class tst_Liveness : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void decide_data();
    void decide();
    void reportPace_data();
    void reportPace();
    void messagesReachTheSocket_data();
    void messagesReachTheSocket();
    void fullQueueNeverBlocks();
    void watchdogFromEnvironment_data();
    void watchdogFromEnvironment();
    void reportsFollowTheClockAndThePaints();
    void modalDialogKeepsReporting();

private:
    QByteArray SocketPath() const { return QFile::encodeName(m_dir->filePath(u"notify"_s)); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_Liveness::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// The board may speak only while its screen is alive; before it is shown a ticking clock
// (under a start-up message) asks for more start-up time.
void tst_Liveness::decide_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<qint64>("sinceTick");
    QTest::addColumn<qint64>("sincePaint");
    QTest::addColumn<Report>("report");
    QTest::newRow("starting, clock ticks") << false << 900ll << -1ll << Report::ExtendStart;
    QTest::newRow("starting, clock never ticked") << false << -1ll << -1ll << Report::Nothing;
    QTest::newRow("starting, clock stopped") << false << 5001ll << -1ll << Report::Nothing;
    QTest::newRow("shown, ticks and paints") << true << 900ll << 800ll << Report::Alive;
    QTest::newRow("shown, at the freshness limit") << true << 5000ll << 5000ll << Report::Alive;
    QTest::newRow("shown, never painted") << true << 900ll << -1ll << Report::Nothing;
    QTest::newRow("shown, paints stopped") << true << 900ll << 5001ll << Report::Nothing;
    QTest::newRow("shown, clock stopped") << true << 5001ll << 100ll << Report::Nothing;
}

void tst_Liveness::decide()
{
    QFETCH(bool, shown);
    QFETCH(qint64, sinceTick);
    QFETCH(qint64, sincePaint);
    QFETCH(Report, report);
    QCOMPARE(LivenessRule::Decide(shown, sinceTick, sincePaint), report);
}

void tst_Liveness::reportPace_data()
{
    QTest::addColumn<qint64>("watchdogUsec");
    QTest::addColumn<int>("everyMs");
    QTest::addColumn<qint64>("extensionUsec");
    QTest::newRow("unit's 30 s") << 30'000'000ll << 7500 << 30'000'000ll;
    QTest::newRow("no watchdog") << 0ll << 5000 << 30'000'000ll;
    QTest::newRow("very short") << 200'000ll << 100 << 200'000ll;
    QTest::newRow("very long") << 600'000'000ll << 10000 << 600'000'000ll;
}

void tst_Liveness::reportPace()
{
    QFETCH(qint64, watchdogUsec);
    QFETCH(int, everyMs);
    QFETCH(qint64, extensionUsec);
    QCOMPARE(LivenessRule::ReportEveryMs(watchdogUsec), everyMs);
    QCOMPARE(LivenessRule::StartExtensionUsec(watchdogUsec), extensionUsec);
}

void tst_Liveness::messagesReachTheSocket_data()
{
    QTest::addColumn<bool>("abstract");
    QTest::newRow("path") << false;
    QTest::newRow("abstract name") << true;
}

void tst_Liveness::messagesReachTheSocket()
{
    QFETCH(bool, abstract);
    const QByteArray name =
        abstract ? "@zorvane-test-" + QByteArray::number(QCoreApplication::applicationPid())
                 : SocketPath();
    Receiver receiver(name);
    QVERIFY(receiver.Bound());
    const ServiceNotify notify(name, 0);
    QVERIFY(notify.Enabled());
    QVERIFY(notify.Send("READY=1"));
    QVERIFY(notify.Send("WATCHDOG=1\nSTATUS=on screen"));
    QCOMPARE(receiver.Take(), (QList<QByteArray>{"READY=1", "WATCHDOG=1\nSTATUS=on screen"}));

    // A name the protocol does not know, or a socket no one listens on, is no failure of the
    // board's: the message is dropped.
    QVERIFY(!ServiceNotify("relative/path", 0).Send("READY=1"));
    QVERIFY(!ServiceNotify(QFile::encodeName(m_dir->filePath(u"nobody"_s)), 0).Send("READY=1"));
    QVERIFY(!ServiceNotify().Send("READY=1"));
}

// A supervisor that stopped reading holds no one up: once its queue is full the messages are
// dropped, and the board's main thread goes on.
void tst_Liveness::fullQueueNeverBlocks()
{
    Receiver deaf(SocketPath(), false);
    QVERIFY(deaf.Bound());
    const ServiceNotify notify(SocketPath(), 0);
    int sent = 0;
    for (int i = 0; i < 200; ++i)
        sent += notify.Send("WATCHDOG=1");
    QVERIFY(sent > 0 && sent < 200);
}

// WATCHDOG_USEC counts only for the process that WATCHDOG_PID names, when it names one.
void tst_Liveness::watchdogFromEnvironment_data()
{
    QTest::addColumn<QByteArray>("pid");
    QTest::addColumn<qint64>("watchdog");
    const QByteArray own = QByteArray::number(QCoreApplication::applicationPid());
    QTest::newRow("for this process") << own << 30'000'000ll;
    QTest::newRow("no pid named") << QByteArray() << 30'000'000ll;
    QTest::newRow("for another process") << QByteArray("1") << 0ll;
}

void tst_Liveness::watchdogFromEnvironment()
{
    QFETCH(QByteArray, pid);
    QFETCH(qint64, watchdog);
    qputenv("NOTIFY_SOCKET", SocketPath());
    qputenv("WATCHDOG_USEC", "30000000");
    if (pid.isEmpty())
        qunsetenv("WATCHDOG_PID");
    else
        qputenv("WATCHDOG_PID", pid);
    const ServiceNotify notify = ServiceNotify::FromEnvironment();
    qunsetenv("NOTIFY_SOCKET");
    qunsetenv("WATCHDOG_USEC");
    qunsetenv("WATCHDOG_PID");
    QVERIFY(notify.Enabled());
    QCOMPARE(notify.WatchdogUsec(), watchdog);
}

// A clock that sets a label's text each tick, as the board's Timer1 sets the time: READY once
// shown, watchdog reports while the label is painted, none once the clock or the paints stop.
void tst_Liveness::reportsFollowTheClockAndThePaints()
{
    Receiver receiver(SocketPath());
    QVERIFY(receiver.Bound());
    QLabel face;
    QTimer clock;
    int ticks = 0;
    connect(&clock, &QTimer::timeout, &face, [&] { face.setText(QString::number(++ticks)); });
    clock.start(100);
    Liveness liveness(&clock, &face, nullptr, ServiceNotify(SocketPath(), 400'000));

    // Starting, not shown: more time while the clock ticks, no watchdog report.
    QTest::qWait(400);
    QList<QByteArray> got = receiver.Take();
    QVERIFY(!got.isEmpty());
    QVERIFY(got.count("EXTEND_TIMEOUT_USEC=400000") == got.size());

    face.show();
    QVERIFY(QTest::qWaitForWindowExposed(&face));
    receiver.Take();
    liveness.Shown();
    QTest::qWait(500);
    got = receiver.Take();
    QCOMPARE(got.value(0), "READY=1");
    QVERIFY2(got.count("WATCHDOG=1") >= 2, got.join(' ').constData());

    // The clock stops: once its last tick is stale, the reports stop.
    clock.stop();
    QTest::qWait(int(LivenessRule::kFreshMs) + 300);
    receiver.Take();
    QTest::qWait(400);
    QCOMPARE(receiver.Take(), QList<QByteArray>());

    // It ticks again, but nothing is painted any more: still silent.
    face.hide();
    clock.start();
    QTest::qWait(int(LivenessRule::kFreshMs) + 300);
    receiver.Take();
    QTest::qWait(400);
    QCOMPARE(receiver.Take(), QList<QByteArray>());
    face.show();
    QTRY_VERIFY(receiver.Has("WATCHDOG=1"));
}

// A modal dialog runs a loop of its own; the clock ticks and the face paints under it.
void tst_Liveness::modalDialogKeepsReporting()
{
    Receiver receiver(SocketPath());
    QLabel face;
    QTimer clock;
    connect(&clock, &QTimer::timeout, &face,
            [&] { face.setText(QTime::currentTime().toString(u"hh:mm:ss.zzz"_s)); });
    clock.start(100);
    Liveness liveness(&clock, &face, nullptr, ServiceNotify(SocketPath(), 400'000));
    face.show();
    QVERIFY(QTest::qWaitForWindowExposed(&face));
    liveness.Shown();
    QTest::qWait(200);
    receiver.Take();

    QDialog box;
    QTimer::singleShot(1500, &box, &QDialog::accept);
    box.exec();
    QVERIFY(receiver.Take().count("WATCHDOG=1") >= 10);
}

QTEST_MAIN(tst_Liveness)
#include "tst_liveness.moc"
