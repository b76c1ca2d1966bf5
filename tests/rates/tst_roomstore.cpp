// The store against a real database: an SQLite file by default, or the PostgreSQL server
// named by ZORVANE_TEST_PG (pg-run.sh starts a throwaway one and sets it).
#include "rates/RoomRates.h"
#include "rates/RoomSchema.h"
#include "rates/RoomStore.h"

#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <memory>
#include <thread>

using namespace Qt::Literals::StringLiterals;

// Lets RoomRecord be used as a QTest data column.
Q_DECLARE_METATYPE(RoomRecord)

class tst_RoomStore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void emptyTable_bothReadsCountZero();
    void tileRead_columnsByPosition();
    void add_priceTexts_data();
    void add_priceTexts();
    void add_rejectsTextsThatAreNoNumber_data();
    void add_rejectsTextsThatAreNoNumber();
    void add_storesTextVerbatim_data();
    void add_storesTextVerbatim();
    void change_updatesEveryRowWithTheCode();
    void change_unknownCode_changesNothing();
    void delete_removesEveryRowWithTheCode();
    void nullValues_readAsEmptyAndZero();
    void rate_convertsDecimalTextOnly_data();
    void rate_convertsDecimalTextOnly();
    void failedStatement_givesDatabaseTextAndClosesQuery();
    void open_refusals_data();
    void open_refusals();
    void closedConnection_reopensBeforeStatement();
    void failedOpen_everyStatementRetriesUntilCauseRemoved();
    void concurrentWriter_waitedFor();
    void changes_seenFromOtherConnectionsAndOwnWrites();

private:
    // An empty ZORVANE_TEST_PG means every test runs on a SQLite file.
    bool OnPostgres() const { return !m_pg.isEmpty(); }
    // Creates or truncates an empty file under m_dir. qFatal ends the whole run if that fails.
    QString FreshSqliteFile(const QString &name);
    // Builds a record named 房型 plus the code, with the given listed rate, 268, 238 and index 3,
    // all as typed text.
    RoomRecord Room(const QString &code, const QString &listed = u"388"_s) const;
    // The rows of a read that must succeed.
    QueryRows Rows(const QString &statement);
    int Count(const QString &where = QString());

    // When set, it is the complete connection string for the PostgreSQL server.
    QString m_pg = qEnvironmentVariable("ZORVANE_TEST_PG");
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_file;
    QString m_connStr;
    // Recreated in init, so each test function starts with an open store on an empty Room table.
    std::unique_ptr<RoomStore> m_store;
};

QString tst_RoomStore::FreshSqliteFile(const QString &name)
{
    const QString path = m_dir->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot create %s", qPrintable(path));
    return path;
}

void tst_RoomStore::init()
{
    // The folder is made even on PostgreSQL, because open_refusals and the retry test work with
    // files inside it.
    m_dir = std::make_unique<QTemporaryDir>();
    m_store = std::make_unique<RoomStore>();
    m_file = OnPostgres() ? QString() : FreshSqliteFile(u"Database.accdb"_s);
    m_connStr = OnPostgres() ? m_pg : u"Provider=SQLite;Data Source="_s + m_file;
    QVERIFY(m_store->Open(m_connStr));
    // The server keeps its table between test functions, so it is dropped before being created
    // again. A new SQLite file is already empty.
    if (OnPostgres())
        QVERIFY(m_store->Execute({u"Drop Table If Exists Room"_s}, {}));
    QVERIFY(RoomSchema::CreateTable(*m_store, m_connStr));
}

void tst_RoomStore::cleanup()
{
    // The store is released before the folder that holds its database file.
    m_store.reset();
    m_dir.reset();
}

RoomRecord tst_RoomStore::Room(const QString &code, const QString &listed) const
{
    return {u"房型"_s + code, code, listed, u"268"_s, u"238"_s, u"3"_s};
}

QueryRows tst_RoomStore::Rows(const QString &statement)
{
    Result<QueryRows> read = m_store->Read(statement);
    // QVERIFY returns from the function and cannot be used where a QueryRows must be returned, so
    // a failed read aborts the run instead.
    if (!read)
        qFatal("the read failed: %s", qPrintable(read.error()));
    return std::move(read).value();
}

