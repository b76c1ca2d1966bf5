/*
 * Kills child processes that save Params.ini, either at a chosen save step or at a random instant,
 * and checks that the file left behind is byte for byte the old save or the new one. init starts
 * each test in a fresh folder from a GBK fixture and records the exact bytes of the New save and
 * then the Old save, leaving the Old state on disk. CheckNextSave then shows that a normal save
 * still works and leaves no temporary file. The child programs come from the INI_SAVE_CHILD and
 * PARAMS_DIALOG_CHILD paths.
 */
#include "CrashStates.h"
#include "IniTestSupport.h"
#include "config/AtomicFile.h"
#include "config/IniFile.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace Qt::Literals::StringLiterals;
using IniTest::ReadBytes;
using IniTest::WriteBytes;

// A save killed at any instant leaves the old file or the new one, never a broken one, and
// whatever it leaves behind does not disturb the next save.
class tst_IniCrash : public QObject
{
    Q_OBJECT

private:
    QString Path() const { return m_dir->filePath(u"Params.ini"_s); }
    void CheckNextSave();
    // Replaced in each init, which deletes the previous folder and its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_old;
    QByteArray m_new;

private slots:
    void init();
    void killedBetweenSteps_data();
    void killedBetweenSteps();
    void killedAtRandomInstants();
    void dialogKilledAtRandomInstants();
};

void tst_IniCrash::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(WriteBytes(Path(), IniTest::Fixture(u"Params_gbk_crlf.ini"_s)));
    // The New save comes first and the Old save last, so each test starts from the old state.
    IniFile(Path()).Write(Settings::MoveMsg, CrashStates::New());
    m_new = ReadBytes(Path());
    IniFile(Path()).Write(Settings::MoveMsg, CrashStates::Old());
    m_old = ReadBytes(Path());
    // With equal bytes the test could not tell the old state from the new one.
    QVERIFY(m_old != m_new);
}

void tst_IniCrash::CheckNextSave()
{
    // Whatever a killed save left, a normal save must read back and leave no temporary file.
    IniFile(Path()).Write(Settings::MoveMsg, u"下一次"_s);
    QCOMPARE(IniFile(Path()).Read(Settings::MoveMsg), u"下一次"_s);
    QVERIFY(!QFile::exists(AtomicFile::TemporaryPath(Path())));
}

void tst_IniCrash::killedBetweenSteps_data()
{
    // The step is passed as an int, which the child compares with int(step) before raising
    // SIGKILL.
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("temporary file created") << int(AtomicFile::Step::TemporaryCreated) << false;
    QTest::newRow("written") << int(AtomicFile::Step::Written) << false;
    QTest::newRow("synced") << int(AtomicFile::Step::Synced) << false;
    // From the rename on, the new content is in place.
    QTest::newRow("renamed") << int(AtomicFile::Step::Renamed) << true;
    QTest::newRow("done") << int(AtomicFile::Step::Done) << true;
}

void tst_IniCrash::killedBetweenSteps()
{
    QFETCH(int, step);
    QFETCH(bool, replaced);
    QProcess child;
    child.start(QStringLiteral(INI_SAVE_CHILD), {Path(), u"step"_s, QString::number(step)});
    QVERIFY(child.waitForFinished(20000));
    // A kill at the step ends the child with a crash exit, not a normal return.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QCOMPARE(ReadBytes(Path()), replaced ? m_new : m_old);
    CheckNextSave();
}

void tst_IniCrash::killedAtRandomInstants()
{
    int olds = 0;
    int news = 0;
    int leftovers = 0;
    for (int round = 0; round < 60; ++round) {
        QProcess child;
        child.start(QStringLiteral(INI_SAVE_CHILD), {Path(), u"loop"_s});
        // The first "saved" line means one save is done and the loop is running.
        QVERIFY(child.waitForReadyRead(20000));
        // Kills at a random instant from 0 to 20 ms after that.
        QThread::usleep(QRandomGenerator::global()->bounded(20000));
        child.kill();
        QVERIFY(child.waitForFinished(20000));

        const QByteArray left = ReadBytes(Path());
        QVERIFY2(left == m_old || left == m_new, qPrintable(u"round %1"_s.arg(round)));
        (left == m_old ? olds : news)++;
        // A temporary file left behind is counted but allowed; the bool adds 0 or 1.
        leftovers += QFile::exists(AtomicFile::TemporaryPath(Path()));
    }
    qInfo("killed 60 saving processes: %d left the old text, %d the new, %d a temporary file", olds,
          news, leftovers);
    CheckNextSave();
}

// The parameters dialog saves three fields at once; killed at any instant it leaves all three
// old or all three new, never a file with some of each.
void tst_IniCrash::dialogKilledAtRandomInstants()
{
    // Writes the three fields with separate saves, as the dialog's result should look, and returns
    // the resulting bytes.
    const auto write = [this](const CrashStates::DialogFields &fields) {
        IniFile ini(Path());
        ini.Write(Settings::CityCode, fields.code);
        ini.Write(Settings::MoveMsg, fields.tip);
        ini.Write(Settings::PicAlong, fields.picturesAlone ? u"1"_s : u"0"_s);
        return ReadBytes(Path());
    };
    // New fields first and old fields last, so the file starts in the old state and both
    // references are known.
    const QByteArray saved = write(CrashStates::NewFields());
    const QByteArray before = write(CrashStates::OldFields());
    int olds = 0;
    int news = 0;
    int broken = 0;
    constexpr int kKills = 200;
    for (int round = 0; round < kKills; ++round) {
        QProcess child;
        child.start(QStringLiteral(PARAMS_DIALOG_CHILD), {m_dir->path()});
        QVERIFY(child.waitForReadyRead(20000));
        QThread::usleep(QRandomGenerator::global()->bounded(20000));
        child.kill();
        QVERIFY(child.waitForFinished(20000));
        // A dialog save that fails returns 3 and a normal exit, so requiring a crash exit rules
        // that out.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QByteArray left = ReadBytes(Path());
        if (left == before)
            ++olds;
        else if (left == saved)
            ++news;
        else
            ++broken;
    }
    qInfo("killed %d dialog saves: %d left the old fields, %d the new, %d a mix or a broken file",
          kKills, olds, news, broken);
    QCOMPARE(broken, 0);
    CheckNextSave();
}

QTEST_GUILESS_MAIN(tst_IniCrash)
#include "tst_IniCrash.moc"
