/*
 * Tests the board's main form, TDisplay_mainForm, by building it on a temporary installation and
 * checking what it shows, reads and writes. init replaces the message-box presenter and the
 * monitor list through the test hooks, so each test sees the boxes that would have appeared and a
 * monitor layout it chooses. Elements are found by object name through the ELEMENT macro. Timers
 * are driven by invoking their timeout signal directly rather than by waiting, and the weather
 * service is either absent or a TestHttpServer inside the test.
 */
#include "board/Display_main.h"
#include "board/weather/WeatherUpdater.h"
#include "TestHttpServer.h"
#include "controls/PictureBox.h"
#include "controls/ReflectionLabel.h"
#include "controls/picshow/TPicShow.h"
#include "controls/tiles/TileList.h"
#include "controls/tiplabel/TipLabel.h"
#include "platform/Fonts.h"
#include "platform/Messages.h"
#include "platform/Monitors.h"
#include "rates/RoomSchema.h"
#include "rates/RoomStore.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// The tip line's text before any Params.ini value reaches it; a test that still finds this text
// knows the creation stopped before the tip was read.
const QString kInitialTip = u"温馨提示:请各位亲们保管好自己的贵重物品，以防遗失，谢谢！"_s;

// Encodes a solid image of the given size as PNG bytes in memory; only that the bytes decode
// matters, not the picture.
QByteArray PngBytes(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A board installation in a temporary folder.
struct Installation
{
    // Removed with the Installation, so each test starts from an empty folder.
    QTemporaryDir dir;

    QString path() const { return dir.path(); }
    QString file(const QString &name) const { return dir.filePath(name); }

    // Writes an empty Database.accdb first, then opens it through RoomStore with an SQLite
    // connection string naming that path and creates the table with RoomSchema.
    void writeDatabase() const
    {
        const QString connStr = u"Provider=SQLite;Data Source="_s + file(u"Database.accdb"_s);
        write(u"Database.accdb"_s, QByteArray());
        RoomStore store;
        store.Open(connStr);
        RoomSchema::CreateTable(store, connStr);
    }
    // Without a weather host the board asks no weather service.
    void writeParams(const QString &along = u"0"_s, const QString &weatherHost = {}) const
    {
        // Lines end in CRLF. The connection section names basename=old, so fullCreation can see
        // the board rewrite basename to the installation path.
        QString text = u"[City]\r\nCode=101270101\r\n[connection]\r\n"
                       "constr=Provider=SQLite;Data Source=\r\nbasename=old\r\n"
                       "basepath=/Database.accdb\r\n[PicAlong]\r\nAlong="_s +
                       along + u"\r\n[MoveShow]\r\nMsg=欢迎光临\r\n"_s;
        // With an empty host no [Weather] section is written at all.
        if (!weatherHost.isEmpty())
            text += u"[Weather]\r\nHost="_s + weatherHost + u"\r\n"_s;
        write(u"Params.ini"_s, text.toUtf8());
    }
    // A complete installation: database, parameters and one picture for the slideshow.
    void writeAll() const
    {
        writeDatabase();
        writeParams();
        write(u"images/lobby.png"_s, PngBytes({64, 40}));
    }
    // Makes the parent folders first, so "images/lobby.png" works; for "box/Botbanner.Jpg/x" the
    // name Botbanner.Jpg becomes a folder. A failed open records a failure and returns from this
    // helper only.
    void write(const QString &name, const QByteArray &bytes) const
    {
        QDir(path()).mkpath(QFileInfo(file(name)).path());
        QFile f(file(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A missing or unreadable file reads as an empty array, so before/after comparisons still work
    // when the file never existed.
    QByteArray read(const QString &name) const
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// The board's elements, found by their names as a person's tools would find them.
struct Elements
{
    // Holds a reference to the board, so it must not outlive it.
    explicit Elements(const QWidget &board) : board(board) {}
    template <typename T>
    T *named(const char *name) const
    {
        // findChild searches all descendants by object name; a missing element aborts the whole
        // run with qFatal instead of failing one test.
        T *element = board.findChild<T *>(QString::fromLatin1(name));
        if (!element)
            qFatal("the board has no element %s", name);
        return element;
    }
    const QWidget &board;
};

// Expands to use a variable named board, so every use needs one in scope; the lambda in
// withoutWeatherServiceNoWeatherIsInvented captures it for this reason.
#define ELEMENT(type, name) Elements(board).named<type>(#name)

} // namespace

class tst_DisplayMain : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fatalChecksEndTheStartup_data();
    void fatalChecksEndTheStartup();
    void withoutParamsTheBoardRunsWithWhatWasDone();
    void noMonitorsReported();
    void readOnlyParamsEndsTheCreation();
    void readOnlyParamsStillAsksTheConfiguredService();
    void withoutWeatherServiceNoWeatherIsInvented();
    void weatherTextsShownAsTheyAre_data();
    void weatherTextsShownAsTheyAre();
    void fullCreation_data();
    void fullCreation();
    void bannersAndLogo_data();
    void bannersAndLogo();
    void headerFollowsTheWidth();
    void clockAndTipLineTicks();
    void trayMenuCaptions();
    void exitEndsTheEventLoop();
    void boardWindowOnlyRaised();
    void picturesSharpWhenTheTilesHide();

private:
    // Every box the board presented during the current test, in order, as recorded by the
    // presenter installed in init.
    QList<Messages::Shown> m_shown;
};

// Runs before each test: forgets earlier boxes, records each new box instead of showing it, and
// reports a single 1920x1080 monitor unless the test sets its own.
void tst_DisplayMain::init()
{
    m_shown.clear();
    Messages::SetPresenterForTesting([this](const Messages::Shown &box) {
        m_shown.append(box);
        return true;
    });
    Monitors::SetSourceForTesting([] { return QList<QRect>{QRect(0, 0, 1920, 1080)}; });
}

// Installs empty functions in place of both hooks after each test.
void tst_DisplayMain::cleanup()
{
    Messages::SetPresenterForTesting({});
    Monitors::SetSourceForTesting({});
}

using Rects = QList<QRect>;

// A failed check shows its own message and nothing else runs: Params.ini keeps every byte
// and the database stays closed.
void tst_DisplayMain::fatalChecksEndTheStartup_data()
{
    // monitors is the layout the board sees; a second monitor whose width (1280) or height (1200)
    // differs from the first fails the resolution check.
    QTest::addColumn<Rects>("monitors");
    QTest::addColumn<QString>("database"); // file, none, or a folder of that name
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    const QRect hd(0, 0, 1920, 1080);
    const QString resolution = u"显示器分辨率...."_s;
    const QString resolutionText = u"请把电脑显示器与电视机的分辨率设置成一致.....,谢谢！"_s;
    const QString missing = u"数据文件缺失...."_s;
    const QString missingText =
        u"系统缺失数据文件,请查看当前目录下是否存在Database.accdb文件.....,谢谢！"_s;
    QTest::newRow("width differs") << Rects{hd, QRect(1920, 0, 1280, 1080)} << u"file"_s
                                   << resolution << resolutionText;
    QTest::newRow("height differs") << Rects{hd, QRect(1920, 0, 1920, 1200)} << u"file"_s
                                    << resolution << resolutionText;
    // "none" writes no Database.accdb; "folder" creates a folder with that name, which must fail
    // the same check as a missing file.
    QTest::newRow("no database") << Rects{hd} << u"none"_s << missing << missingText;
    QTest::newRow("a folder named Database.accdb")
        << Rects{hd} << u"folder"_s << missing << missingText;
}

void tst_DisplayMain::fatalChecksEndTheStartup()
{
    QFETCH(Rects, monitors);
    QFETCH(QString, database);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    Monitors::SetSourceForTesting([monitors] { return monitors; });
    Installation site;
    // Only the "file" case writes a real database; the other two leave the path missing or a
    // folder.
    if (database == u"file"_s)
        site.writeDatabase();
    else if (database == u"folder"_s)
        QVERIFY(QDir(site.path()).mkdir(u"Database.accdb"_s));
    site.writeParams();
    // Snapshot taken before the board exists, to prove the failed check wrote nothing back.
    const QByteArray before = site.read(u"Params.ini"_s);

    // The constructor runs the whole start-up, so every check below reads state left by it.
    TDisplay_mainForm board(site.path());
    QVERIFY(board.StartupEnded());
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown[0].caption, caption);
    QCOMPARE(m_shown[0].text, text);
    QCOMPARE(m_shown[0].icon, Messages::Icon::Error);
    // ADOConnection1 is the RoomStore element; it must not have been opened after a failed check.
    QVERIFY(!ELEMENT(RoomStore, ADOConnection1)->IsOpen());
    QCOMPARE(site.read(u"Params.ini"_s), before);
    QCOMPARE(ELEMENT(TipLabel, Label3)->text(), kInitialTip);
}

// The failed open is reported by the default error report; the rest of the creation is
// skipped, and the timers and the tray menu still find a consistent state.
void tst_DisplayMain::withoutParamsTheBoardRunsWithWhatWasDone()
{
    // No Params.ini is written here, only the database.
    Installation site;
    site.writeDatabase();
    TDisplay_mainForm board(site.path());
    // Unlike a failed check, a failed Params.ini open does not end the start-up; it reports one
    // box with the board's default caption.
    QVERIFY(!board.StartupEnded());
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown[0].caption, u"电子显示牌...."_s);
    QVERIFY(!m_shown[0].text.isEmpty());
    QCOMPARE(ELEMENT(TipLabel, Label3)->text(), kInitialTip);
    QVERIFY(board.Slides().ImageFiles.isEmpty());
    QVERIFY(board.Slides().ImageFolder.isEmpty());
    QVERIFY(!QFile::exists(site.file(u"Params.ini"_s)));

    // Each of the four timers must be running, and one direct tick of each must cope with the
    // half-made state without a new box.
    for (QTimer *timer : {ELEMENT(QTimer, Timer1), ELEMENT(QTimer, Timer2), ELEMENT(QTimer, Timer), ELEMENT(QTimer, Timer3)}) {
        QVERIFY(timer->isActive());
        QMetaObject::invokeMethod(timer, "timeout");
    }
    // Triggering N1 afterwards shows no box and does not create Params.ini.
    ELEMENT(QAction, N1)->trigger();
    QCOMPARE(m_shown.size(), 1);
    QVERIFY(!QFile::exists(site.file(u"Params.ini"_s)));
}

// A window system that reports no monitor at all passes the check, and the move to the
// display monitor then does nothing.
void tst_DisplayMain::noMonitorsReported()
{
    // An empty monitor list, unlike a mismatched one, must show no box.
    Monitors::SetSourceForTesting([] { return QList<QRect>{}; });
    Installation site;
    site.writeAll();
    TDisplay_mainForm board(site.path());
    QVERIFY(!board.StartupEnded());
    QVERIFY(m_shown.isEmpty());
    const QPoint where = board.pos();
    // The show sequence: no weather service, so it completes and moves the board at once.
    QSignalSpy finished(board.findChild<WeatherUpdater *>(u"IdHTTP1"_s), &WeatherUpdater::finished);
    QMetaObject::invokeMethod(ELEMENT(QTimer, Timer3), "timeout");
    QVERIFY(finished.wait(5000));
    // With no monitor to move to, the position is unchanged.
    QCOMPARE(board.pos(), where);
}

// The failed write of basename ends the creation: the database stays closed and the tip
// text is not read, yet the values read before the write are the board's.
void tst_DisplayMain::readOnlyParamsEndsTheCreation()
{
    Installation site;
    site.writeDatabase();
    // Along "1" is written so the test can tell the value was read before the failing write.
    site.writeParams(u"1"_s);
    const QString params = site.file(u"Params.ini"_s);
    // Removing write permission makes the board's write-back of basename fail.
    QFile::setPermissions(params, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const QByteArray before = site.read(u"Params.ini"_s);
    TDisplay_mainForm board(site.path());
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown[0].caption, u"电子显示牌...."_s);
    // The message names the file with native separators, as QDir::toNativeSeparators gives it.
    QCOMPARE(m_shown[0].text, u"Unable to write to "_s + QDir::toNativeSeparators(params));
    QVERIFY(!ELEMENT(RoomStore, ADOConnection1)->IsOpen());
    // MoveMsg stays empty and the tip keeps its initial text, because both are read after the
    // failed write.
    QVERIFY(board.Settings().MoveMsg.isEmpty());
    QCOMPARE(ELEMENT(TipLabel, Label3)->text(), kInitialTip);
    // CityCode and PicAlong were read before the write, so they keep the file's values.
    QCOMPARE(board.Settings().CityCode, u"101270101"_s);
    QCOMPARE(board.Settings().PicAlong, u"1"_s);
    QCOMPARE(site.read(u"Params.ini"_s), before);
}

// The weather host is read before the start-up read, whose failed write-back of basename
// ends the creation: the board still asks the service that Params.ini names.
void tst_DisplayMain::readOnlyParamsStillAsksTheConfiguredService()
{
    // A second monitor at x=1920 is where the board is expected to move.
    Monitors::SetSourceForTesting([] {
        return QList<QRect>{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)};
    });
    TestHttpServer server;
    // One canned answer with two days' temperatures and weather texts.
    server.answerWith(TestHttpServer::Response(
        "HTTP/1.1 200 OK", uR"({"weatherinfo":{"city":"北京","temp1":"-3~5℃","weather1":"晴",)"
                           uR"("temp2":"-2~6℃","weather2":"多云"}})"_s.toUtf8()));
    Installation site;
    site.writeDatabase();
    site.writeParams(u"0"_s, server.host());
    // Read permission for the owner only, so the basename write-back fails.
    QFile::setPermissions(site.file(u"Params.ini"_s), QFileDevice::ReadOwner);
    TDisplay_mainForm board(site.path());
    QCOMPARE(m_shown.size(), 1);
    QVERIFY(m_shown[0].text.startsWith(u"Unable to write to "_s));

    auto *updater = board.findChild<WeatherUpdater *>(u"IdHTTP1"_s);
    QVERIFY(updater);
    // Reports the network as reachable so the updater goes on to send the request.
    updater->SetConnectivityForTesting([] { return true; });
    QSignalSpy finished(updater, &WeatherUpdater::finished);
    QMetaObject::invokeMethod(ELEMENT(QTimer, Timer3), "timeout");
    QVERIFY(finished.wait(20000));
    // The first argument of the first finished emission is true, and exactly one request reached
    // the server.
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(server.requests().size(), 1);
    // Label1 shows the answer's city followed by "今日".
    QCOMPARE(ELEMENT(QLabel, Label1)->text(), u"北京今日"_s);
    // After the sequence the board sits at the second monitor's origin, and no further box
    // appeared.
    QCOMPARE(board.pos(), QPoint(1920, 0));
    QCOMPARE(m_shown.size(), 1);
}

