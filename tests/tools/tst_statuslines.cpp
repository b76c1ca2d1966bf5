#include "tools/roomdb/StatusLines.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

using Row = BoardStatus::Row;
using Optional = std::optional<QString>;

Row Board(const QString &id, double ageSeconds, int intervalSeconds, const QString &hash)
{
    Row row;
    row.boardId = id;
    row.version = u"1.0.0"_s;
    row.reportAgeSeconds = ageSeconds;
    row.startedAt = QDateTime(QDate(2024, 5, 1), QTime(8, 0), QTimeZone::utc());
    row.rssKb = 186368;
    row.weatherAgeSeconds = 245;
    row.rooms = 5;
    row.pictures = 12;
    row.ratesHash = hash;
    row.intervalSeconds = intervalSeconds;
    return row;
}

} // namespace

class tst_StatusLines : public QObject
{
    Q_OBJECT
private slots:
    void flags_data();
    void flags();
    void ageText_data();
    void ageText();
    void shorten_data();
    void shorten();
    void linesSortedAndAligned();
    void exitStatus();
};

// SILENT after more than two of the board's own intervals; RATES DIFFER when its hash is not
// the table's, and never when the table's is unknown.
void tst_StatusLines::flags_data()
{
    QTest::addColumn<Row>("row");
    QTest::addColumn<Optional>("tableHash");
    QTest::addColumn<QString>("flags");
    const QString hash = u"0123456789ab"_s;
    QTest::newRow("fresh") << Board(u"a"_s, 10, 60, hash) << Optional(hash) << QString();
    QTest::newRow("just two intervals")
        << Board(u"a"_s, 120, 60, hash) << Optional(hash) << QString();
    QTest::newRow("past two intervals")
        << Board(u"a"_s, 120.5, 60, hash) << Optional(hash) << u"SILENT"_s;
    QTest::newRow("own short interval")
        << Board(u"a"_s, 3, 1, hash) << Optional(hash) << u"SILENT"_s;
    Row old = Board(u"a"_s, 100, 60, hash);
    old.intervalSeconds.reset();
    QTest::newRow("no interval: a minute") << old << Optional(hash) << QString();
    Row never = Board(u"a"_s, 0, 60, hash);
    never.reportAgeSeconds.reset();
    QTest::newRow("never reported") << never << Optional(hash) << u"SILENT"_s;
    QTest::newRow("rates differ") << Board(u"a"_s, 10, 60, hash) << Optional(u"ba9876543210"_s)
                                  << u"RATES DIFFER"_s;
    QTest::newRow("no hash sent") << Board(u"a"_s, 10, 60, QString()) << Optional(hash)
                                  << u"RATES DIFFER"_s;
    QTest::newRow("table unread") << Board(u"a"_s, 10, 60, hash) << Optional() << QString();
    QTest::newRow("both") << Board(u"a"_s, 999, 60, hash) << Optional(u"x"_s)
                          << u"SILENT, RATES DIFFER"_s;
}

void tst_StatusLines::flags()
{
    QFETCH(Row, row);
    QFETCH(Optional, tableHash);
    QTEST(StatusLines::FlagsText(StatusLines::FlagsOf(row, tableHash)), "flags");
}

void tst_StatusLines::ageText_data()
{
    QTest::addColumn<double>("seconds"); // negative: none
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << -1.0 << u"-"_s;
    QTest::newRow("now") << 0.4 << u"0s"_s;
    QTest::newRow("seconds") << 59.9 << u"59s"_s;
    QTest::newRow("a minute") << 60.0 << u"1m00s"_s;
    QTest::newRow("minutes") << 185.0 << u"3m05s"_s;
    QTest::newRow("hours") << 7800.0 << u"2h10m"_s;
    QTest::newRow("days") << 4 * 86400.0 + 3 * 3600.0 + 59.0 << u"4d03h"_s;
}

void tst_StatusLines::ageText()
{
    QFETCH(double, seconds);
    const std::optional<double> age = seconds < 0 ? std::nullopt : std::optional(seconds);
    QTEST(StatusLines::AgeText(age), "text");
}

