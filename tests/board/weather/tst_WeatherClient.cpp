#include "TestHttpServer.h"
#include "WeatherSamples.h"

#include "board/weather/WeatherClient.h"
#include "board/weather/WeatherOps.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

using namespace Qt::Literals::StringLiterals;

// The board's HTTP client for the weather service against a service inside the test: what
// goes on the wire, the cookies, and the limit on what it holds. No widgets.
namespace {

// One request, made off the main thread as the board makes it, so that the service inside
// the test can answer.
Weather::FetchOutcome Fetch(Weather::WeatherClient &client, const QString &host,
                            const QString &cityCode = u"101270101"_s)
{
    Weather::FetchOutcome outcome;
    QThread *thread =
        QThread::create([&] { outcome = client.Get(host, Weather::WeatherRequestPath(cityCode)); });
    QSignalSpy done(thread, &QThread::finished);
    thread->start();
    if (!done.wait(20000))
        qFatal("the request did not end");
    delete thread;
    return outcome;
}

} // namespace

class tst_WeatherClient : public QObject
{
    Q_OBJECT
private slots:
    void requestLineAndHeaders_data();
    void requestLineAndHeaders();
    void cookiesComeBack();
    void largeBodyFailsWithMemoryBounded_data();
    void largeBodyFailsWithMemoryBounded();
};

// The request line and exactly these headers, in this order.
void tst_WeatherClient::requestLineAndHeaders_data()
{
    QTest::addColumn<QString>("cityCode");
    QTest::addColumn<QByteArray>("target");
    QTest::newRow("default city")
        << u"101270101"_s
        << QByteArray("/weatherinfo/GetMoreWeather?cityCode=101270101&weatherType=0");
    QTest::newRow("empty city code")
        << QString() << QByteArray("/weatherinfo/GetMoreWeather?cityCode=&weatherType=0");
    QTest::newRow("sent as it is")
        << u"%41#b"_s << QByteArray("/weatherinfo/GetMoreWeather?cityCode=%41#b&weatherType=0");
}

void tst_WeatherClient::requestLineAndHeaders()
{
    QFETCH(QString, cityCode);
    QFETCH(QByteArray, target);
    TestHttpServer server;
    server.answerWith(WeatherSamples::Ok(WeatherSamples::ExampleBody()));
    Weather::WeatherClient client;
    QVERIFY(Fetch(client, server.host(), cityCode).ok);
    QCOMPARE(server.requests().size(), 1);
    const QByteArray expected = "GET " + target +
                                " HTTP/1.1\r\n"
                                "Content-Type: text/html\r\n"
                                "Host: 127.0.0.1:" +
                                QByteArray::number(server.port()) +
                                "\r\n"
                                "Accept: text/html, */*\r\n"
                                "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"
                                "\r\n";
    QCOMPARE(server.requests()[0], expected);
}

// Cookies of an answer go back, as the last header, to the same host only.
void tst_WeatherClient::cookiesComeBack()
{
    TestHttpServer server;
    server.answerWith(
        WeatherSamples::Ok(WeatherSamples::ExampleBody(),
                           {"Set-Cookie: sid=a1b2; Path=/", "Set-cookie2: v=7; Version=1"}));
    Weather::WeatherClient client;
    QVERIFY(Fetch(client, server.host()).ok);
    server.answerWith(WeatherSamples::Ok(WeatherSamples::ExampleBody()));
    QVERIFY(Fetch(client, server.host()).ok);
    QVERIFY(Fetch(client, u"localhost:%1"_s.arg(server.port())).ok);
    QCOMPARE(server.requests().size(), 3);
    QVERIFY(!server.requests()[0].contains("Cookie"));
    QVERIFY2(
        server.requests()[1].endsWith(
            "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\nCookie: sid=a1b2; v=7\r\n\r\n"),
        server.requests()[1].constData());
    QVERIFY(!server.requests()[2].contains("Cookie"));
}

// 10 MiB, announced or not: the client stops at its limit instead of holding it all.
void tst_WeatherClient::largeBodyFailsWithMemoryBounded_data()
{
    QTest::addColumn<bool>("announced");
    QTest::newRow("with Content-Length") << true;
    QTest::newRow("until the connection closes") << false;
}

void tst_WeatherClient::largeBodyFailsWithMemoryBounded()
{
    QFETCH(bool, announced);
    const qint64 size = 10 * 1024 * 1024;
    TestHttpServer server;
    server.setResponder([announced, size](QTcpSocket *socket, const QByteArray &) {
        QByteArray head = "HTTP/1.1 200 OK\r\n";
        head += announced ? "Content-Length: " + QByteArray::number(size) + "\r\n\r\n"
                          : QByteArray("Connection: close\r\n\r\n");
        socket->write(head);
        // Written as the client takes it, so that the server holds little itself.
        auto sent = std::make_shared<qint64>(0);
        const auto more = [socket, sent, size] {
            while (*sent < size && socket->bytesToWrite() < 256 * 1024) {
                socket->write(QByteArray(64 * 1024, '{'));
                *sent += 64 * 1024;
            }
            if (*sent >= size)
                socket->disconnectFromHost();
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, more);
        more();
    });
    Weather::WeatherClient client;
    const Weather::FetchOutcome outcome = Fetch(client, server.host(), u"1"_s);
    QVERIFY(!outcome.ok);
    QVERIFY2(outcome.error.contains(u"1024 KiB"_s), qPrintable(outcome.error));
    QVERIFY(outcome.heldBytes <= 1024 * 1024);
    QVERIFY(outcome.body.isEmpty());
}

QTEST_GUILESS_MAIN(tst_WeatherClient)
#include "tst_WeatherClient.moc"
