/*
 * Drives the TsysParamsForm dialog against a Params.ini in a temporary folder. Each test writes
 * kFile, or nothing, and opens the form for that folder. It then types or clicks, and checks
 * widgets, the dialog result and the file's exact bytes. init replaces the message presenter so
 * that error boxes are recorded in m_shown instead of shown. cleanup restores that presenter and
 * the monitor source so later tests start from the defaults. Confirm is AdvGlassButton4 and closes
 * with Accepted after a successful save; AdvGlassButton2 closes with Rejected and writes nothing.
 */
#include "IniTestSupport.h"
#include "config/IniFile.h"
#include "config/sysParams.h"
#include "platform/Fonts.h"
#include "platform/Messages.h"
#include "platform/Monitors.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using IniTest::ReadBytes;
using IniTest::WriteBytes;

class tst_sysParams : public QObject
{
    Q_OBJECT

private:
    QString Path() const { return m_dir->filePath(u"Params.ini"_s); }
    QString Folder() const { return QDir::toNativeSeparators(m_dir->path()); }
    // Shows the form, so isVisible after a click tells whether the dialog closed.
    std::unique_ptr<TsysParamsForm> Open();
    // Q_ASSERT only checks in debug builds; elsewhere a misspelt name yields a null pointer that
    // the caller then dereferences.
    template <class T> static T *Child(QWidget *form, const QString &name)
    {
        T *child = form->findChild<T *>(name);
        Q_ASSERT(child);
        return child;
    }
    static void Click(QWidget *form, const QString &button)
    {
        QTest::mouseClick(Child<QPushButton>(form, button), Qt::LeftButton);
    }

    // A new folder per test and data row, so files never carry over.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Messages recorded by the test presenter, cleared in init so counts are per test.
    QList<Messages::Shown> m_shown;

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void layoutAndTexts();
    void withoutParamsIni();
    void loadsTheFile();
    void along_data();
    void along();
    void emptiedCodeSavesEmpty();
    void dataPathIsNotSaved();
    void closeSavesNothing();
    void failedWriteKeepsDialogOpen();
    void activationMovesToFirstMonitor();
};

// CRLF throughout with Msg given as raw UTF-8 bytes; several tests compare the file to these bytes
// to show that nothing changed.
const QByteArray kFile = "[City]\r\nCode=101270101\r\n[connection]\r\n"
                         "constr=Provider=SQLite;Data Source=\r\nbasename=/opt/board\r\n"
                         "basepath=/Database.accdb\r\n[PicAlong]\r\nAlong=0\r\n"
                         "[MoveShow]\r\nMsg=\xE6\xB8\xA9\xE9\xA6\xA8\r\n";

void tst_sysParams::initTestCase()
{
    Fonts::InstallSubstitutes();
}

void tst_sysParams::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_shown.clear();
    // Each message is appended instead of shown, and the presenter returns true.
    Messages::SetPresenterForTesting([this](const Messages::Shown &shown) {
        m_shown.append(shown);
        return true;
    });
}

void tst_sysParams::cleanup()
{
    // An empty function restores the default presenter and monitor source.
    Messages::SetPresenterForTesting({});
    Monitors::SetSourceForTesting({});
}

std::unique_ptr<TsysParamsForm> tst_sysParams::Open()
{
    // The form has no parent widget; the unique_ptr owns it.
    auto form = std::make_unique<TsysParamsForm>(Folder(), nullptr);
    form->show();
    return form;
}

