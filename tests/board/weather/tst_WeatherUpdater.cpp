/*
 * Runs WeatherUpdater against a local TestHttpServer and checks what each answer, failure or
 * timing leaves in a WeatherPanel and in the message boxes. Header builds a panel whose labels and
 * pictures start with recognisable content, so Texts() can tell changed elements from untouched
 * ones. init clears LastError and installs a presenter that records each box and returns at once
 * instead of showing it; cleanup removes that presenter. Update forces connectivity on, starts one
 * request and returns the flag carried by the first finished signal. The tests compare that flag,
 * the server's request count, the header texts and the recorded boxes.
 */
#include "TestHttpServer.h"
#include "WeatherSamples.h"

#include "board/weather/WeatherIcons.h"
#include "board/weather/WeatherUpdater.h"
#include "controls/PictureBox.h"
#include "platform/Fonts.h"
#include "platform/LastError.h"
#include "platform/Messages.h"
#include "tools/weather-stub/StubAnswers.h"

#include <QDir>

#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The header elements with marked contents, so that every change and every element left
// alone can be seen.
struct Header
{
    // Parent of every panel widget, so they are deleted with the Header; it is declared before
    // panel and so exists before the widgets are created.
    QWidget window;
    // Each label starts with its own text, so a comparison shows which label changed; the old
    // texts and the "header" column follow the panel's field order.
    WeatherPanel panel{new QLabel(u"old1"_s, &window), new QLabel(u"old2"_s, &window),
                       new QLabel(u"old4"_s, &window), new QLabel(u"old5"_s, &window),
                       new PictureBox(&window),        new PictureBox(&window)};
    // Two solid images that match no WeatherIcons picture, so Icon() can report a picture box that
    // the update never touched.
    QImage marker1 = Marker(Qt::red);
    QImage marker2 = Marker(Qt::green);

    // Loads the markers into both picture boxes before any test reads Texts().
    Header()
    {
        panel.AdvGDIPPicture1->setPicture(marker1);
        panel.AdvGDIPPicture2->setPicture(marker2);
    }
    // A 2×2 image filled with one colour; only its pixels matter, since Icon() compares images by
    // content.
    static QImage Marker(Qt::GlobalColor color)
    {
        QImage image(2, 2, QImage::Format_ARGB32);
        image.fill(color);
        return image;
    }
    // The order here (Label1, Label2, picture 1, Label4, Label5, picture 2) is the order of the
    // "header" column in answers_data.
    QStringList Texts() const
    {
        return {panel.Label1->text(), panel.Label2->text(), Icon(panel.AdvGDIPPicture1),
                panel.Label4->text(), panel.Label5->text(), Icon(panel.AdvGDIPPicture2)};
    }
    // Gives "old" if the box still holds either marker, the index of the first WeatherIcons
    // picture it equals, and "?" for any other image.
    QString Icon(const PictureBox *box) const
    {
        if (box->picture() == marker1 || box->picture() == marker2)
            return u"old"_s;
        for (int i = 0; i < WeatherIcons::Count; ++i) {
            if (box->picture() == WeatherIcons::Picture(i))
                return QString::number(i);
        }
        return u"?"_s;
    }
};

} // namespace

class tst_WeatherUpdater : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void answers_data();
    void answers();
    void failedRequests_data();
    void failedRequests();
    void silentServiceFailsWhileClockRuns();
    void noConnection();
    void noSecondRefreshWhileOneRuns();
    void refreshesGoOnWhileABoxIsOpen_data();
    void refreshesGoOnWhileABoxIsOpen();
    void noServiceConfigured();
    void updaterGoneDuringRequest();
    void stubModes_data();
    void stubModes();
    void headerFromStub();

private:
    // Runs one update against the server and returns whether it completed.
    bool Update(WeatherUpdater &updater, const QString &host,
                const QString &cityCode = u"101270101"_s);

    // Each Shown record passed to the test presenter since init, in order; its size is how the
    // tests count boxes.
    QList<Messages::Shown> m_boxes;
};

void tst_WeatherUpdater::init()
{
    m_boxes.clear();
    LastError::ClearForTesting();
    // Records the box and returns true at once, so no box waits for a person.
    Messages::SetPresenterForTesting([this](const Messages::Shown &shown) {
        m_boxes.append(shown);
        return true;
    });
}

void tst_WeatherUpdater::cleanup()
{
    // An empty presenter removes the recording lambda, which captures this test object.
    Messages::SetPresenterForTesting({});
}

