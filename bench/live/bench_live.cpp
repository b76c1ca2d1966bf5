// Prints how long a rate change takes to reach the screen of live boards ([Board] Live=1):
// from the commit of a change to the paint of each board's tile list showing it, p50 and
// p95 over the changes, on an SQLite file (or on the server named by ZORVANE_TEST_PG), with
// the given number of boards in this process on the offscreen platform. Also the cost of
// what a live board does while nothing changes. It prints figures and never fails.
//   bench_live [boards, default 1] [changes, default 100]
#include "board/Display_main.h"
#include "platform/FileStamp.h"
#include "config/Settings.h"
#include "controls/tiles/TileList.h"
#include "platform/Errors.h"
#include "platform/Fonts.h"
#include "platform/Messages.h"
#include "platform/Monitors.h"
#include "rates/RoomSchema.h"
#include "rates/RoomStore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The moment a board's tile list has painted the awaited rate.
struct PaintClock : QObject
{
    explicit PaintClock(TileList *list) : list(list) { list->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || awaited.isEmpty() || paintedAtNs >= 0)
            return false;
        // Painted first, then timed: the figure includes the paint.
        static_cast<QObject *>(list)->event(event);
        for (int i = 0; i < list->tileCount(); ++i) {
            if (list->tile(i).content.contains(awaited))
                paintedAtNs = clock->nsecsElapsed();
        }
        return true;
    }
    TileList *list;
    const QElapsedTimer *clock = nullptr;
    QString awaited;
    qint64 paintedAtNs = -1;
};

double Percentile(QList<double> values, double share)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype at =
        std::clamp<qsizetype>(qsizetype(share * values.size() + 0.5) - 1, 0, values.size() - 1);
    return values[at];
}

void WriteParams(const QString &folder, const QString &pg)
{
    const QString constr =
        pg.isEmpty() ? u"Provider=SQLite;Data Source="_s : pg + u";Workstation ID="_s;
    const QString text = u"[City]\nCode=101270101\n[connection]\nconstr="_s + constr +
                         u"\nbasepath="_s + (pg.isEmpty() ? u"/Database.accdb"_s : QString()) +
                         u"\n[PicAlong]\nAlong=2\n[MoveShow]\nMsg=欢迎光临\n[Board]\nLive=1\n"_s;
    QFile file(Settings::ParamsPath(folder));
    file.open(QIODevice::WriteOnly);
    file.write(text.toUtf8());
}

// The cost of one look of each idle watch, in microseconds.
template <typename F> double Micros(int repeats, F &&look)
{
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < repeats; ++i)
        look();
    return clock.nsecsElapsed() / 1e3 / repeats;
}

