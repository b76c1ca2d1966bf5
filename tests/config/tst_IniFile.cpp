/*
 * Checks IniFile against the reading rules of the private-profile format, the choice between GBK
 * and UTF-8, writes that keep every other byte, refusal on unwritable targets, symbolic links and
 * permissions, and a stale temporary file. init gives each test a fresh temporary folder. Each
 * test writes raw bytes to Params.ini with WriteBytes, goes through IniFile, and compares either
 * read strings or the exact file bytes. cleanup restores owner permissions on the folder first,
 * because unwritable can leave it without write access.
 */
#include "IniTestSupport.h"
#include "config/AtomicFile.h"
#include "config/IniFile.h"
#include "platform/Result.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using IniTest::InGbk;
using IniTest::ReadBytes;
using IniTest::WriteBytes;

class tst_IniFile : public QObject
{
    Q_OBJECT

private:
    QString Path() const { return m_dir->filePath(u"Params.ini"_s); }
    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    void init();
    void cleanup();
    void readRules_data();
    void readRules();
    void missingFileReadsDefaults();
    void encodingChoice_data();
    void encodingChoice();
    void writeRules_data();
    void writeRules();
    void unwritable_data();
    void unwritable();
    void keepsPermissionsAndFollowsLinks();
    void staleTemporaryFile_data();
    void staleTemporaryFile();
};

