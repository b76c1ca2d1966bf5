/*
 * Checks the tiles' pure text helpers without a QApplication: TileColumnCount for two rows of
 * tiles, FormatRoomPrice with a given locale or the system one, the markup BuildRoomTileText
 * assembles from a RoomRecord, the partial markup and error RoomTileText returns when a rate
 * cannot be read, and TileListVisible for the PicAlong value. Most cases are data driven, one row
 * for each input with its expected output.
 */
#include "board/tiles/TileText.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class tst_TileText : public QObject
{
    Q_OBJECT
private slots:
    void columnCount_data();
    void columnCount();
    void formatRoomPrice_data();
    void formatRoomPrice();
    void formatRoomPriceOfTheSystem();
    void tileTextOfTheExampleRecord();
    void fieldsGoInUnescaped();
    void prefixStopsBeforeTheFailingRate();
    void listVisibility_data();
    void listVisibility();
};

// Two rows: half the records rounded with halves to the even neighbour, never below one.
void tst_TileText::columnCount_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("columns");
    // Indexed by the record count: 1 gives 0.5, rounded to the even 0 and raised to 1; 3 gives
    // 1.5, rounded to 2; 5 gives 2.5, rounded to the even 2.
    const int expected[] = {1, 1, 1, 2, 2, 2, 3, 4, 4, 4, 5, 6, 6, 6};
    for (int records = 0; records <= 13; ++records)
        QTest::addRow("%d records", records) << records << expected[records];
    QTest::newRow("2.5 to even 2") << 5 << 2;
    QTest::newRow("4.5 to even 4") << 9 << 4;
    QTest::newRow("3.5 to even 4") << 7 << 4;
    // A negative count still gives the floor of one column.
    QTest::newRow("negative") << -7 << 1;
    // INT_MAX halves to 1073741823.5, which rounds to the even 1073741824, that is 1 << 30, so the
    // count must not overflow.
    QTest::newRow("largest") << std::numeric_limits<int>::max() << (1 << 30);
}

void tst_TileText::columnCount()
{
    QFETCH(int, records);
    QFETCH(int, columns);
    QCOMPARE(Tiles::TileColumnCount(records), columns);
}

// "%6.2f" with the blanks stripped, and the decimal separator of the locale.
void tst_TileText::formatRoomPrice_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    const QLocale c = QLocale::c();
    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::newRow("whole") << 268.0 << c << u"268.00"_s;
    QTest::newRow("one decimal") << 99.5 << c << u"99.50"_s;
    QTest::newRow("zero, no padding left") << 0.0 << c << u"0.00"_s;
    QTest::newRow("no thousands separator") << 1234567.891 << c << u"1234567.89"_s;
    QTest::newRow("negative") << -5.0 << c << u"-5.00"_s;
    // 698.456 rounds up to 698.46, not truncated to 698.45.
    QTest::newRow("rounds to two decimals") << 698.456 << c << u"698.46"_s;
    QTest::newRow("Chinese") << 268.0 << QLocale(QLocale::Chinese, QLocale::China) << u"268.00"_s;
    QTest::newRow("German comma") << 99.5 << german << u"99,50"_s;
    // The German locale has a grouping character, yet none is added.
    QTest::newRow("German, no thousands separator") << 1234567.891 << german << u"1234567,89"_s;
    QTest::newRow("French comma") << 0.0 << QLocale(QLocale::French, QLocale::France) << u"0,00"_s;
}

void tst_TileText::formatRoomPrice()
{
    QFETCH(double, rate);
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QCOMPARE(Tiles::FormatRoomPrice(rate, locale), text);
}

// The tiles take the separator of the system's own settings (run once more under a German
// LC_NUMERIC, where it is a comma).
void tst_TileText::formatRoomPriceOfTheSystem()
{
    // Without a locale argument the system locale is used, so the first check passes under any
    // locale; the second runs only under a de_DE LC_NUMERIC.
    const QString point = QLocale::system().decimalPoint();
    QCOMPARE(Tiles::FormatRoomPrice(268), u"268"_s + point + u"00"_s);
    if (qgetenv("LC_NUMERIC").startsWith("de_DE"))
        QCOMPARE(Tiles::FormatRoomPrice(268), u"268,00"_s);
}

