/*
 * Tests how ReadStartupParams reads Params.ini and rewrites one line of it, using a file in a
 * fresh temporary folder. Each test writes exact bytes and calls the reader with the folder's
 * native-separator path. It then checks the StartupParams fields and the file's bytes afterwards.
 * The reader replaces the connection's basename value with that folder, keeping the file's key
 * spelling, encoding and line endings. It fills defaults only for absent keys, writes nothing when
 * the file is missing, and returns a failing Status when that write is refused.
 */
#include "IniTestSupport.h"
#include "config/AtomicFile.h"
#include "config/StartupParams.h"
#include "platform/Result.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using IniTest::InGbk;
using IniTest::ReadBytes;
using IniTest::WriteBytes;

class tst_StartupParams : public QObject
{
    Q_OBJECT

private:
    // Native separators, because the reader receives this form and the expected basename line,
    // ConnStr and error text are all built from it.
    QString Folder() const { return QDir::toNativeSeparators(m_dir->path()); }
    QString Path() const { return m_dir->filePath(u"Params.ini"_s); }
    // Replaced in init before every test and data row, so no test sees another's Params.ini.
    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    void init();
    void oldBoardFiles_data();
    void oldBoardFiles();
    void missingKeys_data();
    void missingKeys();
    void withoutParamsIni();
    void readOnlyParamsIni();
};

void tst_StartupParams::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Files as installed on the old boards and by hand: after a start only the basename line
// differs, byte for byte, and the values follow the reader's rules.
void tst_StartupParams::oldBoardFiles_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QByteArray>("basenameLine");
    QTest::addColumn<QString>("basenameKey");
    QTest::addColumn<bool>("gbk");
    QTest::addColumn<QString>("cityCode");
    QTest::addColumn<QString>("constr");
    QTest::addColumn<QString>("basePath");
    QTest::addColumn<QString>("picAlong");
    QTest::addColumn<QString>("moveMsg");

    QTest::newRow("GBK, CRLF") << u"Params_gbk_crlf.ini"_s << "BaseName=D:\\Board\r\n"_ba
                               << u"BaseName"_s << true << u"101270101"_s
                               << u"Provider=Microsoft.ACE.OLEDB.12.0;Data Source="_s
                               << u"\\Database.accdb"_s << u"0"_s
                               << u"温馨提示:欢迎光临嶽麓山庄，会员积分奬励请咨询前台，谢谢！"_s;
    QTest::newRow("UTF-8, LF") << u"Params_utf8_lf.ini"_s << "basename=/opt/board\n"_ba
                               << u"basename"_s << false << u"101280101"_s
                               << u"Provider=SQLite;Data Source="_s << u"/Database.accdb"_s
                               << u"1"_s
                               << u"温馨提示:请各位亲们保管好自己的贵重物品，以防遗失，谢谢！"_s;
}

void tst_StartupParams::oldBoardFiles()
{
    QFETCH(QString, fixture);
    QFETCH(QByteArray, basenameLine);
    QFETCH(QString, basenameKey);
    QFETCH(bool, gbk);
    QFETCH(QString, cityCode);
    QFETCH(QString, constr);
    QFETCH(QString, basePath);
    QFETCH(QString, picAlong);
    QFETCH(QString, moveMsg);
    // Checking that the old line is present keeps the replace below meaningful; without it the
    // expected bytes could silently equal the input.
    const QByteArray before = IniTest::Fixture(fixture);
    QVERIFY(before.contains(basenameLine));
    QVERIFY(WriteBytes(Path(), before));

    StartupParams params;
    ReadStartupParams(Folder(), params);

    QCOMPARE(params.CityCode, cityCode);
    // ConnStr is constr, then the folder, then basepath; for the UTF-8 row that is
    // "Provider=SQLite;Data Source=" + folder + "/Database.accdb".
    QCOMPARE(params.ConnStr, constr + Folder() + basePath);
    QCOMPARE(params.BasePath, basePath);
    QCOMPARE(params.PicAlong, picAlong);
    QCOMPARE(params.MoveMsg, moveMsg);

    // The rewritten line keeps the original key case and line ending, and for the GBK fixture it
    // is encoded with InGbk, so every other byte of the file must match unchanged.
    const QString ending = basenameLine.endsWith("\r\n") ? u"\r\n"_s : u"\n"_s;
    const QString newLine = basenameKey + u'=' + Folder() + ending;
    QByteArray expected = before;
    expected.replace(basenameLine, gbk ? InGbk(newLine) : newLine.toUtf8());
    QCOMPARE(ReadBytes(Path()), expected);
}

