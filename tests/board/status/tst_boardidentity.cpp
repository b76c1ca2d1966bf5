/*
 * Checks how a board names itself, how its resident memory is read from /proc-style status text,
 * and which connection strings let it send reports. Each case is table-driven through QTest data
 * rows.
 */
#include "board/status/BoardIdentity.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class tst_BoardIdentity : public QObject
{
    Q_OBJECT
private slots:
    void boardId_data();
    void boardId();
    void vmRss_data();
    void vmRss();
    void serverTakesReports_data();
    void serverTakesReports();
};

// [Board] Name names the board; without it the host and the folder tell apart two boards
// of one PC, as well as boards of different PCs in the same folder.
void tst_BoardIdentity::boardId_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("id");
    QTest::newRow("named") << u"Lobby Chengdu"_s << u"pc1"_s << u"/opt/zorvane"_s
                           << u"Lobby Chengdu"_s;
    // Surrounding whitespace is trimmed from the name, including for non-Latin names.
    QTest::newRow("name trimmed") << u"  大堂 "_s << u"pc1"_s << u"/opt/zorvane"_s << u"大堂"_s;
    QTest::newRow("no name") << QString() << u"lobby-pc"_s << u"/opt/zorvane"_s
                             << u"lobby-pc:/opt/zorvane"_s;
    // A name of only spaces counts as no name.
    QTest::newRow("blank name") << u"   "_s << u"lobby-pc"_s << u"/srv/b2"_s
                                << u"lobby-pc:/srv/b2"_s;
    // An empty host falls back to "localhost".
    QTest::newRow("no host") << QString() << QString() << u"/opt/zorvane"_s
                             << u"localhost:/opt/zorvane"_s;
}

void tst_BoardIdentity::boardId()
{
    QFETCH(QString, name);
    QFETCH(QString, host);
    QFETCH(QString, folder);
    QTEST(BoardIdentity::BoardId(name, host, folder), "id");
}

void tst_BoardIdentity::vmRss_data()
{
    QTest::addColumn<QByteArray>("status");
    // The value -1 matches value_or(-1) in vmRss, standing for no result.
    QTest::addColumn<qint64>("kb"); // -1: none
    QTest::newRow("proc") << QByteArray(
                                 "Name:\tzorvane\nVmPeak:\t  300000 kB\nVmRSS:\t  183204 kB\n"
                                 "RssAnon:\t   90000 kB\n")
                          << qint64(183204);
    // The last line is parsed even without a newline after it.
    QTest::newRow("last line, no newline")
        << QByteArray("VmHWM:\t 1 kB\nVmRSS:\t 77 kB") << qint64(77);
    QTest::newRow("kernel thread, none")
        << QByteArray("Name:\tkthreadd\nState:\tS\n") << qint64(-1);
    QTest::newRow("not a number") << QByteArray("VmRSS:\t many kB\n") << qint64(-1);
    // Only a kB unit is accepted.
    QTest::newRow("other unit") << QByteArray("VmRSS:\t 12 MB\n") << qint64(-1);
    QTest::newRow("empty") << QByteArray() << qint64(-1);
}

void tst_BoardIdentity::vmRss()
{
    QFETCH(QByteArray, status);
    QFETCH(qint64, kb);
    QCOMPARE(BoardIdentity::VmRssKb(status).value_or(-1), kb);
}

void tst_BoardIdentity::serverTakesReports_data()
{
    QTest::addColumn<QString>("connStr");
    QTest::addColumn<bool>("takes");
    QTest::newRow("postgresql")
        << u"Provider=PostgreSQL;Host=db;Database=rates;Workstation ID=/opt/z"_s << true;
    QTest::newRow("sqlite") << u"Provider=SQLite;Data Source=/opt/z/Database.accdb"_s << false;
    QTest::newRow("access") << u"Provider=Microsoft.ACE.OLEDB.12.0;Data Source=D:\\b.accdb"_s
                            << false;
    QTest::newRow("no Params.ini") << QString() << false;
    QTest::newRow("postgresql without database") << u"Provider=PostgreSQL;Host=db"_s << false;
}

void tst_BoardIdentity::serverTakesReports()
{
    QFETCH(QString, connStr);
    QTEST(BoardIdentity::ServerTakesReports(connStr), "takes");
}

// The test runs without any application object.
QTEST_APPLESS_MAIN(tst_BoardIdentity)
#include "tst_boardidentity.moc"
