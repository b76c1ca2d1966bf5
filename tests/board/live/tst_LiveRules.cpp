/*
 * Table-driven checks of three pure rules of the live board. The first is the pause before a
 * retry. The second is which of the three shown parameters differ from newly read ones. The third
 * is which picture names to show, given the names on screen and two listings of the folder in a
 * row. Each test pairs a _data function that builds named rows with a body that fetches the
 * columns and compares the rule's result. QTEST_APPLESS_MAIN runs them with no application object,
 * so nothing here may need widgets or an event loop.
 */
#include "board/live/LiveRules.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// These declarations let the two LiveRules structs serve as QTest column types and QFETCH targets.
Q_DECLARE_METATYPE(LiveRules::ParamsChanges)
Q_DECLARE_METATYPE(LiveRules::Listing)

class tst_LiveRules : public QObject
{
    Q_OBJECT
private slots:
    void retryPause_data();
    void retryPause();
    void paramsChanges_data();
    void paramsChanges();
    void settledPictures_data();
    void settledPictures();
};

// The pause grows from a second to a minute and stays there, however long the outage.
void tst_LiveRules::retryPause_data()
{
    QTest::addColumn<int>("attempt");
    QTest::addColumn<int>("pauseMs");
    QTest::newRow("before any failure") << 0 << 1000;
    QTest::newRow("first") << 1 << 1000;
    QTest::newRow("second") << 2 << 2000;
    // Each step doubles from 1000 ms, so attempt 6 gives 1000·2^5 = 32000; the next doubling,
    // 64000, is above the 60000 cap.
    QTest::newRow("sixth") << 6 << 32000;
    QTest::newRow("seventh: capped") << 7 << 60000;
    QTest::newRow("after a day") << 1440 << 60000;
    // Even INT_MAX must give the cap, not a wrapped or negative pause.
    QTest::newRow("counter overflowed") << std::numeric_limits<int>::max() << 60000;
}

void tst_LiveRules::retryPause()
{
    QFETCH(int, attempt);
    QFETCH(int, pauseMs);
    QCOMPARE(LiveRules::RetryPauseMs(attempt), pauseMs);
}

void tst_LiveRules::paramsChanges_data()
{
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("along");
    QTest::addColumn<QString>("city");
    // The rows show the flag order of ParamsChanges as tip, along, city; a default-constructed
    // value means nothing changed.
    QTest::addColumn<LiveRules::ParamsChanges>("changes");
    // Shown: "欢迎光临", "0", "101270101".
    QTest::newRow("unchanged (another key saved)")
        << u"欢迎光临"_s << u"0"_s << u"101270101"_s << LiveRules::ParamsChanges{};
    QTest::newRow("tip text") << u"早餐 6:30"_s << u"0"_s << u"101270101"_s
                              << LiveRules::ParamsChanges{true, false, false};
    // An empty tip counts as a change from the shown text, like any other text.
    QTest::newRow("tip emptied") << QString() << u"0"_s << u"101270101"_s
                                 << LiveRules::ParamsChanges{true, false, false};
    QTest::newRow("pictures only") << u"欢迎光临"_s << u"1"_s << u"101270101"_s
                                   << LiveRules::ParamsChanges{false, true, false};
    // The comparison is exact: one trailing blank makes the city code differ.
    QTest::newRow("city with a blank is another code")
        << u"欢迎光临"_s << u"0"_s << u"101270101 "_s
        << LiveRules::ParamsChanges{false, false, true};
    QTest::newRow("all three") << u"x"_s << u"2"_s << u"101010100"_s
                               << LiveRules::ParamsChanges{true, true, true};
}

void tst_LiveRules::paramsChanges()
{
    QFETCH(QString, tip);
    QFETCH(QString, along);
    QFETCH(QString, city);
    QFETCH(LiveRules::ParamsChanges, changes);
    // The shown values stay fixed; each row varies only the newly read ones against them.
    const LiveRules::ShownParams shown{u"欢迎光临"_s, u"0"_s, u"101270101"_s};
    const LiveRules::ParamsChanges found = LiveRules::Compare(shown, {tip, along, city});
    QCOMPARE(found, changes);
    // Any() must be true exactly when the result differs from the all-false value.
    QCOMPARE(found.Any(), changes != LiveRules::ParamsChanges{});
}

// A new file joins only once two listings in a row saw it the same; what is shown stays
// while it is there; what is gone leaves at once.
void tst_LiveRules::settledPictures_data()
{
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<LiveRules::Listing>("before");
    QTest::addColumn<LiveRules::Listing>("now");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("unsettled");
    // The two stamps differ in every number after the flag, so a file switching between them
    // counts as still changing.
    const FileStamp small{true, 100, 1000, 1000};
    const FileStamp grown{true, 5000, 1200, 1200};
    const auto a = u"a.jpg"_s, b = u"b.jpg"_s, c = u"c.jpg"_s;
    using L = LiveRules::Listing;
    QTest::newRow("nothing changed") << QStringList{a, b} << L{{a, small}, {b, small}}
                                     << L{{a, small}, {b, small}} << QStringList{a, b} << false;
    QTest::newRow("new file, first seen")
        << QStringList{a} << L{{a, small}} << L{{a, small}, {c, small}} << QStringList{a} << true;
    QTest::newRow("new file, still growing") << QStringList{a} << L{{a, small}, {c, small}}
                                             << L{{a, small}, {c, grown}} << QStringList{a} << true;
    // c was stamped the same in both listings, so it joins. The result follows listing order (a
    // before c), not the order of the shown list.
    QTest::newRow("new file, settled, in listing order")
        << QStringList{c} << L{{a, grown}, {c, small}} << L{{a, grown}, {c, small}}
        << QStringList{a, c} << false;
    QTest::newRow("removed") << QStringList{a, b} << L{{a, small}, {b, small}} << L{{b, small}}
                             << QStringList{b} << false;
    // A shown file keeps its place though its stamp changed, unlike a new file.
    QTest::newRow("shown one rewritten stays")
        << QStringList{a} << L{{a, small}} << L{{a, grown}} << QStringList{a} << false;
    QTest::newRow("all gone") << QStringList{a} << L{{a, small}} << L{} << QStringList{} << false;
    // With nothing before, the two files are each seen once: none joins yet, and the result is
    // unsettled.
    QTest::newRow("folder came with files")
        << QStringList{} << L{} << L{{a, small}, {b, small}} << QStringList{} << true;
}

void tst_LiveRules::settledPictures()
{
    QFETCH(QStringList, shown);
    QFETCH(LiveRules::Listing, before);
    QFETCH(LiveRules::Listing, now);
    QFETCH(QStringList, names);
    QFETCH(bool, unsettled);
    // unsettled tells whether some new file still waits for a matching second listing.
    const LiveRules::Pictures pictures = LiveRules::Settled(shown, before, now);
    QCOMPARE(pictures.names, names);
    QCOMPARE(pictures.unsettled, unsettled);
}

QTEST_APPLESS_MAIN(tst_LiveRules)
#include "tst_LiveRules.moc"