bool tst_WeatherUpdater::Update(WeatherUpdater &updater, const QString &host,
                                const QString &cityCode)
{
    // Connectivity is forced on so the request really reaches the server.
    updater.SetConnectivityForTesting([] { return true; });
    QSignalSpy finished(&updater, &WeatherUpdater::finished);
    // A refused Start counts as not completed.
    if (!updater.Start(host, cityCode))
        return false;
    // No finished signal within 20 s also counts as not completed.
    if (!finished.wait(20000))
        return false;
    // The first argument of the first finished emission is the completion flag.
    return finished.first().first().toBool();
}

// What each answer leaves in the header; `completed` is what lets the board move to the
// display monitor. Old marks the element's earlier content.
void tst_WeatherUpdater::answers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("completed");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QString>("report"); // a part of the error report's text, empty: none
    // Expected header for the example body: city plus suffix, temperatures, and icon indices 1 and
    // 4.
    const QStringList example{u"成都今日"_s, u"4~13℃"_s, u"1"_s, u"明日"_s, u"5~12℃"_s, u"4"_s};
    // Every element keeps its starting content: the old texts, and "old" for both pictures.
    const QStringList untouched{u"old1"_s, u"old2"_s, u"old"_s, u"old4"_s, u"old5"_s, u"old"_s};
    QTest::newRow("example") << WeatherSamples::ExampleBody() << true << example << QString();
    // weatherinfo given as a JSON string holding the object gives the same header as the object
    // form.
    QTest::newRow("string form")
        << uR"({"weatherinfo":"{\"city\":\"成都\",\"temp1\":\"4~13℃\",\"weather1\":)"
           uR"(\"多云转小雨\",\"temp2\":\"5~12℃\",\"weather2\":\"阴\"}"})"_s.toUtf8()
        << true << example << QString();
    // An empty weatherinfo completes without a report and leaves the header untouched.
    QTest::newRow("empty weatherinfo")
        << QByteArray(R"({"weatherinfo":""})") << true << untouched << QString();
    // A numeric temp1 is shown as its number text; the conditions map to icons 0 and 5.
    QTest::newRow("number value")
        << uR"({"weatherinfo":{"city":"成都","temp1":13,"weather1":"晴","temp2":"5",)"
           uR"("weather2":"雪"}})"_s.toUtf8()
        << true << QStringList{u"成都今日"_s, u"13"_s, u"0"_s, u"明日"_s, u"5"_s, u"5"_s}
        << QString();
    // An empty city leaves only the suffix in Label1, and an empty condition leaves picture 1
    // alone, while tomorrow's part is still filled.
    QTest::newRow("empty city, empty condition")
        << uR"({"weatherinfo":{"city":"","temp1":"1~2℃","weather1":"","temp2":"3~4℃",)"
           uR"("weather2":"雨夹雪"}})"_s.toUtf8()
        << true << QStringList{u"今日"_s, u"1~2℃"_s, u"old"_s, u"明日"_s, u"3~4℃"_s, u"5"_s}
        << QString();
    // Conditions without an icon leave both pictures untouched, yet the update completes.
    QTest::newRow("fog keeps the icons")
        << uR"({"weatherinfo":{"city":"成都","temp1":"1","weather1":"雾","temp2":"2",)"
           uR"("weather2":"大雾"}})"_s.toUtf8()
        << true << QStringList{u"成都今日"_s, u"1"_s, u"old"_s, u"明日"_s, u"2"_s, u"old"_s}
        << QString();
    // Today's part and Label4 are filled before the missing temp2 is met; Label5 and picture 2
    // stay old, the update fails and the report names temp2.
    QTest::newRow("no temp2")
        << uR"({"weatherinfo":{"city":"成都","temp1":"4~13℃","weather1":"多云转小雨",)"
           uR"("weather2":"阴"}})"_s.toUtf8()
        << false << QStringList{u"成都今日"_s, u"4~13℃"_s, u"1"_s, u"明日"_s, u"old5"_s, u"old"_s}
        << u"temp2"_s;
    // A body that fails UTF-8 decoding changes nothing, and the report mentions UTF-8.
    QTest::newRow("not UTF-8") << QByteArray("{\"weatherinfo\":{\"city\":\"\xb3\xc9\xb6\xbc\"}}")
                               << false << untouched << u"UTF-8"_s;
    // A body that is not JSON changes nothing, and the report mentions JSON.
    QTest::newRow("not JSON") << QByteArray("<html>maintenance</html>") << false << untouched
                              << u"JSON"_s;
}