// A board without a weather service (the package's Params.ini) asks nothing, shows no box at
// any refresh, and still goes to the television; its weather elements stay empty rather than
// show a city's design figures as today's weather.
void tst_DisplayMain::withoutWeatherServiceNoWeatherIsInvented()
{
    Monitors::SetSourceForTesting([] {
        return QList<QRect>{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)};
    });
    Installation site;
    site.writeAll();
    TDisplay_mainForm board(site.path());
    QVERIFY(m_shown.isEmpty());
    // Collects six texts: the four weather labels, then "icon" or an empty string for each of the
    // two picture boxes.
    const auto weather = [&board] {
        QStringList texts;
        for (const QLabel *label : {ELEMENT(QLabel, Label1), ELEMENT(QLabel, Label2), ELEMENT(QLabel, Label4), ELEMENT(QLabel, Label5)})
            texts << label->text();
        for (const char *name : {"AdvGDIPPicture1", "AdvGDIPPicture2"}) {
            texts << (board.findChild<PictureBox *>(QString::fromLatin1(name))->picture().isNull()
                          ? QString()
                          : u"icon"_s);
        }
        return texts;
    };
    // Six empty strings: no label text and no icon.
    const QStringList empty(6);
    QCOMPARE(weather(), empty);

    auto *updater = board.findChild<WeatherUpdater *>(u"IdHTTP1"_s);
    // Reports no network, yet each of three refreshes must still finish with true and show no box.
    updater->SetConnectivityForTesting([] { return false; });
    QSignalSpy finished(updater, &WeatherUpdater::finished);
    for (int refresh = 0; refresh < 3; ++refresh) {
        QMetaObject::invokeMethod(ELEMENT(QTimer, Timer3), "timeout");
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.last().first().toBool(), true);
    }
    QVERIFY(m_shown.isEmpty());
    // The move to the second monitor happens even without a weather service.
    QCOMPARE(board.pos(), QPoint(1920, 0));
    QCOMPARE(weather(), empty);
}