void PrintIdleCost(RoomStore &store, bool sqlite, const QString &folder)
{
    const double room = sqlite
                            ? Micros(2000, [&] { (void)store.DataVersion(); })
                            : Micros(2000, [&] { (void)(store.IsOpen() && store.IsListening()); });
    const double params = Micros(2000, [&] { (void)FileStamp::Of(Settings::ParamsPath(folder)); });
    // Two looks at the database and one at Params.ini a second.
    const double perSecond = 2 * room + params;
    std::printf("idle watching: %s %.1f µs a look (2 a second), Params.ini stamp %.1f µs (1 a "
                "second): %.0f µs of CPU a second, %.4f %% of a core\n",
                sqlite ? "PRAGMA data_version" : "connection check", room, params, perSecond,
                perSecond / 1e4);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    Fonts::InstallSubstitutes();
    const int boardCount = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 1;
    const int changes = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 100;
    const QString pg = qEnvironmentVariable("ZORVANE_TEST_PG");
    int boxes = 0;
    Messages::SetPresenterForTesting([&](const Messages::Shown &) { return ++boxes, true; });
    Monitors::SetSourceForTesting([] { return QList<QRect>{QRect(0, 0, 1920, 1080)}; });

    QTemporaryDir site;
    const QString file = site.filePath(u"Database.accdb"_s);
    QFile(file).open(QIODevice::WriteOnly);
    const QString connStr = pg.isEmpty() ? u"Provider=SQLite;Data Source="_s + file : pg;
    RoomStore office;
    try {
        OrThrow(office.Open(connStr));
        if (!pg.isEmpty())
            OrThrow(office.Execute({u"Drop Table If Exists Room"_s}, {}));
        OrThrow(RoomSchema::CreateTable(office, connStr));
        OrThrow(RoomSchema::AddSampleRooms(office));
        // Four rooms fill the grid's first page, where the changed tile is seen.
        OrThrow(office.Execute(RoomStatements::Delete, {{u"Code"_s, u"QZ"_s}}));
    } catch (const BoardError &error) {
        std::printf("bench_live: %s\n", qPrintable(error.text()));
        return 0;
    }
    // One picture: the slideshow runs as on a hotel's board, and warns of no empty folder.
    QDir(site.path()).mkpath(u"images"_s);
    QImage picture(1280, 720, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    picture.save(site.filePath(u"images/lobby.jpg"_s), "JPEG");
    WriteParams(site.path(), pg);

    QElapsedTimer clock;
    clock.start();
    std::vector<std::unique_ptr<TDisplay_mainForm>> boards;
    std::vector<std::unique_ptr<PaintClock>> clocks;
    for (int i = 0; i < boardCount; ++i) {
        boards.push_back(std::make_unique<TDisplay_mainForm>(site.path()));
        boards.back()->resize(1920, 1080);
        boards.back()->show();
        clocks.push_back(std::make_unique<PaintClock>(
            boards.back()->findChild<TileList *>(u"AdvSmoothTileList1"_s)));
        clocks.back()->clock = &clock;
    }
    {
        QEventLoop settle;
        QTimer::singleShot(1500, &settle, &QEventLoop::quit);
        settle.exec();
    }

    QList<double> each;    // every board's time
    QList<double> slowest; // the last board's time, per change
    int missed = 0;
    for (int n = 0; n < changes; ++n) {
        const QString sale = QString::number(2000 + n);
        for (auto &paint : clocks) {
            paint->awaited = u"￥"_s + sale + u".00"_s;
            paint->paintedAtNs = -1;
        }
        OrThrow(office.Execute(RoomStatements::Change, {{u"Roomname"_s, u"标准间"_s},
                                                        {u"Std"_s, u"388"_s},
                                                        {u"sale"_s, sale},
                                                        {u"club"_s, u"238"_s},
                                                        {u"Flag"_s, u"4"_s},
                                                        {u"Code"_s, u"BJ"_s}}));
        const qint64 committedNs = clock.nsecsElapsed();
        QEventLoop wait;
        QTimer check;
        check.callOnTimeout([&] {
            const bool all = std::all_of(clocks.cbegin(), clocks.cend(),
                                         [](const auto &c) { return c->paintedAtNs >= 0; });
            if (all || clock.nsecsElapsed() - committedNs > 10'000'000'000LL)
                wait.quit();
        });
        check.start(1);
        wait.exec();
        double last = 0;
        for (const auto &paint : clocks) {
            if (paint->paintedAtNs < 0) {
                ++missed;
                continue;
            }
            const double ms = (paint->paintedAtNs - committedNs) / 1e6;
            each << ms;
            last = std::max(last, ms);
        }
        slowest << last;
        // Changes come at no fixed phase of the boards' half-second look.
        QEventLoop pause;
        QTimer::singleShot(100 + QRandomGenerator::global()->bounded(400), &pause,
                           &QEventLoop::quit);
        pause.exec();
    }
    std::printf("%s, %d board%s, %d changes: commit to repainted tile p50 %.0f ms, p95 %.0f ms, "
                "max %.0f ms; until the last board: p50 %.0f ms, p95 %.0f ms; missed %d, "
                "boxes %d\n",
                pg.isEmpty() ? "SQLite" : "PostgreSQL", boardCount, boardCount == 1 ? "" : "s",
                changes, Percentile(each, 0.5), Percentile(each, 0.95), Percentile(each, 1.0),
                Percentile(slowest, 0.5), Percentile(slowest, 0.95), missed, boxes);
    PrintIdleCost(*boards.front()->findChild<RoomStore *>(u"ADOConnection1"_s), pg.isEmpty(),
                  site.path());
    boards.clear();
    Messages::SetPresenterForTesting({});
    Monitors::SetSourceForTesting({});
    return 0;
}