void tst_sysParams::layoutAndTexts()
{
    // Texts and geometry are checked without showing the form.
    TsysParamsForm form(Folder(), nullptr);
    QCOMPARE(form.windowTitle(), u"系统参数设置"_s);
    QCOMPARE(form.size(), QSize(530, 212));
    QCOMPARE(Child<QGroupBox>(&form, u"GroupBox1"_s)->title(), u"系统执行参数"_s);
    QCOMPARE(Child<QGroupBox>(&form, u"GroupBox1"_s)->geometry(), QRect(4, 2, 523, 207));
    QCOMPARE(Child<QLineEdit>(&form, u"Edit1"_s)->geometry(), QRect(96, 24, 185, 21));
    QCOMPARE(Child<QLineEdit>(&form, u"Edit5"_s)->geometry(), QRect(96, 130, 417, 21));
    QCOMPARE(Child<QCheckBox>(&form, u"AdvOfficeCheckBox1"_s)->text(), u"展示图片可以单独显示"_s);
    QCOMPARE(Child<QPushButton>(&form, u"AdvGlassButton4"_s)->text(), u"确认&A"_s);
    QCOMPARE(Child<QPushButton>(&form, u"AdvGlassButton4"_s)->geometry(), QRect(226, 173, 91, 28));
    QCOMPARE(Child<QPushButton>(&form, u"AdvGlassButton2"_s)->text(), u"关闭&Q"_s);
    QVERIFY(Child<QLineEdit>(&form, u"Edit2"_s)->isReadOnly());
    QVERIFY(Child<QLineEdit>(&form, u"Edit4"_s)->isReadOnly());
    QVERIFY(!Child<QLineEdit>(&form, u"Edit3"_s)->isReadOnly());

    // Labels are collected in findChildren order, so the list also fixes their order.
    QStringList labels;
    for (const QLabel *label : form.findChildren<QLabel *>())
        labels << label->text();
    QCOMPARE(labels, (QStringList{u"区域编号"_s, u"数据驱动"_s, u"数据路径"_s, u"读取方式"_s,
                                  u"温馨提示"_s}));

    // Tab order: region code, the two buttons, then the fields from top to bottom.
    QStringList order;
    // Walks the focus chain from Edit1, skipping widgets with NoFocus such as the labels and the
    // group box, until eight focusable names are collected.
    QWidget *w = Child<QLineEdit>(&form, u"Edit1"_s);
    for (int i = 0; i < 8; ++i, w = w->nextInFocusChain()) {
        while (w->focusPolicy() == Qt::NoFocus)
            w = w->nextInFocusChain();
        order << w->objectName();
    }
    QCOMPARE(order, (QStringList{u"Edit1"_s, u"AdvGlassButton4"_s, u"AdvGlassButton2"_s, u"Edit2"_s,
                                 u"Edit3"_s, u"Edit4"_s, u"Edit5"_s, u"AdvOfficeCheckBox1"_s}));
}