// Whatever the service sends is shown as text: markup neither vanishes nor restyles the header.
void tst_DisplayMain::weatherTextsShownAsTheyAre_data()
{
    QTest::addColumn<QString>("text");
    // Each row looks like rich text: one would render as nothing, one bold, one in a larger font.
    QTest::newRow("empty element") << u"<u></u>"_s;
    QTest::newRow("bold") << u"<b>5~12℃</b>"_s;
    QTest::newRow("big font") << u"<font size=7>晴</font>"_s;
}

void tst_DisplayMain::weatherTextsShownAsTheyAre()
{
    QFETCH(QString, text);
    Installation site;
    // An empty installation is enough; only the header labels are used.
    TDisplay_mainForm board(site.path());
    // The panel lists the labels and the two picture boxes in the order ApplyHeaderUpdate expects.
    const WeatherPanel panel{ELEMENT(QLabel, Label1),
                             ELEMENT(QLabel, Label2),
                             ELEMENT(QLabel, Label4),
                             ELEMENT(QLabel, Label5),
                             ELEMENT(PictureBox, AdvGDIPPicture1),
                             ELEMENT(PictureBox, AdvGDIPPicture2)};
    Weather::HeaderUpdate update;
    update.label1 = text;
    update.label2 = text;
    update.label4 = text;
    update.label5 = text;
    ApplyHeaderUpdate(panel, update);
    for (const QLabel *label : {ELEMENT(QLabel, Label1), ELEMENT(QLabel, Label2), ELEMENT(QLabel, Label4), ELEMENT(QLabel, Label5)}) {
        // The label keeps the markup characters as written.
        QCOMPARE(label->text(), text);
        // If the markup were rendered, the size hint would be narrower than the raw text's advance
        // (the empty element) or taller than two lines (the big font); either fails here.
        const int written = label->fontMetrics().horizontalAdvance(text);
        QVERIFY2(label->sizeHint().width() >= written,
                 qPrintable(u"%1: %2 < %3"_s.arg(label->objectName())
                                .arg(label->sizeHint().width())
                                .arg(written)));
        QVERIFY(label->sizeHint().height() < 2 * label->fontMetrics().height());
    }
}