int tst_RoomStore::Count(const QString &where)
{
    // where is appended as text: "Where Code='DJ'" gives "Select Code From Room Where Code='DJ'".
    return int(Rows(u"Select Code From Room "_s + where).rows.size());
}

namespace {

double Rate(const QVariant &value)
{
    const Result<double> rate = RoomValues::Rate(value);
    // -1 marks a value that does not convert, so a comparison with an expected rate then fails in
    // plain sight.
    return rate ? rate.value() : -1;
}

} // namespace

// A read fetches its whole result: its row count is exact from the start.
void tst_RoomStore::emptyTable_bothReadsCountZero()
{
    // Each statement is run raw here, and through the typed reads below.
    for (const QString &statement : {RoomStatements::TileRead, RoomStatements::ListRead})
        QCOMPARE(Rows(statement).rows.size(), 0);
    QVERIFY(m_store->ReadTileRooms()->isEmpty());
    QVERIFY(m_store->ReadListRooms()->isEmpty());
}

// The tiles read by position: ID first, then the columns in table order.
void tst_RoomStore::tileRead_columnsByPosition()
{
    QVERIFY(RoomSchema::AddSampleRooms(*m_store));
    const QueryRows rows = Rows(RoomStatements::TileRead);
    QCOMPARE(rows.rows.size(), RoomSchema::SampleRooms().size());
    // Seven columns: the ID, then the six record fields.
    QCOMPARE(rows.columns.size(), 7);
    for (const QList<QVariant> &row : rows.rows)
        QVERIFY(Rate(row[0]) > 0);
    const Result<QList<RoomRecord>> rooms = m_store->ReadTileRooms();
    QVERIFY(rooms);
    QSet<QString> codes;
    for (const RoomRecord &room : rooms.value()) {
        codes << room.Code;
        if (room.Code == u"TF"_s) {
            QCOMPARE(room.Roomname, u"行政套房"_s);
            QCOMPARE(Rate(room.Stdprice), 988.0);
            QCOMPARE(Rate(room.clubprice), 698.5);
            QCOMPARE(room.Flag, u"4"_s);
        }
    }
    QCOMPARE(codes, (QSet<QString>{u"BJ"_s, u"DJ"_s, u"HDJ"_s, u"TF"_s, u"QZ"_s}));
}

// The database converts the typed text; the list shows the stored number as text.
void tst_RoomStore::add_priceTexts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shown");
    // "0.00" is stored as 0 and listed as "0": the list shows the stored number, not the typed
    // text.
    QTest::newRow("0.00") << u"0.00"_s << 0.0 << u"0"_s;
    QTest::newRow("whole") << u"388"_s << 388.0 << u"388"_s;
    QTest::newRow("decimals") << u"268.50"_s << 268.5 << u"268.5"_s;
    QTest::newRow("negative") << u"-5"_s << -5.0 << u"-5"_s;
}

void tst_RoomStore::add_priceTexts()
{
    QFETCH(QString, typed);
    QVERIFY(RoomRates::Add(*m_store, Room(u"SW"_s, typed)));
    const Result<QList<RoomRecord>> rooms = m_store->ReadListRooms();
    QCOMPARE(rooms->size(), 1);
    QTEST(Rate(rooms->at(0).Stdprice), "stored");
    QTEST(RoomValues::Text(rooms->at(0).Stdprice), "shown");
    // The index comes back as the text it was given.
    QCOMPARE(rooms->at(0).Flag, u"3"_s);
}

void tst_RoomStore::add_rejectsTextsThatAreNoNumber_data()
{
    QTest::addColumn<RoomRecord>("entry");
    RoomRecord entry = Room(u"SW"_s);
    // Each row spoils one field of an otherwise valid record: letters, blanks only, a fractional
    // index, or an index written as a Chinese numeral.
    entry.Stdprice = u"abc"_s;
    QTest::newRow("listed abc") << entry;
    entry = Room(u"SW"_s);
    entry.clubprice = u"  "_s;
    QTest::newRow("member blanks") << entry;
    entry = Room(u"SW"_s);
    entry.Flag = u"1.5"_s;
    QTest::newRow("index 1.5") << entry;
    entry = Room(u"SW"_s);
    entry.Flag = u"五"_s;
    QTest::newRow("index 五") << entry;
}

