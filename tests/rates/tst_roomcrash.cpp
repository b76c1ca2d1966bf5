// The rate table when the board is killed while the editor writes it: every row whole, the
// old or the new one, and the next write goes through.
#include "RoomCrashStates.h"
#include "rates/RoomRates.h"
#include "rates/RoomSchema.h"
#include "rates/RoomStore.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace Qt::Literals::StringLiterals;

// Runs the writer child 200 times and kills it after a random delay. After each kill it checks
// that the file is still a whole database, that A1 holds one of its two field sets, and that every
// added room matches the record it was built from.
class tst_RoomCrash : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void killedAtRandomInstants();

private:
    // The rows as the database gives them now; empty when the file is not a whole database.
    QString Check(int &added);
    QString m_file;
    QString m_connStr;
    // A new temporary folder is made in init for each test function, and m_file and m_connStr
    // point into it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// Turns a room into six texts, so a rate read back as a number and one read as text compare alike
// with the expected record.
QList<QString> Fields(const RoomRecord &room)
{
    return {room.Roomname,
            room.Code,
            RoomValues::Text(room.Stdprice),
            RoomValues::Text(room.Saleprice),
            RoomValues::Text(room.clubprice),
            room.Flag};
}

} // namespace

void tst_RoomCrash::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_file = m_dir->filePath(u"Database.accdb"_s);
    QFile file(m_file);
    // The empty file must exist before Open, because the store refuses a SQLite file that is
    // missing.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    m_connStr = u"Provider=SQLite;Data Source="_s + m_file;
    RoomStore store;
    QVERIFY(store.Open(m_connStr));
    QVERIFY(RoomSchema::CreateTable(store, m_connStr));
    // Seeds A1 with the first field set, which Check accepts before any change has been made.
    QVERIFY(RoomRates::Add(store, RoomCrashStates::Changed(false)));
}

// A fault found: "integrity: …", "A1: …" or "K<n>: …"; an empty text when all is whole.
QString tst_RoomCrash::Check(int &added)
{
    RoomStore store;
    if (const Status opened = store.Open(m_connStr); !opened)
        return u"open: "_s + opened.error();
    const Result<QueryRows> integrity = store.Read(u"PRAGMA integrity_check"_s);
    const QString verdict =
        integrity ? RoomValues::Text(integrity->rows.value(0).value(0)) : integrity.error();
    if (verdict != u"ok"_s)
        return u"integrity: "_s + verdict;
    const Result<QList<RoomRecord>> rooms = store.ReadListRooms();
    if (!rooms)
        return u"read: "_s + rooms.error();
    added = 0;
    int changed = 0;
    for (const RoomRecord &room : rooms.value()) {
        const QList<QString> row = Fields(room);
        if (row[1] == u"A1"_s) {
            ++changed;
            if (row != Fields(RoomCrashStates::Changed(false)) &&
                row != Fields(RoomCrashStates::Changed(true)))
                return u"A1: "_s + row.join(u',');
        } else {
            ++added;
            // The number after 'K' rebuilds the expected record: K7 must read 加床房7, K7, 70, 69,
            // 68, 2.
            if (row != Fields(RoomCrashStates::Added(row[1].mid(1).toInt())))
                return row[1] + u": "_s + row.join(u',');
        }
    }
    // Exactly one A1 row must be present; none or two both count as broken.
    return changed == 1 ? QString() : u"A1: %1 rows"_s.arg(changed);
}

void tst_RoomCrash::killedAtRandomInstants()
{
    int broken = 0;
    int journals = 0;
    int added = 0;
    constexpr int kKills = 200;
    for (int round = 0; round < kKills; ++round) {
        QProcess child;
        child.start(QStringLiteral(ROOM_SAVE_CHILD), {m_file});
        // Waits for the child's first "saved" line, so the kill falls inside the write loop and
        // not during start-up.
        QVERIFY(child.waitForReadyRead(20000));
        // A random pause under 20 ms spreads the kills over different points of the write loop.
        QThread::usleep(QRandomGenerator::global()->bounded(20000));
        child.kill();
        QVERIFY(child.waitForFinished(20000));
        // CrashExit shows that the child died from the kill and did not end on its own.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        // A leftover -journal file marks a write that was cut off; it is only counted for the
        // report.
        journals += QFile::exists(m_file + u"-journal"_s);
        // Check overwrites added each round, so after the loop it holds the number of K rooms at
        // the last round.
        const QString fault = Check(added);
        if (!fault.isEmpty()) {
            qWarning("round %d: %s", round, qPrintable(fault));
            ++broken;
        }
    }
    qInfo("killed %d writing processes: %d broken rows or files, %d left a journal that the next "
          "opening rolled back, %d rooms added in all",
          kKills, broken, journals, added);
    QCOMPARE(broken, 0);

    RoomStore store;
    QVERIFY(store.Open(m_connStr));
    // The next number after those present, so the new room matches Added(n) for its own number.
    QVERIFY(RoomRates::Add(store, RoomCrashStates::Added(added + 1)));
    QVERIFY(RoomRates::Change(store, RoomCrashStates::Changed(true)));
    int after = 0;
    QCOMPARE(Check(after), QString());
    QCOMPARE(after, added + 1);
}

QTEST_GUILESS_MAIN(tst_RoomCrash)
#include "tst_roomcrash.moc"