void tst_WeatherUpdater::answers()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, completed);
    QFETCH(QStringList, header);
    QFETCH(QString, report);
    TestHttpServer server;
    server.answerWith(WeatherSamples::Ok(body));
    Header h;
    WeatherUpdater updater(h.panel);
    // Update also returns false when Start refuses or the wait times out, so this checks the
    // completion flag only after a finished signal.
    QCOMPARE(Update(updater, server.host()), completed);
    QCOMPARE(h.Texts(), header);
    // An empty report column demands no box; otherwise there must be exactly one box, with the
    // program title as caption and the fragment in its text.
    if (report.isEmpty()) {
        QCOMPARE(m_boxes.size(), 0);
    } else {
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].caption, Messages::ProgramTitle());
        QVERIFY2(m_boxes[0].text.contains(report), qPrintable(m_boxes[0].text));
    }
}

// A failed request changes nothing and is reported with its own text.
void tst_WeatherUpdater::failedRequests_data()
{
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<QString>("report");
    // The redirect is not followed: the box text is exactly the status line.
    QTest::newRow("302 is not followed")
        << TestHttpServer::Response("HTTP/1.1 302 Found", {}, {"Location: /weatherinfo/x"})
        << u"HTTP/1.1 302 Found"_s;
    QTest::newRow("500") << TestHttpServer::Response("HTTP/1.1 500 Internal Server Error", "oops")
                         << u"HTTP/1.1 500 Internal Server Error"_s;
    // An empty response means the server closes the connection without answering; that box is
    // checked only by its prefix.
    QTest::newRow("connection closed") << QByteArray() << QString();
}

void tst_WeatherUpdater::failedRequests()
{
    QFETCH(QByteArray, response);
    QFETCH(QString, report);
    TestHttpServer server;
    server.answerWith(response);
    Header h;
    const QStringList before = h.Texts();
    WeatherUpdater updater(h.panel);
    QVERIFY(!Update(updater, server.host()));
    // Exactly one request, so a failure is not retried.
    QCOMPARE(server.requests().size(), 1);
    // The header matches its starting content.
    QCOMPARE(h.Texts(), before);
    QCOMPARE(m_boxes.size(), 1);
    if (report.isEmpty())
        QVERIFY2(m_boxes[0].text.startsWith(u"天气服务请求失败："_s), qPrintable(m_boxes[0].text));
    else
        QCOMPARE(m_boxes[0].text, report);
}

// A service that takes the connection and never answers ends as a failure at the limit,
// and the board's own timers run all the while.
void tst_WeatherUpdater::silentServiceFailsWhileClockRuns()
{
    TestHttpServer server;
    // The responder never writes, so the connection stays open and silent.
    server.setResponder([](QTcpSocket *, const QByteArray &) {});
    Header h;
    QLabel clock;
    int ticks = 0;
    // A 50 ms timer updates a label for the whole wait.
    QTimer tick;
    connect(&tick, &QTimer::timeout, &clock, [&] { clock.setText(QString::number(++ticks)); });
    tick.start(50);
    // Limits of 1000 ms, 1500 ms and 1024 * 1024, so the silent service ends as a failure well
    // inside the 5 s bound checked below.
    WeatherUpdater updater(h.panel, nullptr, {1000ms, 1500ms, 1024 * 1024});
    QElapsedTimer elapsed;
    elapsed.start();
    QVERIFY(!Update(updater, server.host()));
    // Elapsed time below 5 s shows the failure came from the configured limits, not from Update's
    // 20 s wait.
    QVERIFY2(elapsed.elapsed() < 5000, qPrintable(QString::number(elapsed.elapsed())));
    // At 50 ms per tick, 15 ticks need about 750 ms of timer events, which could not run if the
    // update blocked the thread.
    QVERIFY2(ticks >= 15, qPrintable(QString::number(ticks)));
    // The label shows the latest tick, so the slot ran each time and not just the counter.
    QCOMPARE(clock.text(), QString::number(ticks));
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY2(m_boxes[0].text.startsWith(u"天气服务请求失败："_s), qPrintable(m_boxes[0].text));
}