void tst_RoomStore::add_rejectsTextsThatAreNoNumber()
{
    QFETCH(RoomRecord, entry);
    const Status added = RoomRates::Add(*m_store, entry);
    QVERIFY2(!added, "the add was accepted");
    QVERIFY(!added.error().isEmpty());
    // A refused add leaves the table empty.
    QCOMPARE(Count(), 0);
}

// Parameters travel as bound values, never as statement text.
void tst_RoomStore::add_storesTextVerbatim_data()
{
    QTest::addColumn<QString>("text");
    // Each text would alter a statement built by pasting text together. The leading and trailing
    // blanks in the last row must survive untrimmed.
    QTest::newRow("drop table") << u"x'); DROP TABLE Room;--"_s;
    QTest::newRow("quotes and backslash") << u"a\\'b\"c\\"_s;
    QTest::newRow("parameter marker") << u":Code"_s;
    QTest::newRow("chinese and blanks") << u"  豪华 套房 "_s;
}

void tst_RoomStore::add_storesTextVerbatim()
{
    QFETCH(QString, text);
    RoomRecord entry = Room(text);
    entry.Roomname = text;
    QVERIFY(RoomRates::Add(*m_store, entry));
    Result<QList<RoomRecord>> rooms = m_store->ReadListRooms();
    QCOMPARE(rooms->size(), 1);
    QCOMPARE(rooms->at(0).Roomname, text);
    QCOMPARE(rooms->at(0).Code, text);

    // The change finds the row by the same unusual code, so binding also holds in the Where part.
    entry.Stdprice = u"500"_s;
    QVERIFY(RoomRates::Change(*m_store, entry));
    rooms = m_store->ReadListRooms();
    QCOMPARE(RoomValues::Text(rooms->at(0).Stdprice), u"500"_s);
}

// The code is the key of a change, and the table may hold it more than once.
void tst_RoomStore::change_updatesEveryRowWithTheCode()
{
    QVERIFY(RoomRates::Add(*m_store, Room(u"SW"_s)));
    QVERIFY(RoomRates::Add(*m_store, Room(u"SW"_s)));
    QVERIFY(RoomRates::Add(*m_store, Room(u"DJ"_s)));
    QVERIFY(
        RoomRates::Change(*m_store, {u"新名"_s, u"SW"_s, u"401"_s, u"301"_s, u"201"_s, u"5"_s}));

    const QueryRows sw =
        Rows(u"Select Roomname,Stdprice,Saleprice,clubprice,Flag From Room Where Code='SW'"_s);
    QCOMPARE(sw.rows.size(), 2);
    for (const QList<QVariant> &row : sw.rows) {
        QCOMPARE(RoomValues::Text(row[0]), u"新名"_s);
        QCOMPARE(Rate(row[1]), 401.0);
        QCOMPARE(Rate(row[2]), 301.0);
        QCOMPARE(Rate(row[3]), 201.0);
        QCOMPARE(RoomValues::Text(row[4]), u"5"_s);
    }
    const QueryRows dj = Rows(u"Select Roomname,Stdprice From Room Where Code='DJ'"_s);
    // DJ keeps the name and rate it was added with.
    QCOMPARE(RoomValues::Text(dj.rows[0][0]), u"房型DJ"_s);
    QCOMPARE(Rate(dj.rows[0][1]), 388.0);
}

void tst_RoomStore::change_unknownCode_changesNothing()
{
    QVERIFY(RoomRates::Add(*m_store, Room(u"SW"_s)));
    // A change that matches no row still reports success.
    QVERIFY(RoomRates::Change(*m_store, {u"x"_s, u"NONE"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s}));
    const Result<QList<RoomRecord>> rooms = m_store->ReadListRooms();
    QCOMPARE(rooms->size(), 1);
    QCOMPARE(rooms->at(0).Roomname, u"房型SW"_s);
    QCOMPARE(RoomValues::Text(rooms->at(0).Stdprice), u"388"_s);
}