// Tiles are hidden for "1" exactly; every other value shows them.
void tst_DisplayMain::fullCreation_data()
{
    QTest::addColumn<QString>("along");
    QTest::addColumn<bool>("tilesVisible");
    // Rows for "0", "2" and empty prove that only "1" hides the tiles.
    QTest::newRow("0") << u"0"_s << true;
    QTest::newRow("1") << u"1"_s << false;
    QTest::newRow("2") << u"2"_s << true;
    QTest::newRow("empty") << QString() << true;
}

void tst_DisplayMain::fullCreation()
{
    QFETCH(QString, along);
    QFETCH(bool, tilesVisible);
    Installation site;
    site.writeDatabase();
    site.writeParams(along);
    site.write(u"images/lobby.png"_s, PngBytes({64, 40}));
    TDisplay_mainForm board(site.path());
    // On failure prints the first box's text, so an unexpected box is visible in the log.
    QVERIFY2(m_shown.isEmpty(), m_shown.isEmpty() ? "" : qPrintable(m_shown[0].text));
    QCOMPARE(board.Settings().PicAlong, along);
    // The tip shows the Msg value from Params.ini in place of the initial tip.
    QCOMPARE(ELEMENT(TipLabel, Label3)->text(), u"欢迎光临"_s);
    QVERIFY(ELEMENT(RoomStore, ADOConnection1)->IsOpen());
    // ImageFiles holds bare file names from images/, here the single lobby.png.
    QCOMPARE(board.Slides().ImageFiles, QStringList{u"lobby.png"_s});
    // isVisibleTo is used because the board itself is never shown in this test.
    QCOMPARE(ELEMENT(TileList, AdvSmoothTileList1)->isVisibleTo(&board), tilesVisible);
    // basename, written as "old", now holds the installation path followed by CRLF.
    QVERIFY(site.read(u"Params.ini"_s).contains(("basename=" + site.path().toUtf8() + "\r\n")));
}