void tst_IniFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_IniFile::cleanup()
{
    // A test may leave the folder read-only; the temporary directory must still go.
    QFile::setPermissions(m_dir->path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_dir.reset();
}

// The rules of the private-profile reader, which hand-edited and old boards' files rely on.
void tst_IniFile::readRules_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QString wen = u"温"_s;
    QTest::newRow("names ignore case")
        << "[city]\r\nCODE=1\r\n"_ba << u"City"_s << u"Code"_s << u"1"_s;
    QTest::newRow("blanks around value")
        << "[s]\n\tk =  v w \t\n"_ba << u"s"_s << u"k"_s << u"v w"_s;
    QTest::newRow("blanks around section") << "  [ s ]  \nk=v"_ba << u"s"_s << u"k"_s << u"v"_s;
    QTest::newRow("double quotes") << "[s]\nk= \" v \" \n"_ba << u"s"_s << u"k"_s << u" v "_s;
    QTest::newRow("single quotes") << "[s]\nk='v'\n"_ba << u"s"_s << u"k"_s << u"v"_s;
    // Only the outer pair of quotes is removed.
    QTest::newRow("one pair of quotes only")
        << "[s]\nk=\"\"v\"\"\n"_ba << u"s"_s << u"k"_s << u"\"v\""_s;
    // Mismatched quotes are kept as text.
    QTest::newRow("unmatched quote kept") << "[s]\nk=\"v'\n"_ba << u"s"_s << u"k"_s << u"\"v'"_s;
    QTest::newRow("value after first equals") << "[s]\nk=a=b\n"_ba << u"s"_s << u"k"_s << u"a=b"_s;
    // An empty value reads as empty, not as the default.
    QTest::newRow("empty value is not the default") << "[s]\nk=\n"_ba << u"s"_s << u"k"_s << u""_s;
    QTest::newRow("missing key") << "[s]\nj=1\n"_ba << u"s"_s << u"k"_s << u"<default>"_s;
    QTest::newRow("missing section") << "[t]\nk=1\n"_ba << u"s"_s << u"k"_s << u"<default>"_s;
    // A key before the first section belongs to no section.
    QTest::newRow("key outside any section")
        << "k=1\n[s]\n"_ba << u"s"_s << u"k"_s << u"<default>"_s;
    QTest::newRow("comment line") << "[s]\n ;k=1\n"_ba << u"s"_s << u"k"_s << u"<default>"_s;
    // Names match without regard to case, and the first key wins.
    QTest::newRow("first duplicate key") << "[s]\nk=1\nK=2\n"_ba << u"s"_s << u"k"_s << u"1"_s;
    // A repeated section is ignored whole: j is only there, so the default comes back.
    QTest::newRow("first duplicate section")
        << "[s]\nk=1\n[S]\nk=2\nj=3\n"_ba << u"s"_s << u"j"_s << u"<default>"_s;
    QTest::newRow("no final line break") << "[s]\r\nk=v"_ba << u"s"_s << u"k"_s << u"v"_s;
    // U+3000 is not trimmed like an ASCII blank.
    QTest::newRow("ideographic space is text")
        << "[s]\nk=\u3000v\u3000\n"_ba << u"s"_s << u"k"_s << u"\u3000v\u3000"_s;
    QTest::newRow("UTF-8 byte-order mark")
        << "\xEF\xBB\xBF[s]\nk=v\n"_ba << u"s"_s << u"k"_s << u"v"_s;
    QTest::newRow("UTF-8 Chinese")
        << u"[移动]\nk=温馨提示\n"_s.toUtf8() << u"移动"_s << u"k"_s << u"温馨提示"_s;
    QTest::newRow("GBK Chinese") << InGbk(u"[s]\r\nk=温馨提示\r\n"_s) << u"s"_s << u"k"_s
                                 << u"温馨提示"_s;
    // 嶽 and 乚 end in the bytes of "[" and "]": a byte-wise reader mistakes them.
    QTest::newRow("GBK brackets inside characters")
        << InGbk(u"[嶽麓]\r\nk=乚\r\n嶽=1\r\n"_s) << u"嶽麓"_s << u"k"_s << u"乚"_s;

    // Values are limited to 2047 bytes, so a 2048-byte value loses its last byte.
    QTest::newRow("2047 bytes kept")
        << "[s]\nk=" + QByteArray(2047, 'x') << u"s"_s << u"k"_s << QString(2047, u'x');
    QTest::newRow("2048 bytes cut")
        << "[s]\nk=" + QByteArray(2048, 'x') << u"s"_s << u"k"_s << QString(2047, u'x');
    // 1500 GBK characters take 3000 bytes; the cut at 2047 keeps 1023 whole characters (2046
    // bytes) and drops the half character.
    QTest::newRow("3000-byte GBK tip cut between characters")
        << InGbk(u"[MoveShow]\r\nMsg="_s + wen.repeated(1500)) << u"MoveShow"_s << u"Msg"_s
        << wen.repeated(1023);
    // With "a" in front, 1 + 2046 bytes reach the limit exactly, giving "a" plus 1023 characters.
    QTest::newRow("GBK cut on an odd byte")
        << InGbk(u"[MoveShow]\r\nMsg=a"_s + wen.repeated(1500)) << u"MoveShow"_s << u"Msg"_s
        << u"a"_s + wen.repeated(1023);
    // The limit is counted in GBK bytes even for a UTF-8 file, so the result is the same 1023
    // characters.
    QTest::newRow("UTF-8 tip cut by its GBK length")
        << (u"[MoveShow]\nMsg="_s + wen.repeated(1500)).toUtf8() << u"MoveShow"_s << u"Msg"_s
        << wen.repeated(1023);
    // The quotes are removed before the cut: 2049 bytes with quotes give all 2047 x's.
    QTest::newRow("cut after the quotes go")
        << "[s]\nk=\"" + QByteArray(2047, 'x') + "\"" << u"s"_s << u"k"_s << QString(2047, u'x');
}

void tst_IniFile::readRules()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QVERIFY(WriteBytes(Path(), file));
    // "<default>" shows where the reader fell back to the default.
    QCOMPARE(IniFile(Path()).Read({section, key, u"<default>"_s}), expected);
}

void tst_IniFile::missingFileReadsDefaults()
{
    // A missing file yields the built-in default and is not created.
    const IniFile ini(Path());
    QCOMPARE(ini.Read(Settings::CityCode), u"101270101"_s);
    QVERIFY(!QFileInfo::exists(Path()));
}

