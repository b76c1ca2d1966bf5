/*
 * Runs the real board window against a local HTTP server on two monitors to check its weather
 * failure boxes. initTestCase builds a site folder with a database, sample rooms and one picture.
 * Each row writes Params.ini aiming the weather host at the server, shows the board on monitor 1,
 * then makes the service fail. It then steps through phases inside Drive while the boxes stay
 * open. The rows differ only in what the connectivity check reports, which selects the box
 * caption.
 */
#include "TestHttpServer.h"
#include "WeatherSamples.h"
#include "board/Display_main.h"
#include "board/weather/WeatherUpdater.h"
#include "platform/Fonts.h"
#include "platform/Monitors.h"
#include "rates/RoomSchema.h"
#include "rates/RoomStore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Only visible boxes count, so a closed box left among the top-level widgets does not inflate the
// counts.
QList<QMessageBox *> OpenBoxes()
{
    QList<QMessageBox *> boxes;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            boxes << box;
    }
    return boxes;
}

// Runs `step` every 100 ms until it returns true or `seconds` pass. The steps run inside the
// nested event loop of whatever message box is open, as the board's timers do.
bool Drive(const std::function<bool()> &step, int seconds)
{
    bool done = false;
    QTimer ticker;
    // done stops step from running again after it succeeded, since the ticker keeps firing until
    // qWaitFor sees the flag.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (!done && step())
            done = true;
    });
    ticker.start(100);
    // qWaitFor processes events while it waits, which is what lets the ticker fire; it returns
    // false if the time runs out first.
    return QTest::qWaitFor([&] { return done; }, seconds * 1000);
}

} // namespace

// The board's weather failure boxes on the real window system, with two monitors side by
// side: they open on monitor 0 however the board stands, they never pile up, and the
// refreshes go on underneath them. The board refreshes every 2 s here instead of 5 minutes.
class tst_WeatherBoxes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void boxesStayOnTheDeskAndRefreshesGoOn_data();
    void boxesStayOnTheDeskAndRefreshesGoOn();

private:
    QTemporaryDir m_site;
};

void tst_WeatherBoxes::initTestCase()
{
    // Every check needs the board on monitor 1 and the boxes on monitor 0, so a single monitor
    // skips the whole test.
    if (Monitors::Rects().size() < 2)
        QSKIP("needs two monitors");
    QVERIFY(m_site.isValid());
    const QString database = m_site.filePath(u"Database.accdb"_s);
    QFile file(database);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    RoomStore store;
    store.Open(u"Provider=SQLite;Data Source="_s + database);
    RoomSchema::CreateTable(store, u"Provider=SQLite;Data Source="_s + database);
    RoomSchema::AddSampleRooms(store);
    // One picture in images gives the board's slideshow something to show.
    QVERIFY(QDir(m_site.path()).mkdir(u"images"_s));
    QImage picture(320, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(m_site.filePath(u"images/lobby.png"_s)));
}

void tst_WeatherBoxes::boxesStayOnTheDeskAndRefreshesGoOn_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("caption");
    QTest::newRow("no connection") << false << u"连接网络失败...."_s;
    QTest::newRow("failed request") << true << u"电子显示牌...."_s;
}

void tst_WeatherBoxes::boxesStayOnTheDeskAndRefreshesGoOn()
{
    QFETCH(bool, connected);
    QFETCH(QString, caption);
    TestHttpServer server;
    // The first refresh gets a good answer, so the board starts up normally before the failures
    // begin.
    server.answerWith(WeatherSamples::Ok(WeatherSamples::ExampleBody()));
    QFile params(m_site.filePath(u"Params.ini"_s));
    QVERIFY(params.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The Host line sends the board's weather requests to the test server.
    params.write((u"[City]\nCode=101270101\n[connection]\nconstr=Provider=SQLite;Data Source=\n"
                  "basepath=/Database.accdb\n[Weather]\nHost="_s +
                  server.host() + u"\n"_s)
                     .toUtf8());
    params.close();

    const QList<QRect> monitors = Monitors::Rects();
    BoardPace pace;
    // A 2 s refresh lets phase 1's two further requests fit well inside Drive's 60 s limit.
    pace.refreshMs = 2000;
    TDisplay_mainForm board(m_site.path(), pace);
    auto *updater = board.findChild<WeatherUpdater *>(u"IdHTTP1"_s);
    QVERIFY(updater);
    bool online = true;
    // The lambda reads online by reference, so the phases can switch the reported connectivity
    // while the board runs.
    updater->SetConnectivityForTesting([&online] { return online; });
    board.FirstShow();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    QCOMPARE(board.geometry(), monitors[1]);

    // The service fails while the board stands on the television.
    online = connected;
    server.answerWith(TestHttpServer::Response("HTTP/1.1 500 Internal Server Error", "down"));
    QRect firstBox;
    QString firstCaption;
    int boxesWhileFailing = 0;
    int boxesAfterSuccess = 0;
    qsizetype requests = 0;
    int phase = 0;
    const bool ran = Drive(
        [&] {
            const QList<QMessageBox *> boxes = OpenBoxes();
            switch (phase) {
            // After the first box opens, online goes back to true so later refreshes reach the
            // server. The request count taken here is the baseline for phase 1.
            case 0: // the first failure's box
                if (boxes.isEmpty())
                    return false;
                firstBox = boxes[0]->frameGeometry();
                firstCaption = boxes[0]->windowTitle();
                online = true;
                requests = server.requests().size();
                phase = 1;
                return false;
            // Two more requests while the box is open show that refreshes go on beneath it. Any
            // further box would raise boxesWhileFailing above 1.
            case 1: // two more failed refreshes under the open box
                if (server.requests().size() < requests + 2)
                    return false;
                boxesWhileFailing = int(boxes.size());
                // The board is moved onto monitor 0 to check that it returns to monitor 1.
                board.move(monitors[0].topLeft());
                server.answerWith(WeatherSamples::Ok(WeatherSamples::ExampleBody()));
                phase = 2;
                return false;
            // Waits until a good answer has filled Label1 and the board stands again at monitor
            // 1's top-left. Only then are the boxes counted and closed, so the first box has
            // stayed open throughout.
            default: // a refresh that succeeds, the first box still open
                if (board.findChild<QLabel *>(u"Label1"_s)->text() != u"成都今日"_s ||
                    board.pos() != monitors[1].topLeft())
                    return false;
                boxesAfterSuccess = int(boxes.size());
                QApplication::primaryScreen()->grabWindow(0).save(
                    QDir::temp().filePath(u"zorvane-weatherboxes.png"_s));
                for (QMessageBox *box : boxes)
                    box->done(0);
                return true;
            }
        },
        60);
    // The phase in the message tells which step never completed.
    QVERIFY2(ran, qPrintable(u"stopped in phase %1"_s.arg(phase)));
    QCOMPARE(firstCaption, caption);
    QVERIFY2(monitors[0].contains(firstBox.center()),
             qPrintable(u"box at %1,%2"_s.arg(firstBox.x()).arg(firstBox.y())));
    QCOMPARE(boxesWhileFailing, 1);
    QCOMPARE(boxesAfterSuccess, 1);
    QCOMPARE(board.findChild<QLabel *>(u"Label2"_s)->text(), u"4~13℃"_s);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Closing the board or a box must not end the application between tests.
    QApplication::setQuitOnLastWindowClosed(false);
    Fonts::InstallSubstitutes();
    tst_WeatherBoxes test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_weatherboxes.moc"