void tst_RoomStore::delete_removesEveryRowWithTheCode()
{
    QVERIFY(RoomRates::Add(*m_store, Room(u"SW"_s)));
    QVERIFY(RoomRates::Add(*m_store, Room(u"SW"_s)));
    QVERIFY(RoomRates::Add(*m_store, Room(u"DJ"_s)));
    QVERIFY(RoomRates::Delete(*m_store, u"SW"_s));
    QCOMPARE(Count(), 1);
    QCOMPARE(Count(u"Where Code='DJ'"_s), 1);
    // Deleting an unknown code succeeds and removes nothing.
    QVERIFY(RoomRates::Delete(*m_store, u"NONE"_s));
    QCOMPARE(Count(), 1);
}

// A row written by another program may leave columns empty.
void tst_RoomStore::nullValues_readAsEmptyAndZero()
{
    // Only Code is given, so every other column stays NULL.
    QVERIFY(m_store->Execute({u"Insert into Room (Code) values(:Code)"_s}, {{u"Code"_s, u"NL"_s}}));
    const Result<QList<RoomRecord>> rooms = m_store->ReadTileRooms();
    QCOMPARE(rooms->size(), 1);
    const RoomRecord &room = rooms->at(0);
    QCOMPARE(room.Roomname, QString());
    // A NULL rate reads as empty text, but converts to the number 0.
    QCOMPARE(RoomValues::Text(room.Stdprice), QString());
    QCOMPARE(Rate(room.Stdprice), 0.0);
    QCOMPARE(room.Flag, QString());
    QCOMPARE(m_store->ReadListRooms()->at(0).Roomname, QString());
}

void tst_RoomStore::rate_convertsDecimalTextOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<double>("number");
    QTest::newRow("decimal") << u"12.5"_s << true << 12.5;
    QTest::newRow("whole") << u"7"_s << true << 7.0;
    // Letters and a comma decimal do not convert; number is then not checked.
    QTest::newRow("letters") << u"abc"_s << false << 0.0;
    QTest::newRow("comma decimal") << u"12,5"_s << false << 0.0;
}

// A text column read as a rate, as the tiles read one.
void tst_RoomStore::rate_convertsDecimalTextOnly()
{
    QFETCH(QString, text);
    QFETCH(bool, converts);
    RoomRecord entry = Room(u"SW"_s);
    entry.Roomname = text;
    QVERIFY(RoomRates::Add(*m_store, entry));
    // Column 1 of the tile read is Roomname, a text column, read here as a rate.
    const Result<double> rate = RoomValues::Rate(Rows(RoomStatements::TileRead).rows[0][1]);
    QCOMPARE(rate.ok(), converts);
    if (converts)
        QTEST(rate.value(), "number");
}

// The error box shows the database's own words, and the connection stays usable.
void tst_RoomStore::failedStatement_givesDatabaseTextAndClosesQuery()
{
    QVERIFY(RoomRates::Add(*m_store, Room(u"SW"_s)));
    const Result<QueryRows> read = m_store->Read(u"Select * From NoSuchTable "_s);
    QVERIFY2(!read, "the read succeeded");
    // Compared without regard to case, since each database engine writes names in its own case.
    QVERIFY2(read.error().contains(u"nosuchtable"_s, Qt::CaseInsensitive),
             qPrintable(read.error()));
    // A failed statement leaves the store open.
    QVERIFY(m_store->IsOpen());
    const Status update = m_store->Execute({u"Update Room Set NoColumn=:x"_s}, {{u"x"_s, u"1"_s}});
    QVERIFY2(!update, "the update succeeded");
    QVERIFY2(update.error().contains(u"nocolumn"_s, Qt::CaseInsensitive),
             qPrintable(update.error()));
    // The failed update did not touch the row added before it.
    QCOMPARE(Count(), 1);
}

