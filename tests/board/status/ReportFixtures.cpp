/*
 * Sets up what the board status tests need: a board folder with its files, runs of the roomdb
 * status command, and a TCP relay in front of the database server. Site writes files into its
 * temporary folder. StatusOnceItShows polls RunStatus until a caller's condition holds. The Relay
 * listens on the local host and, per connection, forwards, discards or aborts traffic to the
 * target port.
 */
#include "ReportFixtures.h"

#include "rates/ConnectionString.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTcpSocket>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace ReportFixtures {

void Site::write(const QString &name, const QByteArray &bytes) const
{
    const QString path = dir.filePath(name);
    // Creates parent folders so that names like "images/a.png" can be written.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void Site::writePicture(const QString &name) const
{
    QDir().mkpath(dir.filePath(u"images"_s));
    QImage image(32, 20, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(dir.filePath(u"images/"_s + name), "PNG"));
}

void Site::writeParams(const QString &constr, const QString &basepath, const QString &board,
                       const QString &weatherHost) const
{
    QDir().mkpath(dir.filePath(u"images"_s));
    write(u"Database.accdb"_s, {});
    // Lines end in CRLF. The board text is inserted as given, so it must end with its own line
    // break before a [Weather] section is appended.
    QString text = u"[City]\r\nCode=101270101\r\n[connection]\r\nconstr="_s + constr +
                   u"\r\nbasepath="_s + basepath + u"\r\n[Board]\r\n"_s + board;
    if (!weatherHost.isEmpty())
        text += u"[Weather]\r\nHost="_s + weatherHost + u"\r\n"_s;
    write(u"Params.ini"_s, text.toUtf8());
}

QString StatusRun::lineOf(const QString &id) const
{
    for (const QString &line : out.split(u'\n')) {
        // The trailing space keeps id "b1" from matching a line for "b10". The first match wins.
        if (line.startsWith(id + u' '))
            return line;
    }
    return {};
}

StatusRun RunStatus(const QString &roomdb, const QString &connStr)
{
    QProcess process;
    process.start(roomdb, {u"--connection"_s, connStr, u"status"_s});
    StatusRun run;
    // On timeout, the run keeps exitCode -1 and empty output.
    if (!process.waitForFinished(30000))
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    return run;
}

StatusRun StatusOnceItShows(const QString &roomdb, const QString &connStr,
                            const std::function<bool(const StatusRun &)> &done)
{
    // Each RunStatus may wait up to 30 s, so a polling call can outlast this 20 s deadline.
    QDeadlineTimer deadline(20000);
    StatusRun run = RunStatus(roomdb, connStr);
    while (!done(run) && !deadline.hasExpired()) {
        QTest::qWait(300);
        run = RunStatus(roomdb, connStr);
    }
    return run;
}

quint16 ServerPort(const QString &connStr)
{
    const ConnectionString::PlanResult result = ConnectionString::PlanFor(connStr);
    // Gives 0 when the connection string yields no plan.
    return result.plan ? quint16(result.plan->port) : 0;
}

QString WithPort(const QString &connStr, quint16 port)
{
    QStringList pieces = connStr.split(u';');
    for (QString &piece : pieces) {
        // Only pieces beginning exactly with "Port=" are replaced; "Host=db;Port=5432" with 6000
        // gives "Host=db;Port=6000".
        if (piece.startsWith(u"Port="_s))
            piece = u"Port=%1"_s.arg(port);
    }
    return pieces.join(u';');
}

Relay::Relay(quint16 target) : m_target(target)
{
    connect(&m_server, &QTcpServer::newConnection, this, &Relay::onConnection);
    forward();
}

void Relay::cut()
{
    m_server.close();
    // Outgoing sockets are children of their incoming socket, so findChildren reaches them.
    // m_incoming is not cleared, so accepted() still counts them.
    for (QTcpSocket *socket : std::as_const(m_incoming)) {
        for (QTcpSocket *out : socket->findChildren<QTcpSocket *>())
            out->abort();
        socket->abort();
    }
}

int Relay::open() const
{
    return int(std::count_if(m_incoming.begin(), m_incoming.end(), [](QTcpSocket *socket) {
        return socket->state() == QAbstractSocket::ConnectedState;
    }));
}

void Relay::listen(bool forwarding)
{
    m_forwarding = forwarding;
    if (!m_server.isListening())
        QVERIFY(m_server.listen(QHostAddress::LocalHost, m_port));
    m_port = m_server.serverPort();
}

void Relay::onConnection()
{
    while (QTcpSocket *in = m_server.nextPendingConnection()) {
        in->setParent(this);
        m_incoming << in;
        if (!m_forwarding) {
            // In swallow mode, data is read and dropped and nothing is ever answered.
            connect(in, &QTcpSocket::readyRead, in, [in] { in->readAll(); });
            continue;
        }
        // Parenting to the incoming socket ties the outgoing socket's lifetime to it.
        auto *out = new QTcpSocket(in);
        out->connectToHost(QHostAddress::LocalHost, m_target);
        connect(in, &QTcpSocket::readyRead, out, [in, out] { out->write(in->readAll()); });
        connect(out, &QTcpSocket::readyRead, in, [in, out] { in->write(out->readAll()); });
        // A disconnect on either side closes the other side.
        connect(in, &QTcpSocket::disconnected, out, &QTcpSocket::disconnectFromHost);
        connect(out, &QTcpSocket::disconnected, in, &QTcpSocket::disconnectFromHost);
    }
}

} // namespace ReportFixtures