// Names in box/ match without regard to case; a missing file keeps the stored default,
// one that cannot be decoded (or is not a file) leaves the element empty.
void tst_DisplayMain::bannersAndLogo_data()
{
    // element is the object name of the PictureBox the file should reach; hasPicture says whether
    // it ends with a picture.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("element");
    QTest::addColumn<bool>("hasPicture");
    const QByteArray png = PngBytes({40, 10});
    QTest::newRow("logo, exact name") << u"box/Logo.png"_s << png << u"AdvGDIPPicture3"_s << true;
    QTest::newRow("logo, other case") << u"BOX/LOGO.PNG"_s << png << u"AdvGDIPPicture3"_s << true;
    // Bytes that start like a PNG but do not decode; the logo must end up empty, not keep its
    // default.
    QTest::newRow("logo, garbage") << u"box/Logo.png"_s << QByteArray("\x89PNG\x01garbage", 12)
                                   << u"AdvGDIPPicture3"_s << false;
    // A zero-byte file also leaves the header empty.
    QTest::newRow("header, zero bytes") << u"box/Topbanner.Jpg"_s << QByteArray()
                                        << u"AdvPanel2"_s << false;
    // Names match case-insensitively, and content decides the format, so PNG bytes named .jpg
    // still load.
    QTest::newRow("header, png content") << u"box/topbanner.jpg"_s << png << u"AdvPanel2"_s
                                         << true;
    QTest::newRow("footer, png named jpg") << u"box/Botbanner.Jpg"_s << png << u"Image2"_s
                                           << true;
    // Writing x inside makes Botbanner.Jpg a folder, which leaves the footer empty.
    QTest::newRow("footer, a folder") << u"box/Botbanner.Jpg/x"_s << png << u"Image2"_s << false;
    // other.png matches no element's name, so the stored default picture stays.
    QTest::newRow("missing: default logo") << u"box/other.png"_s << png << u"AdvGDIPPicture3"_s
                                           << true;
    QTest::newRow("missing: default header") << u"box/other.png"_s << png << u"AdvPanel2"_s
                                             << true;
}

