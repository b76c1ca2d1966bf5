#include "about/Aboutus.h"
#include "config/sysParams.h"
#include "platform/Messages.h"
#include "platform/Monitors.h"
#include "rates/RoomSchema.h"
#include "rates/RoomStore.h"
#include "rates/ShowRoom.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace Qt::Literals::StringLiterals;

// Every dialog puts itself at the top-left corner of monitor 0 when it becomes active, and
// again each time it is activated after being moved away. Runs on Xvfb with the monitors
// that tests/xvfb-run.sh makes (two side by side, or one).
class tst_DialogPlacement : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void dialogReturnsToMonitorZero_data();
    void dialogReturnsToMonitorZero();
    void editorBoxesOpenOnMonitorZero_data();
    void editorBoxesOpenOnMonitorZero();

private:
    void recordBoxes();
    std::unique_ptr<QDialog> makeDialog(const QString &which, QWidget *owner);

    QTemporaryDir m_folder;
    RoomStore m_store;
    QStringList m_boxes;
};

void tst_DialogPlacement::initTestCase()
{
    QVERIFY(m_folder.isValid());
    recordBoxes();
    const QString connStr =
        u"Provider=SQLite;Data Source="_s + m_folder.filePath(u"Database.accdb"_s);
    QFile database(m_folder.filePath(u"Database.accdb"_s));
    QVERIFY(database.open(QIODevice::WriteOnly));
    database.close();
    m_store.Open(connStr);
    RoomSchema::CreateTable(m_store, connStr);
    RoomSchema::AddSampleRooms(m_store);
    qInfo("monitors: %lld", qlonglong(Monitors::Rects().size()));
    QVERIFY(!Monitors::Rects().isEmpty());
}

void tst_DialogPlacement::recordBoxes()
{
    Messages::SetPresenterForTesting([this](const Messages::Shown &box) {
        m_boxes << box.caption + u": "_s + box.text;
        return false;
    });
}

void tst_DialogPlacement::cleanupTestCase()
{
    Messages::SetPresenterForTesting({});
}

std::unique_ptr<QDialog> tst_DialogPlacement::makeDialog(const QString &which, QWidget *owner)
{
    if (which == u"TsysParamsForm"_s)
        return std::make_unique<TsysParamsForm>(m_folder.path(), owner);
    if (which == u"TShowRoomForm"_s)
        return std::make_unique<TShowRoomForm>(m_store, owner);
    return std::make_unique<TAboutusForm>(owner);
}

void tst_DialogPlacement::dialogReturnsToMonitorZero_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("parameters dialog") << u"TsysParamsForm"_s;
    QTest::newRow("room-rate editor") << u"TShowRoomForm"_s;
    QTest::newRow("about box") << u"TAboutusForm"_s;
}

void tst_DialogPlacement::dialogReturnsToMonitorZero()
{
    QFETCH(QString, which);
    const QList<QRect> monitors = Monitors::Rects();
    const QPoint corner = monitors.at(0).topLeft();
    // The board stands on the last monitor, as the show sequence leaves it.
    const QRect boardArea = monitors.last();
    QWidget board(nullptr, Qt::Window | Qt::FramelessWindowHint);
    board.setGeometry(boardArea.adjusted(0, 0, -boardArea.width() / 2, -boardArea.height() / 2));
    board.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board));

    const std::unique_ptr<QDialog> dialog = makeDialog(which, &board);
    const QPoint away = boardArea.topLeft() + QPoint(boardArea.width() / 3, 200);
    dialog->move(away);
    dialog->show();
    dialog->activateWindow();
    QTRY_VERIFY(dialog->isActiveWindow());
    QTRY_COMPARE(dialog->pos(), corner);
    QCOMPARE(QGuiApplication::screenAt(dialog->geometry().center()),
             QGuiApplication::screens().at(0));
    const QSize size = dialog->size();

    // Dragged away, then the board is active for a while, then the dialog again.
    dialog->move(away);
    QTRY_COMPARE(dialog->pos(), away);
    board.activateWindow();
    QTRY_VERIFY(board.isActiveWindow());
    QCOMPARE(dialog->pos(), away);
    dialog->activateWindow();
    QTRY_VERIFY(dialog->isActiveWindow());
    QTRY_COMPARE(dialog->pos(), corner);
    QCOMPARE(dialog->size(), size);

    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QDir::temp().filePath(u"zorvane-placement-%1.png"_s.arg(which)));
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join(u'\n')));
}

// The editor's boxes open on monitor 0 where staff work, also while the board fills the
// last monitor: those it owns over the editor, which has moved there, and the one of a
// failed list read, which comes while the editor is still being shown.
void tst_DialogPlacement::editorBoxesOpenOnMonitorZero_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("list read fails on opening") << u"open"_s;
    QTest::newRow("delete before a pick") << u"AdvGlassButton1"_s;
    QTest::newRow("confirm with an empty field") << u"AdvGlassButton4"_s;
}

void tst_DialogPlacement::editorBoxesOpenOnMonitorZero()
{
    QFETCH(QString, action);
    const QRect monitorZero = Monitors::Rects().at(0);
    const QRect boardArea = Monitors::Rects().last();
    QWidget board(nullptr, Qt::Window | Qt::FramelessWindowHint);
    board.setGeometry(boardArea);
    board.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board));

    // A store that was never opened, as without Params.ini: the list read fails.
    RoomStore bare;
    const bool failingRead = action == u"open"_s;
    TShowRoomForm editor(failingRead ? bare : m_store, &board);
    editor.setModal(true);

    Messages::SetPresenterForTesting({});
    const auto restore = qScopeGuard([this] { recordBoxes(); });
    QList<QRect> boxes;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(window); box && box->isVisible()) {
                boxes << box->frameGeometry();
                box->accept();
            }
        }
    });
    poll.start(20);
    editor.show();
    if (!failingRead) {
        QTRY_VERIFY(editor.isActiveWindow());
        QTRY_COMPARE(editor.pos(), monitorZero.topLeft());
        editor.findChild<QLineEdit *>(u"Edit3"_s)->clear();
        QTest::mouseClick(editor.findChild<QPushButton *>(action), Qt::LeftButton);
    }
    QTRY_COMPARE(boxes.size(), 1);
    QVERIFY2(monitorZero.contains(boxes.first()),
             qPrintable(u"box at %1,%2"_s.arg(boxes.first().x()).arg(boxes.first().y())));
}

QTEST_MAIN(tst_DialogPlacement)
#include "tst_dialogplacement.moc"