void tst_WeatherUpdater::noConnection()
{
    TestHttpServer server;
    server.answerWith(WeatherSamples::Ok(WeatherSamples::ExampleBody()));
    Header h;
    const QStringList before = h.Texts();
    WeatherUpdater updater(h.panel);
    // Connectivity is reported as absent, so no request should be sent.
    updater.SetConnectivityForTesting([] { return false; });
    QSignalSpy finished(&updater, &WeatherUpdater::finished);
    // Start still succeeds: the failure arrives later through the event loop.
    QVERIFY(updater.Start(server.host(), u"101270101"_s));
    QCOMPARE(m_boxes.size(), 0); // shown from the event loop, not inside Start
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].caption, u"连接网络失败...."_s);
    QCOMPARE(m_boxes[0].text, u"请把电脑连接上互联网,要获取天气等数据信息.....,谢谢！"_s);
    QCOMPARE(m_boxes[0].icon, Messages::Icon::Error);
    // No request reached the server.
    QCOMPARE(server.requests().size(), 0);
    QCOMPARE(h.Texts(), before);
    // The box text is also kept as the last error.
    QCOMPARE(LastError::Text(), m_boxes[0].text);
}

void tst_WeatherUpdater::noSecondRefreshWhileOneRuns()
{
    TestHttpServer server;
    QTcpSocket *waiting = nullptr;
    // Keeps the socket and never answers, so the request stays open until the test writes to it.
    server.setResponder([&waiting](QTcpSocket *socket, const QByteArray &) { waiting = socket; });
    Header h;
    WeatherUpdater updater(h.panel);
    updater.SetConnectivityForTesting([] { return true; });
    QSignalSpy finished(&updater, &WeatherUpdater::finished);
    QVERIFY(updater.Start(server.host(), u"1"_s));
    // Waits until the request has reached the server before probing IsRunning.
    QTRY_VERIFY(waiting);
    QVERIFY(updater.IsRunning());
    // A second Start is refused while the first request runs.
    QVERIFY(!updater.Start(server.host(), u"1"_s));
    waiting->write(WeatherSamples::Ok(WeatherSamples::ExampleBody()));
    waiting->disconnectFromHost();
    QVERIFY(finished.wait(5000));
    // Only one finished signal: the refused Start emitted none.
    QCOMPARE(finished.size(), 1);
    // The refused Start sent no request.
    QCOMPARE(server.requests().size(), 1);
    QVERIFY(!updater.IsRunning());
    // Once the first update is done, a new Start is accepted and completes.
    server.answerWith(WeatherSamples::Ok(WeatherSamples::ExampleBody()));
    QVERIFY(updater.Start(server.host(), u"1"_s));
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.last().first().toBool(), true);
}

// A failure box that nobody answers holds up nothing: later refreshes run under it, a further
// failure opens no second box, and a success updates the header and completes at once.
void tst_WeatherUpdater::refreshesGoOnWhileABoxIsOpen_data()
{
    QTest::addColumn<bool>("connected");
    // In both rows the first update fails with a box: through the 500 answer, or through missing
    // connectivity.
    QTest::newRow("failed request") << true;
    QTest::newRow("no connection") << false;
}

void tst_WeatherUpdater::refreshesGoOnWhileABoxIsOpen()
{
    QFETCH(bool, connected);
    TestHttpServer server;
    server.answerWith(TestHttpServer::Response("HTTP/1.1 500 Internal Server Error", "oops"));
    Header h;
    WeatherUpdater updater(h.panel);
    // Read by the connectivity hook; the presenter switches it on so the refreshes under the box
    // reach the server.
    bool online = connected;
    updater.SetConnectivityForTesting([&online] { return online; });
    QSignalSpy finished(&updater, &WeatherUpdater::finished);
    QList<bool> underTheBox;
    QStringList headerUnderTheBox;
    // Replaces the presenter from init; the nested refreshes run inside the first presenter call,
    // which stands for the open box.
    Messages::SetPresenterForTesting([&](const Messages::Shown &shown) {
        m_boxes.append(shown);
        // Any later box is recorded and returns at once, so the nested updates cannot start
        // another round.
        if (m_boxes.size() > 1)
            return true;
        // The first box stays open while two more refreshes run, as a night's outage would.
        online = true;
        for (const bool fails : {true, false}) {
            // The first nested refresh gets a 503 answer and the second the example body.
            server.answerWith(fails ? TestHttpServer::Response("HTTP/1.1 503 Busy", "")
                                    : WeatherSamples::Ok(WeatherSamples::ExampleBody()));
            // The count before Start, so the wait ends on this refresh's own finished signal.
            const qsizetype before = finished.size();
            // On a refusal or a timeout the lambda returns early; underTheBox is then short and
            // the comparison below fails.
            if (!updater.Start(server.host(), u"101270101"_s) ||
                !QTest::qWaitFor([&] { return finished.size() > before; }, 20000))
                return true;
            underTheBox.append(finished.last().first().toBool());
        }
        headerUnderTheBox = h.Texts();
        return true;
    });
    QVERIFY(updater.Start(server.host(), u"101270101"_s));
    // Three finished signals: the two nested refreshes and then the outer update once the
    // presenter returns.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 3, 30000);
    // The 503 failure under the box opened no second box.
    QCOMPARE(m_boxes.size(), 1);
    // The 503 refresh failed and the example refresh completed, both while the box was still open.
    QCOMPARE(underTheBox, (QList<bool>{false, true}));
    QCOMPARE(headerUnderTheBox,
             (QStringList{u"成都今日"_s, u"4~13℃"_s, u"1"_s, u"明日"_s, u"5~12℃"_s, u"4"_s}));
    // The outcome of the update whose box it was comes last, once the box is closed.
    QCOMPARE(finished.last().first().toBool(), false);
    // Reporting ends once the presenter has returned.
    QVERIFY(!updater.IsReporting());
    // The failure under the box, which showed none, is still the last one the board met.
    QCOMPARE(LastError::Text(), u"HTTP/1.1 503 Busy"_s);
}