void tst_DisplayMain::bannersAndLogo()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, element);
    QFETCH(bool, hasPicture);
    Installation site;
    site.writeAll();
    // The extra file is written after writeAll, so it can replace or add to the complete
    // installation.
    site.write(name, bytes);
    TDisplay_mainForm board(site.path());
    QVERIFY(m_shown.isEmpty());
    // Plain findChild with QVERIFY turns a missing element into a test failure rather than
    // aborting the run.
    auto *picture = board.findChild<PictureBox *>(element);
    QVERIFY(picture);
    QCOMPARE(!picture->picture().isNull(), hasPicture);
}

// Before the board is seen at a new width the date, time and weather stand at their
// distances from the right edge, computed from the texts shown at that moment.
void tst_DisplayMain::headerFollowsTheWidth()
{
    Installation site;
    TDisplay_mainForm board(site.path());
    // The texts are set before the first show, since positions are computed from the texts at that
    // moment.
    ELEMENT(ReflectionLabel, AdvReflectionLabel1)->setText(u"2016-12-26   星期一"_s);
    ELEMENT(QLabel, Label4)->setText(u"明日"_s);
    board.resize(1920, 1080);
    board.show();
    // 34 × 21 = 714, so the date label starts at x = 1920 − 714 = 1206.
    QCOMPARE(ELEMENT(ReflectionLabel, AdvReflectionLabel1)->x(), 1920 - 34 * 21);
    // The weather elements stand at fixed offsets for a 1920-wide board, with the icons four
    // pixels from the top.
    QCOMPARE(ELEMENT(QLabel, Label4)->x(), 1736);
    QCOMPARE(ELEMENT(PictureBox, AdvGDIPPicture1)->x(), 1625);
    QCOMPARE(ELEMENT(PictureBox, AdvGDIPPicture2)->x(), 1780);
    QCOMPARE(ELEMENT(PictureBox, AdvGDIPPicture1)->y(), 4);
}