// Old boards wrote GBK and Linux editors write UTF-8, both without a mark. Many short GBK tips
// are valid UTF-8 as well ("前台谢谢" would read "ǰ̨лл"), so the choice goes by which reading
// gives a Chinese board's text; a save then keeps the text and the encoding.
void tst_IniFile::encodingChoice_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("gbk");

    // Short GBK tips that also decode as valid UTF-8; encodingChoice checks that for each of them.
    for (const QString &tip : {u"前台谢谢"_s, u"谢谢"_s, u"平台"_s, u"女士"_s, u"山水"_s, u"陆路"_s,
                               u"茅台"_s, u"8:00 泰山"_s}) {
        QTest::addRow("GBK %s", qPrintable(tip))
            << InGbk(u"[MoveShow]\r\nMsg="_s + tip + u"\r\n"_s) << tip << true;
    }
    for (const QString &tip :
         {u"温馨提示:请各位亲们保管好自己的贵重物品，以防遗失，谢谢！"_s,
          u"“前台”早餐 7:00—10:00，今日 4~13℃ ①★"_s, u"Wi-Fi：Hotel-5G，密码 12345678"_s,
          u"欢迎光临😊"_s, u"plain ASCII"_s}) {
        QTest::addRow("UTF-8 %s", qPrintable(tip))
            << (u"[MoveShow]\nMsg="_s + tip + u"\n"_s).toUtf8() << tip << false;
    }
    // A byte-order mark fixes UTF-8 whatever the text looks like.
    QTest::newRow("UTF-8 with a mark, any text")
        << "\xEF\xBB\xBF"_ba + u"[MoveShow]\nMsg=Café ǰ̨лл\n"_s.toUtf8() << u"Café ǰ̨лл"_s << false;
}

void tst_IniFile::encodingChoice()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, tip);
    QFETCH(bool, gbk);
    if (gbk) {
        // The case only matters where the GBK bytes could pass for UTF-8.
        QStringDecoder utf8(QStringDecoder::Utf8);
        utf8.decode(file);
        QVERIFY(!utf8.hasError());
    }
    QVERIFY(WriteBytes(Path(), file));
    QCOMPARE(IniFile(Path()).Read(Settings::MoveMsg), tip);

    // Saving an unrelated key must keep the tip's text and the file's encoding.
    IniFile(Path()).Write(Settings::CityCode, u"101010100"_s);
    QCOMPARE(IniFile(Path()).Read(Settings::MoveMsg), tip);
    QCOMPARE(IniText::Parse(ReadBytes(Path())).encoding(),
             gbk ? IniText::Encoding::Gbk : IniText::Encoding::Utf8);
}