// Without a weather service (an empty [Weather] Host) the board asks nothing and shows no box,
// and the update counts as completed, so that the board still goes to the television.
void tst_WeatherUpdater::noServiceConfigured()
{
    Header h;
    const QStringList before = h.Texts();
    WeatherUpdater updater(h.panel);
    // Connectivity is off, yet the update completes, so an empty host never reaches the
    // connectivity check.
    updater.SetConnectivityForTesting([] { return false; });
    QSignalSpy finished(&updater, &WeatherUpdater::finished);
    // An empty QString host means no service is configured.
    QVERIFY(updater.Start(QString(), u"101270101"_s));
    QVERIFY(finished.wait(5000));
    // The update counts as completed, with no box and an unchanged header.
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(m_boxes.size(), 0);
    QCOMPARE(h.Texts(), before);
}

// The board may end while a request runs: the request finishes on its own and its outcome
// goes nowhere.
void tst_WeatherUpdater::updaterGoneDuringRequest()
{
    TestHttpServer server;
    QTcpSocket *waiting = nullptr;
    server.setResponder([&waiting](QTcpSocket *socket, const QByteArray &) { waiting = socket; });
    Header h;
    // Created on the heap so it can be deleted while its request is still open.
    auto *updater = new WeatherUpdater(h.panel);
    updater->SetConnectivityForTesting([] { return true; });
    QVERIFY(updater->Start(server.host(), u"1"_s));
    QTRY_VERIFY(waiting);
    // Deleted after the request reached the server but before any answer.
    delete updater;
    waiting->write(WeatherSamples::Ok(WeatherSamples::ExampleBody()));
    waiting->disconnectFromHost();
    // Gives a late answer 300 ms of event loop in which it could reach the panel or show a box.
    QTest::qWait(300);
    // The header is untouched after the updater is gone.
    QCOMPARE(h.panel.Label1->text(), u"old1"_s);
    QCOMPARE(m_boxes.size(), 0);
}

// The demo's stub and the board agree: each of its modes gives the outcome it stands for.
void tst_WeatherUpdater::stubModes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("cityCode");
    QTest::addColumn<bool>("completed");
    QTest::addColumn<QString>("label1");
    // Each row holds the stub mode, the city code sent, the expected completion flag and the
    // expected Label1; an empty code gets the same label as the first code.
    const QList<std::tuple<const char *, const char *, bool, QString>> rows{
        {"ok", "101270101", true, u"成都今日"_s},
        {"ok", "101010100", true, u"北京今日"_s},
        {"ok", "", true, u"成都今日"_s},
        {"string", "101020100", true, u"上海今日"_s},
        {"empty", "101270101", true, u"old1"_s},
        {"partial", "101270101", false, u"成都今日"_s},
        {"garbage", "101270101", false, u"old1"_s},
        {"not-utf8", "101270101", false, u"old1"_s},
        {"big", "101270101", false, u"old1"_s},
        {"500", "101270101", false, u"old1"_s},
        {"redirect", "101270101", false, u"old1"_s}};
    // Rows are named "mode city", for example "ok 101270101".
    for (const auto &[mode, city, completed, label1] : rows)
        QTest::addRow("%s %s", mode, city)
            << QString::fromLatin1(mode) << QString::fromLatin1(city) << completed << label1;
}