// Without Params.ini the fields keep their first contents and confirming creates no file.
void tst_sysParams::withoutParamsIni()
{
    auto form = Open();
    QCOMPARE(Child<QLineEdit>(form.get(), u"Edit1"_s)->text(), QString());
    QVERIFY(Child<QLineEdit>(form.get(), u"Edit5"_s)
                ->text()
                .startsWith(u"各位小主您们好，欢迎您下榻酒店，有事请咨询前台，电话"_s));
    QVERIFY(!Child<QCheckBox>(form.get(), u"AdvOfficeCheckBox1"_s)->isChecked());
    // The grab is only saved for inspection; nothing is compared against it.
    form->grab().save(QDir::temp().filePath(u"zorvane_sysParams_fresh.png"_s));

    Click(form.get(), u"AdvGlassButton4"_s);
    QVERIFY(!form->isVisible());
    QCOMPARE(form->result(), int(QDialog::Accepted));
    // Confirming with no Params.ini creates no file.
    QVERIFY(QDir(m_dir->path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    QVERIFY(m_shown.isEmpty());
}

void tst_sysParams::loadsTheFile()
{
    QVERIFY(WriteBytes(Path(), kFile));
    auto form = Open();
    QCOMPARE(Child<QLineEdit>(form.get(), u"Edit1"_s)->text(), u"101270101"_s);
    QCOMPARE(Child<QLineEdit>(form.get(), u"Edit2"_s)->text(), u"Provider=SQLite;Data Source="_s);
    QCOMPARE(Child<QLineEdit>(form.get(), u"Edit3"_s)->text(), u"/opt/board"_s);
    QCOMPARE(Child<QLineEdit>(form.get(), u"Edit4"_s)->text(), u"/Database.accdb"_s);
    QCOMPARE(Child<QLineEdit>(form.get(), u"Edit5"_s)->text(), u"温馨"_s);
    form->grab().save(QDir::temp().filePath(u"zorvane_sysParams_loaded.png"_s));
}

// Any Along but "0" shows ticked, and the box saves "1" or "0".
void tst_sysParams::along_data()
{
    QTest::addColumn<QByteArray>("along");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("saved");
    QTest::newRow("2") << "Along=2"_ba << true << u"1"_s;
    QTest::newRow("1") << "Along=1"_ba << true << u"1"_s;
    QTest::newRow("0") << "Along=0"_ba << false << u"0"_s;
    QTest::newRow("missing") << "Other=0"_ba << false << u"0"_s;
}

void tst_sysParams::along()
{
    QFETCH(QByteArray, along);
    QFETCH(bool, ticked);
    QFETCH(QString, saved);
    // Replaces the Along line's value; the "missing" row renames the key so that Along is absent.
    QVERIFY(WriteBytes(Path(), QByteArray(kFile).replace("Along=0", along)));
    auto form = Open();
    QCOMPARE(Child<QCheckBox>(form.get(), u"AdvOfficeCheckBox1"_s)->isChecked(), ticked);
    Click(form.get(), u"AdvGlassButton4"_s);
    QVERIFY(!form->isVisible());
    QCOMPARE(IniFile(Path()).Read({u"PicAlong"_s, u"Along"_s, u"<none>"_s}), saved);
}

void tst_sysParams::emptiedCodeSavesEmpty()
{
    QVERIFY(WriteBytes(Path(), kFile));
    auto form = Open();
    Child<QLineEdit>(form.get(), u"Edit1"_s)->clear();
    Click(form.get(), u"AdvGlassButton4"_s);
    // The Code line stays in place with an empty value and its CRLF ending.
    QVERIFY(ReadBytes(Path()).contains("[City]\r\nCode=\r\n"));
    QCOMPARE(IniFile(Path()).Read(Settings::CityCode), QString());
}

// Typing in the data path changes nothing in the file; the read-only fields take no typing.
void tst_sysParams::dataPathIsNotSaved()
{
    QVERIFY(WriteBytes(Path(), kFile));
    auto form = Open();
    // Edit3 accepts typing but is not saved, and the read-only Edit2 ignores keys; rewriting
    // unchanged values must give the same bytes.
    QTest::keyClicks(Child<QLineEdit>(form.get(), u"Edit3"_s), u"/elsewhere"_s);
    QTest::keyClicks(Child<QLineEdit>(form.get(), u"Edit2"_s), u"x"_s);
    QCOMPARE(Child<QLineEdit>(form.get(), u"Edit2"_s)->text(), u"Provider=SQLite;Data Source="_s);
    Click(form.get(), u"AdvGlassButton4"_s);
    QCOMPARE(ReadBytes(Path()), kFile);
}

void tst_sysParams::closeSavesNothing()
{
    QVERIFY(WriteBytes(Path(), kFile));
    auto form = Open();
    Child<QLineEdit>(form.get(), u"Edit1"_s)->setText(u"101010100"_s);
    Click(form.get(), u"AdvGlassButton2"_s);
    QVERIFY(!form->isVisible());
    QCOMPARE(form->result(), int(QDialog::Rejected));
    QCOMPARE(ReadBytes(Path()), kFile);
}

// The failed first write is reported once with the full path; the tip and the switch are not
// written and the dialog stays open.
void tst_sysParams::failedWriteKeepsDialogOpen()
{
    QVERIFY(WriteBytes(Path(), kFile));
    // The owner may only read, so the first write on confirm fails.
    QVERIFY(QFile::setPermissions(Path(), QFileDevice::ReadOwner));
    auto form = Open();
    Child<QLineEdit>(form.get(), u"Edit1"_s)->setText(u"101010100"_s);
    Child<QLineEdit>(form.get(), u"Edit5"_s)->setText(u"新的提示"_s);
    Child<QCheckBox>(form.get(), u"AdvOfficeCheckBox1"_s)->setChecked(true);
    Click(form.get(), u"AdvGlassButton4"_s);

    // Exactly one message: after the first failure no further writes are attempted or reported.
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown[0].caption, Messages::ProgramTitle());
    QCOMPARE(m_shown[0].text,
             u"Unable to write to "_s + Folder() + QDir::separator() + u"Params.ini"_s);
    QCOMPARE(m_shown[0].icon, Messages::Icon::Error);
    QVERIFY(form->isVisible());
    // Neither the new code, the tip nor the switch reached the file.
    QCOMPARE(ReadBytes(Path()), kFile);
}

// Every activation puts the dialog's corner on the first monitor's corner.
void tst_sysParams::activationMovesToFirstMonitor()
{
    // The first monitor in the list is not the leftmost one, so the position (1920, 0) proves that
    // list order decides, not geometry.
    Monitors::SetSourceForTesting([] {
        return QList<QRect>{{1920, 0, 1920, 1080}, {0, 0, 1920, 1080}};
    });
    auto form = Open();
    // Two starting points show that each activation moves the dialog back, not only the first.
    for (const QPoint elsewhere : {QPoint(300, 200), QPoint(10, 700)}) {
        form->move(elsewhere);
        // The activation event is sent directly, so the test does not depend on a window manager
        // activating the window.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(form.get(), &activate);
        QCOMPARE(form->pos(), QPoint(1920, 0));
    }
}

QTEST_MAIN(tst_sysParams)
#include "tst_sysParams.moc"