void tst_RoomStore::open_refusals_data()
{
    QTest::addColumn<QString>("connStr");
    QTest::addColumn<QString>("mentions");
    QTest::newRow("empty") << QString() << u"为空"_s;
    QTest::newRow("unknown provider") << u"Provider=Foo;Data Source=x"_s << u"Foo"_s;
    // open_refusals replaces %1 with the temporary folder, giving an absolute path to a file that
    // does not exist.
    QTest::newRow("missing file") << u"Provider=SQLite;Data Source=%1/nothing.accdb"_s
                                  << u"nothing.accdb"_s;
    QTest::newRow("access engine") << u"Provider=Microsoft.ACE.OLEDB.12.0;Data Source=%1/x.accdb"_s
                                   << u"Microsoft.ACE.OLEDB.12.0"_s;
    // The error must name the host it could not reach.
    QTest::newRow("no server") << u"Provider=PostgreSQL;Host=127.0.0.1;Port=1;Database=x"_s
                               << u"127.0.0.1"_s;
}

// A failed open gives a text that names the cause, and creates no file.
void tst_RoomStore::open_refusals()
{
    QFETCH(QString, connStr);
    QFETCH(QString, mentions);
    connStr.replace(u"%1"_s, m_dir->path());
    RoomStore store;
    const Status opened = store.Open(connStr);
    QVERIFY2(!opened, "the open succeeded");
    QVERIFY2(opened.error().contains(mentions), qPrintable(opened.error()));
    QVERIFY(!store.IsOpen());
    // Opening a missing SQLite file must not create it.
    QVERIFY(!QFile::exists(m_dir->filePath(u"nothing.accdb"_s)));
}

void tst_RoomStore::closedConnection_reopensBeforeStatement()
{
    QVERIFY(RoomRates::Add(*m_store, Room(u"SW"_s)));
    m_store->Close();
    QVERIFY(!m_store->IsOpen());
    // The read after Close reopens with the string from the last Open, then the store reports
    // itself open again.
    QCOMPARE(m_store->ReadListRooms()->size(), 1);
    QVERIFY(m_store->IsOpen());
    m_store->Close();
    // A write also reopens a closed store.
    QVERIFY(RoomRates::Add(*m_store, Room(u"DJ"_s)));
    QCOMPARE(Count(), 2);
}

// Without Params.ini the string is empty: each statement repeats the open and its error.
// Once the cause is gone (here: the file named by the string appears), statements work.
void tst_RoomStore::failedOpen_everyStatementRetriesUntilCauseRemoved()
{
    RoomStore store;
    // The empty string is refused, and its error text is kept to compare with the later ones.
    const QString firstError = store.Open(QString()).error();
    QVERIFY(!firstError.isEmpty());
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Result<QList<RoomRecord>> read = store.ReadListRooms();
        QVERIFY2(!read, "the read succeeded");
        // Each statement repeats the open and returns the same error text.
        QCOMPARE(read.error(), firstError);
    }

    if (OnPostgres())
        return; // the rest needs a file that can appear
    const QString later = m_dir->filePath(u"Later.accdb"_s);
    const QString connStr = u"Provider=SQLite;Data Source="_s + later;
    // This Open also fails, yet the store keeps the new string: the later Add retries with it and
    // needs no further Open.
    QVERIFY(!store.Open(connStr));
    QVERIFY(!RoomRates::Add(store, Room(u"SW"_s)));
    QVERIFY(!QFile::exists(later));
    {
        // A second store creates the file and its table. Its scope ends before the first store
        // retries.
        RoomStore installer;
        FreshSqliteFile(u"Later.accdb"_s);
        QVERIFY(installer.Open(connStr));
        QVERIFY(RoomSchema::CreateTable(installer, connStr));
    }
    // The same store now succeeds, because its retry finds the file.
    QVERIFY(RoomRates::Add(store, Room(u"SW"_s)));
    QCOMPARE(store.ReadListRooms()->size(), 1);
}