void tst_WeatherUpdater::stubModes()
{
    QFETCH(QString, mode);
    QFETCH(QString, cityCode);
    QFETCH(bool, completed);
    QFETCH(QString, label1);
    StubAnswers::Mode stubMode{};
    // Every mode name in the table must parse, or the row fails before any request.
    QVERIFY(StubAnswers::ParseMode(mode, stubMode));
    TestHttpServer server;
    server.setResponder([stubMode](QTcpSocket *socket, const QByteArray &request) {
        // The request target is the second space-separated field of the first line: "GET /x
        // HTTP/1.1" gives "/x".
        const QByteArray target = request.left(request.indexOf("\r\n")).split(' ').value(1);
        // Closing the connection after the write marks the end of the answer.
        socket->write(StubAnswers::Response(stubMode, target, {}));
        socket->disconnectFromHost();
    });
    Header h;
    WeatherUpdater updater(h.panel);
    QCOMPARE(Update(updater, server.host(), cityCode), completed);
    QCOMPARE(h.panel.Label1->text(), label1);
}

// The weather end of the header at its design places, filled from the stub's document.
// Saved to $ZORVANE_SCREENSHOTS/weather-header.png when that folder is given;
// $ZORVANE_WEATHER_HOST points it at a running weather-stub instead of the stub's answers
// served here.
void tst_WeatherUpdater::headerFromStub()
{
    // Installs substitute fonts so the grab does not depend on the fonts installed on the machine.
    Fonts::InstallSubstitutes();
    TestHttpServer server;
    server.setResponder([](QTcpSocket *socket, const QByteArray &request) {
        const QByteArray target = request.left(request.indexOf("\r\n")).split(' ').value(1);
        socket->write(StubAnswers::Response(StubAnswers::Mode::Ok, target, {}));
        socket->disconnectFromHost();
    });
    QWidget header;
    // The grabbed image must be exactly 400×103, as checked after the grab.
    header.setFixedSize(400, 103);
    header.setStyleSheet(u"background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                         u" stop:0 #eaf2fb, stop:1 #b9cde6);"_s);
    const QFont font = Fonts::Pixel(u"微软雅黑"_s, 21, true);
    // Positions are given in board coordinates and shifted left by 950: 968 becomes 18 inside this
    // header.
    const auto label = [&](int x, int y) {
        auto *l = new QLabel(&header);
        l->setFont(font);
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->setStyleSheet(u"background: transparent;"_s);
        l->move(x - 950, y);
        return l;
    };
    // Both picture boxes are 100×73 at y 4, at shifted x positions.
    const auto picture = [&](int x) {
        auto *p = new PictureBox(&header);
        p->setGeometry(x - 950, 4, 100, 73);
        return p;
    };
    // Labels 1, 2, 4 and 5 take the four text positions, and the two pictures the icon positions.
    const WeatherPanel panel{label(968, 34),  label(1077, 75), label(1179, 33),
                             label(1243, 76), picture(1063),   picture(1222)};
    // The two temperature labels get the font from Fonts::WithSigns.
    panel.Label2->setFont(Fonts::WithSigns(font));
    panel.Label5->setFont(Fonts::WithSigns(font));
    // ShowNoWeather is called on the panel before the update fills it.
    ShowNoWeather(panel);
    WeatherUpdater updater(panel);
    // An environment variable can point the request at another host; without it the local server
    // answers.
    const QString host = qEnvironmentVariable("ZORVANE_WEATHER_HOST", server.host());
    QVERIFY(Update(updater, host, u"101280101"_s));
    QCOMPARE(panel.Label2->text(), u"16~24℃"_s);
    // Label2 must be at least as wide as its text needs.
    QVERIFY(panel.Label2->width() >= panel.Label2->sizeHint().width());
    const QImage shot = header.grab().toImage();
    QCOMPARE(shot.size(), QSize(400, 103));
    // The image is saved only when the screenshot folder variable is set and not empty.
    const QString folder = qEnvironmentVariable("ZORVANE_SCREENSHOTS");
    if (!folder.isEmpty())
        QVERIFY(shot.save(QDir(folder).filePath(u"weather-header.png"_s)));
}

QTEST_MAIN(tst_WeatherUpdater)
#include "tst_WeatherUpdater.moc"