// The last error keeps to one line and its column: breaks and runs of blanks become one
// blank, and a long text is cut to its width in a terminal, a Chinese character counting two.
void tst_StatusLines::shorten_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("shortened");
    QTest::newRow("fits") << u"timeout"_s << 10 << u"timeout"_s;
    QTest::newRow("line breaks") << u"could not connect\n\tto server"_s << 40
                                 << u"could not connect to server"_s;
    QTest::newRow("cut") << u"abcdefghijkl"_s << 8 << u"abcdefg…"_s;
    QTest::newRow("wide characters") << u"数据库连接中断了"_s << 9 << u"数据库连…"_s;
    QTest::newRow("wide exactly") << u"数据库"_s << 6 << u"数据库"_s;
}

void tst_StatusLines::shorten()
{
    QFETCH(QString, text);
    QFETCH(int, columns);
    const QString shortened = StatusLines::Shorten(text, columns);
    QTEST(shortened, "shortened");
    QVERIFY(StatusLines::DisplayWidth(shortened) <= columns);
}

// A header, then one line per board sorted by id whatever order the server gave; every
// column starts at the same place on every line, a Chinese error included.
void tst_StatusLines::linesSortedAndAligned()
{
    const QString hash = u"0123456789ab"_s;
    Row b = Board(u"lobby-b"_s, 400, 60, hash);
    b.lastError = u"请把电脑连接上互联网,要获取天气等数据信息.....,谢谢！"_s;
    Row c = Board(u"Bar-c:/opt/zorvane"_s, 5, 60, u"ffffffffffff"_s);
    c.rssKb.reset();
    c.weatherAgeSeconds.reset();
    const QStringList lines =
        StatusLines::Lines({b, c, Board(u"lobby-a"_s, 12, 60, hash)}, hash, QTimeZone::utc());
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines[0].startsWith(u"BOARD "_s));
    QVERIFY(lines[1].startsWith(u"Bar-c:/opt/zorvane "_s));
    QVERIFY(lines[2].startsWith(u"lobby-a "_s));
    QVERIFY(lines[3].startsWith(u"lobby-b "_s));
    QCOMPARE(lines[2].simplified(),
             u"lobby-a 1.0.0 12s 2024-05-01 08:00 182 MB 4m05s 5 12 0123456789ab - "_s.trimmed());
    QVERIFY(lines[1].contains(u" - "_s) && lines[1].endsWith(u"RATES DIFFER"_s));
    QVERIFY(lines[3].endsWith(u"SILENT"_s));
    QVERIFY(lines[3].contains(u"请把电脑连接上互联网"_s) && lines[3].contains(u"…"_s));
    // Columns line up: the rates column starts at the same terminal column everywhere.
    const auto columnOf = [](const QString &line, const QString &part) {
        return StatusLines::DisplayWidth(line.left(line.indexOf(part)));
    };
    QCOMPARE(columnOf(lines[2], hash), columnOf(lines[0], u"RATES"_s));
    QCOMPARE(columnOf(lines[1], u"ffffffffffff"_s), columnOf(lines[0], u"RATES"_s));
    QCOMPARE(columnOf(lines[3], u"SILENT"_s), columnOf(lines[0], u"FLAGS"_s));
}

// A monitoring script tells "all well" from "look at a board" by the exit status alone.
void tst_StatusLines::exitStatus()
{
    const QString hash = u"0123456789ab"_s;
    QCOMPARE(StatusLines::ExitStatus({}, hash), 0);
    QCOMPARE(StatusLines::ExitStatus({Board(u"a"_s, 1, 60, hash)}, hash), 0);
    QCOMPARE(
        StatusLines::ExitStatus({Board(u"a"_s, 1, 60, hash), Board(u"b"_s, 500, 60, hash)}, hash),
        StatusLines::kExitFlagged);
    QCOMPARE(StatusLines::ExitStatus({Board(u"a"_s, 1, 60, u"x"_s)}, hash),
             StatusLines::kExitFlagged);
    QVERIFY(StatusLines::kExitFlagged != 1 && StatusLines::kExitFlagged != 2);
}

QTEST_APPLESS_MAIN(tst_StatusLines)
#include "tst_statuslines.moc"