// Defaults apply to missing sections and keys only; an empty Code stays empty.
void tst_StartupParams::missingKeys_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("cityCode");
    QTest::addColumn<QString>("picAlong");
    QTest::addColumn<QByteArray>("after");

    // With no City or PicAlong section the defaults 101270101 and "0" are used, and a new
    // connection section holding only basename is appended with the file's CRLF endings.
    QTest::newRow("no City section, no connection section")
        << "[MoveShow]\r\nMsg=hi\r\n"_ba << u"101270101"_s << u"0"_s
        << "[MoveShow]\r\nMsg=hi\r\n[connection]\r\nbasename=<folder>\r\n"_ba;
    // An empty Code gives an empty CityCode rather than the default, and basename is inserted
    // after the connection section's last key, before the next section.
    QTest::newRow("empty Code, Along 2")
        << "[City]\nCode=\n[connection]\nconstr=X\n[PicAlong]\nAlong=2\n"_ba << u""_s << u"2"_s
        << "[City]\nCode=\n[connection]\nconstr=X\nbasename=<folder>\n[PicAlong]\nAlong=2\n"_ba;
}

void tst_StartupParams::missingKeys()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, cityCode);
    QFETCH(QString, picAlong);
    QFETCH(QByteArray, after);
    QVERIFY(WriteBytes(Path(), file));

    StartupParams params;
    ReadStartupParams(Folder(), params);
    QCOMPARE(params.CityCode, cityCode);
    QCOMPARE(params.PicAlong, picAlong);
    // Only the ending is checked, because the two rows build different prefixes from constr and
    // basepath.
    QVERIFY(params.ConnStr.endsWith(Folder()));
    QCOMPARE(ReadBytes(Path()), after.replace("<folder>", Folder().toUtf8()));
}

// Without the file nothing is read or written, and the file is not created.
void tst_StartupParams::withoutParamsIni()
{
    StartupParams params;
    ReadStartupParams(Folder(), params);
    QCOMPARE(params.CityCode, QString());
    QCOMPARE(params.ConnStr, QString());
    QCOMPARE(params.BasePath, QString());
    QCOMPARE(params.PicAlong, u"0"_s);
    QCOMPARE(params.MoveMsg, QString());
    // Hidden entries are included, so a leftover temporary file would also fail the check.
    QVERIFY(QDir(m_dir->path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// The failed write of basename ends the read: the file is unchanged and MoveMsg is not read,
// and the error carries the file's full path for the default error report.
void tst_StartupParams::readOnlyParamsIni()
{
    const QByteArray before = IniTest::Fixture(u"Params_gbk_crlf.ini"_s);
    QVERIFY(WriteBytes(Path(), before));
    // Owner and group may only read, so the reader's write of basename is refused.
    QVERIFY(QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));

    StartupParams params;
    const Status read = ReadStartupParams(Folder(), params);
    // A failing Status converts to false.
    QVERIFY2(!read, "the start-up read succeeded on a read-only file");
    QCOMPARE(read.error(),
             u"Unable to write to "_s + Folder() + QDir::separator() + u"Params.ini"_s);
    // Values read before the failed basename write are kept; MoveMsg, read after it, stays empty.
    QCOMPARE(params.CityCode, u"101270101"_s);
    QCOMPARE(params.PicAlong, u"0"_s);
    QVERIFY(params.ConnStr.startsWith(u"Provider=Microsoft.ACE.OLEDB.12.0;Data Source="_s));
    QCOMPARE(params.MoveMsg, QString());
    QCOMPARE(ReadBytes(Path()), before);
    // No temporary file from the atomic write may be left beside Params.ini.
    QVERIFY(!QFileInfo::exists(AtomicFile::TemporaryPath(Path())));
}

QTEST_GUILESS_MAIN(tst_StartupParams)
#include "tst_StartupParams.moc"