// The whole markup of one record, piece by piece, with the two double spaces.
void tst_TileText::tileTextOfTheExampleRecord()
{
    // Code names the first picture and Flag the second: BJ gives BJ.png and 3 gives 3.png.
    const RoomRecord record{u"商务标间"_s, u"BJ"_s, 268, 198, 168, u"3"_s};
    const QString expected =
        u"<b><font size=\"28\" face=\"黑体\">商务标间</font></B>"
        u"<IMG src=\"BJ.png\"  width=\"150\" height=\"60\" align=\"right\"/>"
        u"<br/><br/><font size=\"16\" face=\"黑体\">推荐指数:</font> <IMG src=\"3.png\"/>"
        u"<br/><br/><font size=\"16\" face=\"黑体\">房价:</font><ul>"
        u"<li  type=\"SQUARE\" color=\"clRed\"> <font size=\"26\" face=\"黑体\"><b>￥268.00"
        u"</b> (挂牌价)</font>"
        u"<li type=\"SQUARE\" color=\"clRed\"><b><font size=\"26\" face=\"黑体\">￥198.00"
        u"</b> (执行价)</font>"
        u"<li type=\"SQUARE\" color=\"clRed\"><b><font size=\"26\" face=\"黑体\">￥168.00"
        u"</b> (会员价)</font>"_s;
    QCOMPARE(Tiles::BuildRoomTileText(record), expected);
}

void tst_TileText::fieldsGoInUnescaped()
{
    // Markup, an ampersand and quotes go into the text as they are; the empty Flag gives the
    // picture name .png and zero rates still print 0.00.
    const RoomRecord record{u"A<br/>&B\""_s, u"x\"y"_s, 0, 0, 0, QString()};
    const QString text = Tiles::BuildRoomTileText(record);
    QVERIFY(text.contains(u"face=\"黑体\">A<br/>&B\"</font>"_s));
    QVERIFY(text.contains(u"<IMG src=\"x\"y.png\"  width"_s));
    QVERIFY(text.contains(u"<IMG src=\".png\"/>"_s));
    QVERIFY(text.contains(u"￥0.00</b> (挂牌价)"_s));
}

// A tile whose rate cannot be read keeps the markup assembled before that rate, and says why.
void tst_TileText::prefixStopsBeforeTheFailingRate()
{
    const RoomRecord record{u"商务标间"_s, u"BJ"_s, 268, 198, 168, u"3"_s};
    const QString whole = Tiles::BuildRoomTileText(record);
    QVERIFY(Tiles::RoomTileText(record).error.isEmpty());

    RoomRecord failing = record;
    // The rate fields take text, so a value that is no number can be put in.
    failing.Stdprice = u"abc"_s;
    const Tiles::RoomTile beforeStd = Tiles::RoomTileText(failing);
    // The markup ends right after the currency sign of the listed rate; adding the formatted
    // 268.00 continues the whole text.
    QVERIFY(beforeStd.markup.endsWith(u"face=\"黑体\"><b>￥"_s));
    QVERIFY(whole.startsWith(beforeStd.markup + u"268.00</b>"_s));
    QVERIFY2(beforeStd.error.contains(u"abc"_s), qPrintable(beforeStd.error));

    failing = record;
    failing.Saleprice = u"abc"_s;
    QVERIFY(whole.startsWith(Tiles::RoomTileText(failing).markup + u"198.00</b> (执行价)"_s));
    failing = record;
    failing.clubprice = u"abc"_s;
    // With the last rate failing, the prefix plus that rate's tail is the entire text, so nothing
    // follows the member rate.
    QCOMPARE(Tiles::RoomTileText(failing).markup + u"168.00</b> (会员价)</font>"_s, whole);
}

void tst_TileText::listVisibility_data()
{
    QTest::addColumn<QString>("picAlong");
    QTest::addColumn<bool>("visible");
    QTest::newRow("1 hides") << u"1"_s << false;
    QTest::newRow("0") << u"0"_s << true;
    QTest::newRow("empty") << QString() << true;
    // Only the exact string 1 hides; a trailing blank or any other value keeps the list visible.
    QTest::newRow("1 with a blank") << u"1 "_s << true;
    QTest::newRow("other") << u"yes"_s << true;
}

void tst_TileText::listVisibility()
{
    QFETCH(QString, picAlong);
    QFETCH(bool, visible);
    QCOMPARE(Tiles::TileListVisible(picAlong), visible);
}

// No QApplication is created, since these helpers need none.
QTEST_APPLESS_MAIN(tst_TileText)
#include "tst_TileText.moc"