void tst_DisplayMain::clockAndTipLineTicks()
{
    Installation site;
    site.writeAll();
    TDisplay_mainForm board(site.path());
    board.resize(1920, 1080);
    board.show();
    // One Timer1 tick writes the date as yyyy-MM-dd, three spaces and the weekday.
    QMetaObject::invokeMethod(ELEMENT(QTimer, Timer1), "timeout");
    QVERIFY(ELEMENT(ReflectionLabel, AdvReflectionLabel1)->text().startsWith(
        QDate::currentDate().toString(u"yyyy-MM-dd"_s) + u"   星期"_s));
    // The time label must no longer hold that fixed literal after the tick.
    QVERIFY(ELEMENT(ReflectionLabel, AdvReflectionLabel2)->text() != u"20:12:45"_s);
    const int left = ELEMENT(TipLabel, Label3)->x();
    // One Timer2 tick moves the tip line one pixel to the left.
    QMetaObject::invokeMethod(ELEMENT(QTimer, Timer2), "timeout");
    QCOMPARE(ELEMENT(TipLabel, Label3)->x(), left - 1);
}

void tst_DisplayMain::trayMenuCaptions()
{
    Installation site;
    TDisplay_mainForm board(site.path());
    QStringList captions;
    QStringList names;
    for (const QAction *action : ELEMENT(QMenu, AdvPopupMenu1)->actions()) {
        captions << action->text();
        names << action->objectName();
    }
    // N5 comes before N4 in the menu, so order is checked by name as well as by caption.
    QCOMPARE(names, (QStringList{u"N1"_s, u"N2"_s, u"N3"_s, u"N5"_s, u"N4"_s}));
    QCOMPARE(captions, (QStringList{u"房价展示窗口..."_s, u"房价设置"_s, u"参数设置"_s,
                                    u"关于与技术帮助"_s, u"退出展示系统"_s}));
    // The tray icon's tooltip is checked exactly.
    QCOMPARE(ELEMENT(QSystemTrayIcon, CoolTrayIcon)->toolTip(), u"Zorvane...."_s);
}

void tst_DisplayMain::exitEndsTheEventLoop()
{
    Installation site;
    site.writeAll();
    TDisplay_mainForm board(site.path());
    // Triggers N4 once exec has started, so it acts on a running loop.
    QTimer::singleShot(0, ELEMENT(QAction, N4), &QAction::trigger);
    // If the loop is still running after five seconds, the watchdog exits with 3 and the
    // comparison fails instead of the run hanging.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(3); });
    watchdog.start(5000);
    // Triggering N4 must end the loop with code 0.
    QCOMPARE(QCoreApplication::exec(), 0);
}

// N1 brings the board to the front and runs neither the creation nor the show sequence.
void tst_DisplayMain::boardWindowOnlyRaised()
{
    Monitors::SetSourceForTesting([] {
        return QList<QRect>{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)};
    });
    Installation site;
    site.writeAll();
    TDisplay_mainForm board(site.path());
    // The board is shown first, so a later raise has a visible window to act on.
    board.show();
    // Snapshots of the file and the position, to prove triggering N1 rewrites neither.
    const QByteArray params = site.read(u"Params.ini"_s);
    const QPoint where = board.pos();
    ELEMENT(QAction, N1)->trigger();
    QVERIFY(board.isVisible());
    QCOMPARE(board.pos(), where);
    QCOMPARE(site.read(u"Params.ini"_s), params);
    QVERIFY(m_shown.isEmpty());
}