// A write changes the one line it must and keeps every other byte, line ending and the
// byte-order mark; what it writes reads back unchanged.
void tst_IniFile::writeRules_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("readBack");

    // The key's spelling and the blanks before the value are kept, the old value's trailing blanks
    // go, and each line keeps its own ending.
    QTest::newRow("in place, spelling and spacing kept")
        << "; c\n[S]\r\n Key =  old  \r\nj=2\n"_ba << u"s"_s << u"key"_s << u"new"_s
        << "; c\n[S]\r\n Key =  new\r\nj=2\n"_ba << u"new"_s;
    QTest::newRow("quoted value replaced whole")
        << "[s]\nk=\"a b\"  \n"_ba << u"s"_s << u"k"_s << u"c"_s << "[s]\nk=c\n"_ba << u"c"_s;
    QTest::newRow("empty value keeps the key")
        << "[s]\nk=v\n"_ba << u"s"_s << u"k"_s << u""_s << "[s]\nk=\n"_ba << u""_s;
    // A new key goes after the section's last non-blank line, before the blank lines.
    QTest::newRow("missing key before the blank lines")
        << "[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n"_ba << u"a"_s << u"k"_s << u"v"_s
        << "[a]\r\nx=1\r\nk=v\r\n\r\n[b]\r\ny=2\r\n"_ba << u"v"_s;
    // The section is found without regard to case: "A" matches [a].
    QTest::newRow("missing key in an empty section")
        << "[a]\n\n[b]\n"_ba << u"A"_s << u"k"_s << u"v"_s << "[a]\nk=v\n\n[b]\n"_ba << u"v"_s;
    // A new section is appended with the file's CRLF endings.
    QTest::newRow("missing section at the end") << "[a]\r\nx=1\r\n"_ba << u"b"_s << u"k"_s << u"v"_s
                                                << "[a]\r\nx=1\r\n[b]\r\nk=v\r\n"_ba << u"v"_s;
    // A last line without an ending gets "\n" before the new lines.
    QTest::newRow("last line gets its ending")
        << "[a]\nx=1"_ba << u"b"_s << u"k"_s << u"v"_s << "[a]\nx=1\n[b]\nk=v\n"_ba << u"v"_s;
    QTest::newRow("empty file") << ""_ba << u"s"_s << u"k"_s << u"v"_s << "[s]\nk=v\n"_ba << u"v"_s;
    // Only the first of the duplicate keys changes.
    QTest::newRow("first duplicate key")
        << "[s]\nk=1\nk=2\n"_ba << u"s"_s << u"K"_s << u"9"_s << "[s]\nk=9\nk=2\n"_ba << u"9"_s;
    // A new key goes into the first of the duplicate sections.
    QTest::newRow("first duplicate section") << "[s]\nk=1\n[s]\nj=2\n"_ba << u"s"_s << u"j"_s
                                             << u"3"_s << "[s]\nk=1\nj=3\n[s]\nj=2\n"_ba << u"3"_s;
    // Written as typed; reading trims and unquotes, so a blank typed after a city code never
    // reaches the weather request.
    QTest::newRow("blanks written as typed")
        << "[City]\nCode=1\n"_ba << u"City"_s << u"Code"_s << u"101010100 "_s
        << "[City]\nCode=101010100 \n"_ba << u"101010100"_s;
    QTest::newRow("quotes written as typed")
        << "[s]\nk=1\n"_ba << u"s"_s << u"k"_s << u"'a'"_s << "[s]\nk='a'\n"_ba << u"a"_s;
    // Each line break becomes one blank, and "\r\n" counts as one break.
    QTest::newRow("line breaks become blanks")
        << "[s]\nk=1\n"_ba << u"s"_s << u"k"_s << u"a\r\nb\nc"_s << "[s]\nk=a b c\n"_ba
        << u"a b c"_s;
    QTest::newRow("GBK stays GBK")
        << InGbk(u"; 说明\r\n[s]\r\nk=旧\r\n"_s) << u"s"_s << u"k"_s << u"新的"_s
        << InGbk(u"; 说明\r\n[s]\r\nk=新的\r\n"_s) << u"新的"_s;
    QTest::newRow("GBK brackets inside characters")
        << InGbk(u"[s]\r\nk=乚\r\n[嶽]\r\n"_s) << u"嶽"_s << u"j"_s << u"嶽乚"_s
        << InGbk(u"[s]\r\nk=乚\r\n[嶽]\r\nj=嶽乚\r\n"_s) << u"嶽乚"_s;
    // A character GBK lacks is written in its GB18030 four-byte form while the rest stays GBK.
    QTest::newRow("beyond GBK in GB18030 form")
        << InGbk(u"[s]\r\nk=旧\r\n"_s) << u"s"_s << u"k"_s << u"温😀"_s
        << InGbk(u"[s]\r\nk="_s) + "\xCE\xC2\x94\x39\xFC\x36\r\n"
        << u"温😀"_s;
    QTest::newRow("UTF-8 byte-order mark kept")
        << "\xEF\xBB\xBF[s]\nk=1\n"_ba << u"s"_s << u"k"_s << u"温"_s
        << "\xEF\xBB\xBF[s]\nk=\xE6\xB8\xA9\n"_ba << u"温"_s;
    // A UTF-8 file without a mark gains one when the new text could also be read as GBK, so the
    // mark settles the next read.
    QTest::newRow("UTF-8 gains a mark for a text GBK could hold")
        << u"[s]\nk=温\n"_s.toUtf8() << u"s"_s << u"k"_s << u"Café"_s
        << "\xEF\xBB\xBF[s]\nk=Caf\xC3\xA9\n"_ba << u"Café"_s;
}

