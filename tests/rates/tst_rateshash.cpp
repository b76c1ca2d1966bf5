/*
 * Tests RoomValues::RatesHash, a fingerprint of a room list returned as 12 hex digits. Rows with
 * the same shown values must give the same hash in any order, and a rate may be a number, a text
 * or NULL-as-0. Any change to a shown field, to which field holds which rate, or to how many times
 * a row occurs must change it.
 */
#include "rates/RatesHash.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

using Rooms = QList<RoomRecord>;

// Fields in record order: Roomname, Code, Stdprice, Saleprice, clubprice, Flag. The last rate of
// kTF has a fraction, so whole and fractional numbers are both covered.
const RoomRecord kBJ{u"标准间"_s, u"BJ"_s, 388.0, 268.0, 238.0, u"4"_s};
const RoomRecord kTF{u"行政套房"_s, u"TF"_s, 988.0, 768.0, 698.5, u"4"_s};

// Returns a copy of room with one QVariant rate replaced through a pointer to member. room is
// taken by value, so the constants stay untouched.
RoomRecord With(RoomRecord room, QVariant RoomRecord::*rate, const QVariant &value)
{
    room.*rate = value;
    return room;
}

// The same for the QString fields: name, code and index.
RoomRecord With(RoomRecord room, QString RoomRecord::*field, const QString &value)
{
    room.*field = value;
    return room;
}

} // namespace

class tst_RatesHash : public QObject
{
    Q_OBJECT
private slots:
    void sameRatesSameHash_data();
    void sameRatesSameHash();
    void anyShownFieldChangesIt_data();
    void anyShownFieldChangesIt();
};

// The board and roomdb status read the same rows in whatever order the server gives them,
// and the tiles read a rate stored as text or as a number alike.
void tst_RatesHash::sameRatesSameHash_data()
{
    QTest::addColumn<Rooms>("a");
    QTest::addColumn<Rooms>("b");
    QTest::newRow("row order") << Rooms{kBJ, kTF} << Rooms{kTF, kBJ};
    QTest::newRow("rate as text") << Rooms{kBJ}
                                  << Rooms{With(kBJ, &RoomRecord::Saleprice, u"268.00"_s)};
    QTest::newRow("rate as integer") << Rooms{kBJ} << Rooms{With(kBJ, &RoomRecord::Stdprice, 388)};
    QTest::newRow("NULL reads as 0") << Rooms{With(kBJ, &RoomRecord::clubprice, 0.0)}
                                     << Rooms{With(kBJ, &RoomRecord::clubprice, QVariant())};
    QTest::newRow("no rooms") << Rooms{} << Rooms{};
}

void tst_RatesHash::sameRatesSameHash()
{
    QFETCH(Rooms, a);
    QFETCH(Rooms, b);
    const QString hash = RoomValues::RatesHash(a);
    // Fewer than 12 characters, or any character outside lowercase hex, fails here: fromHex
    // followed by toHex returns the same text only for lowercase hex digits.
    QCOMPARE(hash.size(), 12);
    QVERIFY(QByteArray::fromHex(hash.toLatin1()).toHex() == hash.toLatin1());
    QCOMPARE(RoomValues::RatesHash(b), hash);
}

// Every field a tile shows counts, and so does a row added, dropped or repeated.
void tst_RatesHash::anyShownFieldChangesIt_data()
{
    QTest::addColumn<Rooms>("changed");
    QTest::newRow("name") << Rooms{With(kBJ, &RoomRecord::Roomname, u"标准双床间"_s), kTF};
    QTest::newRow("code") << Rooms{With(kBJ, &RoomRecord::Code, u"BJ2"_s), kTF};
    QTest::newRow("listed") << Rooms{With(kBJ, &RoomRecord::Stdprice, 389.0), kTF};
    QTest::newRow("executed") << Rooms{With(kBJ, &RoomRecord::Saleprice, 268.5), kTF};
    QTest::newRow("member") << Rooms{kBJ, With(kTF, &RoomRecord::clubprice, 698.0)};
    QTest::newRow("index") << Rooms{With(kBJ, &RoomRecord::Flag, u"5"_s), kTF};
    // The swapped row keeps the same set of numbers, so the hash must depend on which field holds
    // which value.
    QTest::newRow("rates swapped")
        << Rooms{With(With(kBJ, &RoomRecord::Stdprice, 268.0), &RoomRecord::Saleprice, 388.0), kTF};
    // A rate that is not a number still changes the hash instead of being read as another rate.
    QTest::newRow("a rate no number") << Rooms{With(kBJ, &RoomRecord::Saleprice, u"abc"_s), kTF};
    QTest::newRow("row dropped") << Rooms{kTF};
    // A repeated row changes the hash, so duplicates are not merged.
    QTest::newRow("row repeated") << Rooms{kBJ, kTF, kTF};
    QTest::newRow("none") << Rooms{};
}

void tst_RatesHash::anyShownFieldChangesIt()
{
    QFETCH(Rooms, changed);
    QVERIFY(RoomValues::RatesHash(changed) != RoomValues::RatesHash({kBJ, kTF}));
}

QTEST_APPLESS_MAIN(tst_RatesHash)
#include "tst_rateshash.moc"