// When the clock's tick hides the tile list, the slideshow's area grows to the whole band
// and the picture on screen becomes as sharp as the picture scaled to that band, not the
// copy made for the narrower area stretched.
void tst_DisplayMain::picturesSharpWhenTheTilesHide()
{
    Installation site;
    site.writeDatabase();
    site.writeParams(u"0"_s);
    // Fine detail: every third column near white, otherwise red on every fourth row and dark blue
    // elsewhere; a stretched smaller copy blurs it and differs from a sharp scaling.
    QImage picture(1920, 1080, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y,
                             x % 3 == 0   ? qRgb(250, 250, 240)
                             : y % 4 == 0 ? qRgb(200, 30, 30)
                                          : qRgb(20, 40, 90));
    QVERIFY(QDir(site.path()).mkpath(u"images"_s));
    QVERIFY(picture.save(site.file(u"images/detail.png"_s), "PNG"));
    TDisplay_mainForm board(site.path());
    board.resize(1920, 1080);
    board.show();
    // Along is "0", so the tiles start visible and the slideshow area is narrower.
    QVERIFY(ELEMENT(TileList, AdvSmoothTileList1)->isVisible());
    // Two pictures, the second read while the board was on screen.
    for (int i = 0; i < 2; ++i) {
        // Each Timer tick starts a picture change; the wait lets its transition finish before the
        // next one.
        QMetaObject::invokeMethod(ELEMENT(QTimer, Timer), "timeout");
        QTRY_VERIFY_WITH_TIMEOUT(!ELEMENT(TPicShow, PicShow)->TransitionRunning(), 5000);
    }
    // The slideshow width while the tiles still show.
    const int narrow = ELEMENT(TPicShow, PicShow)->width();
    // The tick hides the list at random, once in 40 ticks on average.
    for (int i = 0; i < 4000 && ELEMENT(TileList, AdvSmoothTileList1)->isVisible(); ++i)
        QMetaObject::invokeMethod(ELEMENT(QTimer, Timer1), "timeout");
    QVERIFY(!ELEMENT(TileList, AdvSmoothTileList1)->isVisible());
    // With the tiles hidden, the slideshow takes the board's full 1920 width.
    QCOMPARE(ELEMENT(TPicShow, PicShow)->width(), 1920);
    QVERIFY(narrow < 1920);

    const QRect area = ELEMENT(TPicShow, PicShow)->PictureArea();
    // The reference: the source picture scaled smoothly straight to the picture area's size.
    const QImage sharp =
        picture.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Mean absolute difference per colour channel between the grabbed area and the reference, from
    // 0 to 255; a size mismatch returns the maximum, 255.
    const auto difference = [&] {
        const QImage shown =
            ELEMENT(TPicShow, PicShow)->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        if (shown.size() != sharp.size())
            return 255.0;
        double sum = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb a = shown.pixel(x, y), b = sharp.pixel(x, y);
                sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                       std::abs(qBlue(a) - qBlue(b));
            }
        return sum / (3.0 * shown.width() * shown.height());
    };
    // Retried for up to five seconds, since the board may redraw the picture at the new size
    // later.
    QTRY_VERIFY2_WITH_TIMEOUT(
        difference() < 1.0, qPrintable(u"differs by %1 from the sharp picture"_s.arg(difference())),
        5000);
    // When this environment variable names a folder, a screenshot of the board is saved there.
    const QString folder = qEnvironmentVariable("ZORVANE_SCREENSHOTS");
    if (!folder.isEmpty())
        board.grab().save(folder + u"/board-tiles-hidden.png"_s);
}

int main(int argc, char *argv[])
{
    // A QApplication, not a core application, since the tests build widgets.
    QApplication app(argc, argv);
    // Closing or hiding a board does not quit, so only an explicit exit ends exec in
    // exitEndsTheEventLoop.
    QApplication::setQuitOnLastWindowClosed(false);
    // Installed before any form is built, because the header positions and size hints depend on
    // font metrics.
    Fonts::InstallSubstitutes();
    tst_DisplayMain test;
    // qExec runs every private slot in turn, with init before and cleanup after each test.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_displaymain.moc"