void tst_IniFile::writeRules()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    QFETCH(QString, readBack);
    QVERIFY(WriteBytes(Path(), before));

    IniFile ini(Path());
    // The default part of the setting plays no role in a write.
    ini.Write({section, key, QString()}, value);
    QCOMPARE(ReadBytes(Path()), after);
    // The same object and a fresh object must both read back the value.
    QCOMPARE(ini.Read({section, key, u"<default>"_s}), readBack);
    QCOMPARE(IniFile(Path()).Read({section, key, u"<default>"_s}), readBack);
    // A completed write leaves no temporary file.
    QVERIFY(!QFileInfo::exists(AtomicFile::TemporaryPath(Path())));
}

// The platform's writer fails on a read-only file even where a rename would succeed; and the
// program never creates Params.ini.
void tst_IniFile::unwritable_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("read-only file") << u"file"_s;
    QTest::newRow("folder forbids writing") << u"folder"_s;
    QTest::newRow("missing file") << u"missing"_s;
}

void tst_IniFile::unwritable()
{
    QFETCH(QString, how);
    const QByteArray before = InGbk(u"[connection]\r\nbasename=D:\\Board\r\n"_s);
    if (how != u"missing"_s)
        QVERIFY(WriteBytes(Path(), before));
    if (how == u"file"_s)
        QVERIFY(QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::ReadOther));
    if (how == u"folder"_s)
        QVERIFY(
            QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Folder listing before the write, to show that a refused write creates no file, not even a
    // temporary one.
    const QStringList entries = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden);

    IniFile ini(Path());
    const Status written = ini.Write(Settings::BaseName, u"/opt/board"_s);
    QVERIFY2(!written, "the write succeeded");
    // The error text is exactly "Unable to write to " followed by the path.
    QCOMPARE(written.error(), u"Unable to write to "_s + Path());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden), entries);
    // The old content and its reading are unchanged after the refusal.
    if (how != u"missing"_s) {
        QCOMPARE(ReadBytes(Path()), before);
        QCOMPARE(ini.Read(Settings::BaseName), u"D:\\Board"_s);
    }
}

void tst_IniFile::keepsPermissionsAndFollowsLinks()
{
    const QString real = m_dir->filePath(u"real.ini"_s);
    QVERIFY(WriteBytes(real, "[s]\nk=1\n"));
    const auto permissions =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(real, permissions));
    const QFileDevice::Permissions before = QFile::permissions(real);
    // Params.ini is a symbolic link to real.ini.
    QVERIFY(QFile::link(real, Path()));

    IniFile(Path()).Write({u"s"_s, u"k"_s, QString()}, u"2"_s);
    // The link stays a link; the new content lands in its target.
    QVERIFY(QFileInfo(Path()).isSymLink());
    QCOMPARE(ReadBytes(real), "[s]\nk=2\n"_ba);
    // The target keeps the permissions it had before the write.
    QCOMPARE(QFile::permissions(real), before);
}

// A temporary file left behind by an interrupted save never stops the next one.
void tst_IniFile::staleTemporaryFile_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("stale file") << false;
    QTest::newRow("stale read-only file") << true;
}

void tst_IniFile::staleTemporaryFile()
{
    QFETCH(bool, readOnly);
    QVERIFY(WriteBytes(Path(), "[s]\nk=1\n"));
    const QString stale = AtomicFile::TemporaryPath(Path());
    // A 100000-byte leftover at the path the save uses for its temporary file.
    QVERIFY(WriteBytes(stale, QByteArray(100000, 'x')));
    if (readOnly)
        QVERIFY(QFile::setPermissions(stale, QFileDevice::ReadOwner));

    IniFile(Path()).Write({u"s"_s, u"k"_s, QString()}, u"2"_s);
    QCOMPARE(ReadBytes(Path()), "[s]\nk=2\n"_ba);
    // The stale file is gone after the save.
    QVERIFY(!QFileInfo::exists(stale));
}

QTEST_GUILESS_MAIN(tst_IniFile)
#include "tst_IniFile.moc"