// Another program holding the write lock for a moment makes the board wait, not fail.
void tst_RoomStore::concurrentWriter_waitedFor()
{
    if (OnPostgres())
        QSKIP("the server queues writers itself");
    std::atomic<bool> locked = false;
    std::thread other([&] {
        {
            // A separately named connection, created, used and removed inside its own thread.
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"other"_s);
            db.setDatabaseName(m_file);
            if (db.open()) {
                QSqlQuery query(db);
                // BEGIN IMMEDIATE takes SQLite's write lock at once, and the transaction holds it
                // for 800 ms.
                query.exec(u"BEGIN IMMEDIATE"_s);
                query.exec(u"Insert into Room (Code) values('OT')"_s);
                locked = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(800));
                query.exec(u"COMMIT"_s);
            }
            // Set again outside the if, so the main thread stops waiting even when the open
            // failed.
            locked = true;
            db.close();
        }
        // removeDatabase runs after the scope of db and query has closed, so no handle to the
        // connection is still alive.
        QSqlDatabase::removeDatabase(u"other"_s);
    });
    while (!locked)
        std::this_thread::yield();
    // This add runs while the other thread holds the lock, and it must wait rather than fail.
    QVERIFY(RoomRates::Add(*m_store, Room(u"SW"_s)));
    other.join();
    // Two rows: OT from the other thread and SW.
    QCOMPARE(Count(), 2);
}

// What a live board follows: another connection's write changes SQLite's data version (the
// connection's own writes do not, so they are signalled after each statement) or brings
// PostgreSQL's change notice, which the group script's trigger sends.
void tst_RoomStore::changes_seenFromOtherConnectionsAndOwnWrites()
{
    RoomStore other;
    QVERIFY(other.Open(m_connStr));
    QSignalSpy notices(m_store.get(), &RoomStore::roomsChanged);
    QSignalSpy executed(m_store.get(), &RoomStore::executed);
    if (OnPostgres()) {
        QCOMPARE(m_store->DriverName(), u"QPSQL"_s);
        // Listening starts only when ListenForRoomChanges is called.
        QVERIFY(!m_store->IsListening());
        QVERIFY(m_store->ListenForRoomChanges());
        QVERIFY(m_store->IsListening());
        QCOMPARE(m_store->SendsRoomChanges().value(), true);
        QVERIFY(RoomRates::Add(other, Room(u"PG"_s)));
        QVERIFY(notices.wait(5000));
        // On PostgreSQL DataVersion returns no value.
        QVERIFY(!m_store->DataVersion());
    } else {
        QCOMPARE(m_store->DriverName(), u"QSQLITE"_s);
        // On SQLite there is nothing to listen to, so ListenForRoomChanges fails.
        QVERIFY(!m_store->ListenForRoomChanges());
        const qint64 before = m_store->DataVersion().value();
        QVERIFY(RoomRates::Add(*m_store, Room(u"OW"_s)));
        // The store's own write leaves its data version unchanged.
        QCOMPARE(m_store->DataVersion().value(), before);
        QVERIFY(RoomRates::Add(other, Room(u"SQ"_s)));
        QVERIFY(m_store->DataVersion().value() != before);
        // SQLite never emits roomsChanged here; changes are only seen through the data version.
        QCOMPARE(notices.size(), 0);
    }
    // executed counts the successful writes made through this store. On SQLite that is OW; on
    // PostgreSQL this store has not written yet, since PG was added through other.
    QCOMPARE(executed.size(), OnPostgres() ? 0 : 1);
    QVERIFY(m_store->Execute(RoomStatements::Delete, {{u"Code"_s, u"SQ"_s}}));
    // The delete is counted on both databases.
    QCOMPARE(executed.size(), OnPostgres() ? 1 : 2);
    // A failed statement is no write.
    QVERIFY(!m_store->Execute({u"Update NoSuchTable Set x = 1"_s}, {}));
    QCOMPARE(executed.size(), OnPostgres() ? 1 : 2);
}

QTEST_GUILESS_MAIN(tst_RoomStore)
#include "tst_roomstore.moc"
