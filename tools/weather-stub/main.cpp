// weather-stub: answers the board's weather request on this computer.
//   weather-stub [--port 8088] [--listen 127.0.0.1] [--mode ok] [--document file.json]
//                [--delay ms] [--log-headers]
// Each request is logged on standard output as one line; with --log-headers its header
// lines follow it, one per line, indented.
#include "StubAnswers.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QTime>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;
using StubAnswers::Mode;

namespace {

// Filled once in main and then read by reference from every connection's handlers, so it must stay
// alive for as long as the event loop runs.
struct Settings
{
    Mode mode = Mode::Ok;
    QByteArray document;
    int delayMs = 0;
    bool logHeaders = false;
};

// The static stream is created on first use and shared by all calls; each line gets a time prefix
// and is flushed at once by Qt::endl.
void Log(const QString &line)
{
    static QTextStream out(stdout);
    out << QTime::currentTime().toString(u"HH:mm:ss"_s) << u"  "_s << line << Qt::endl;
}

// head is the request up to, but not including, the blank line. The target is the second
// space-separated field of the first line, so "GET /forecast HTTP/1.1" gives "/forecast".
void Answer(QTcpSocket *socket, const QByteArray &head, const Settings &settings)
{
    const QList<QByteArray> lines = head.split('\n');
    // Trimming removes the trailing carriage return that splitting on '\n' leaves behind.
    const QByteArray requestLine = lines.value(0).trimmed();
    const QByteArray target = requestLine.split(' ').value(1);
    Log(QString::fromUtf8(requestLine));
    if (settings.logHeaders) {
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (const QByteArray line = lines[i].trimmed(); !line.isEmpty())
                Log(u"    "_s + QString::fromUtf8(line));
        }
    }
    if (settings.mode == Mode::Hang)
        return; // the socket stays open until the client gives up
    if (settings.mode == Mode::Close) {
        socket->abort();
        return;
    }
    const QByteArray response = StubAnswers::Response(settings.mode, target, settings.document);
    // The socket is the timer's context, so if the client disconnects and the socket is deleted
    // before the delay ends, the write never runs.
    QTimer::singleShot(settings.delayMs, socket, [socket, response] {
        socket->write(response);
        socket->disconnectFromHost();
    });
}

void Serve(QTcpServer &server, const Settings &settings)
{
    // Settings are captured by reference, so main's Settings must outlive the server.
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server, &settings] {
        // Several connections can be pending for one signal, so the loop takes them until none is
        // left.
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // Each connection gets its own buffer, kept alive by the readyRead lambda that holds a
            // copy of the pointer.
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, buffer, &settings] {
                // Once a complete head has arrived, later data is ignored, so Answer runs at most
                // once per connection.
                if (buffer->contains("\r\n\r\n"))
                    return;
                *buffer += socket->readAll();
                // A client that sends more than 64 KiB without a blank line is dropped.
                if (buffer->size() > 64 * 1024)
                    return socket->abort();
                if (buffer->contains("\r\n\r\n"))
                    Answer(socket, buffer->left(buffer->indexOf("\r\n\r\n")), settings);
            });
        }
    });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"A local stand-in for the board's weather service."_s);
    parser.addHelpOption();
    parser.addOption({u"port"_s, u"Port to listen on (default 8088)."_s, u"port"_s, u"8088"_s});
    parser.addOption({u"listen"_s, u"Address to listen on (default 127.0.0.1)."_s, u"address"_s,
                      u"127.0.0.1"_s});
    parser.addOption(
        {u"mode"_s, u"How to answer: "_s + StubAnswers::ModeNames() + u"."_s, u"mode"_s, u"ok"_s});
    parser.addOption({u"document"_s, u"Answer with this file's content in mode ok."_s, u"file"_s});
    parser.addOption({u"delay"_s, u"Milliseconds to wait before answering."_s, u"ms"_s, u"0"_s});
    parser.addOption({u"log-headers"_s, u"Log each request's header lines too."_s});
    parser.process(app);

    Settings settings;
    // An unknown mode name prints the help text and exits with status 2.
    if (!StubAnswers::ParseMode(parser.value(u"mode"_s), settings.mode))
        parser.showHelp(2);
    // A delay that is not a number converts to 0, which means the answer is not delayed.
    settings.delayMs = parser.value(u"delay"_s).toInt();
    settings.logHeaders = parser.isSet(u"log-headers"_s);
    if (parser.isSet(u"document"_s)) {
        QFile file(parser.value(u"document"_s));
        if (!file.open(QIODevice::ReadOnly)) {
            Log(u"cannot read "_s + file.fileName());
            return 1;
        }
        settings.document = file.readAll();
    }
    QTcpServer server;
    const QHostAddress address(parser.value(u"listen"_s));
    if (!server.listen(address, quint16(parser.value(u"port"_s).toUInt()))) {
        Log(u"cannot listen: "_s + server.errorString());
        return 1;
    }
    Serve(server, settings);
    // The port is read back from the server, so with --port 0 the log shows the port that was
    // actually bound.
    Log(u"weather stub on %1:%2, mode %3"_s.arg(address.toString())
            .arg(server.serverPort())
            .arg(parser.value(u"mode"_s)));
    return app.exec();
}
