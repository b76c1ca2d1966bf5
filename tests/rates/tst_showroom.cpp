// The room-rate editor on a real SQLite file, its boxes recorded instead of shown.
#include "platform/Fonts.h"
#include "platform/Messages.h"
#include "platform/Monitors.h"
#include "rates/RoomGrid.h"
#include "rates/RoomRates.h"
#include "rates/RoomSchema.h"
#include "rates/RoomStore.h"
#include "rates/ShowRoom.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace Qt::Literals::StringLiterals;

// Registers RoomRecord with Qt's meta-type system so that a QTest data column can carry
// QList<RoomRecord>, as delete_reloadKeepsNoCellOfTheEarlierList_data does.
Q_DECLARE_METATYPE(RoomRecord)

class tst_ShowRoom : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void emptyTable_headerAndOneEmptyRow_pickDoesNothing();
    void load_listsRowsAsTheDatabaseRendersThem();
    void list_columnWidthsOnScreen();
    void confirmUntouched_addsDefaultRoomThenAsksForName();
    void confirm_firstEmptyFieldStopsIt_data();
    void confirm_firstEmptyFieldStopsIt();
    void confirm_blanksAreNotEmpty();
    void confirm_noNumber_showsDatabaseErrorKeepsFields();
    void pickAndChange_updatesRowsKeepsFieldsAndList();
    void change_withEditedCode_changesNothingButReportsSuccess();
    void delete_inAddMode_asksToPickARoomFirst();
    void delete_afterPickAndYes_removesRowsAndReloads();
    void delete_reloadKeepsNoCellOfTheEarlierList_data();
    void delete_reloadKeepsNoCellOfTheEarlierList();
    void delete_answeredNo_keepsRows();
    void listReadFails_dialogStillOpens();
    void activate_movesToFirstMonitor();
    void screenshot_listPageWithDemoRooms();
    void screenshot_deleteBeforePickMessage();

private:
    void RecordBoxes();
    std::unique_ptr<TShowRoomForm> OpenDialog();
    QLineEdit *Edit(int n) const;
    void Click(const QString &button);
    void Pick(const QString &code);
    RoomGrid *Grid() const;
    QStringList FieldTexts() const;
    QList<QStringList> ListCells() const;
    int Count(const QString &where = QString());

    // Owns the folder that holds the database file. It is created fresh in init and reset last in
    // cleanup, so the file outlives the store that reads it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RoomStore> m_store;
    // The dialog under test. Each test assigns it from OpenDialog, and Edit, Grid, Click, Pick,
    // FieldTexts and ListCells all dereference it, so they may only run after that.
    std::unique_ptr<TShowRoomForm> m_dialog;
    // Every message box the editor asked for, in the order asked, as recorded by the presenter set
    // in RecordBoxes. It is cleared in init, and some tests clear it again just before the step
    // they check.
    QList<Messages::Shown> m_boxes;
    // What the recorded presenter hands back for each box. It is true by default and reset in
    // init; delete_answeredNo_keepsRows sets it to false to answer the delete question with no.
    bool m_answer = true;
};

void tst_ShowRoom::initTestCase()
{
    Fonts::InstallSubstitutes();
    // Boxes are recorded rather than shown for the whole run. Only
    // screenshot_deleteBeforePickMessage removes the presenter, and its scope guard calls
    // RecordBoxes again afterwards.
    RecordBoxes();
}

void tst_ShowRoom::RecordBoxes()
{
    // The lambda captures this, so it reads m_answer when each box comes up, not when it is
    // installed. A test can therefore change the answer after the dialog is already open.
    Messages::SetPresenterForTesting([this](const Messages::Shown &box) {
        m_boxes << box;
        return m_answer;
    });
}

void tst_ShowRoom::init()
{
    // A new directory for each test gives every test its own database file, so no rows from one
    // test reach the next.
    m_dir = std::make_unique<QTemporaryDir>();
    const QString file = m_dir->filePath(u"Database.accdb"_s);
    QFile(file).open(QIODevice::WriteOnly);
    const QString connStr = u"Provider=SQLite;Data Source="_s + file;
    m_store = std::make_unique<RoomStore>();
    m_store->Open(connStr);
    // The Room table exists at the start of every test. The tests that need a failing read drop it
    // afterwards.
    RoomSchema::CreateTable(*m_store, connStr);
    // Reset per test so that boxes and answers from an earlier test cannot carry over into this
    // one.
    m_boxes.clear();
    m_answer = true;
}

void tst_ShowRoom::cleanup()
{
    // The dialog is built on a reference to the store, so it is destroyed first. The store goes
    // next, then the directory that holds its file.
    m_dialog.reset();
    m_store.reset();
    m_dir.reset();
}

std::unique_ptr<TShowRoomForm> tst_ShowRoom::OpenDialog()
{
    // Because there is no parent, the unique_ptr alone owns the dialog. The store passed by
    // reference must outlive it. show() makes the widgets visible so that clicks and visualRect
    // give real on-screen results.
    auto dialog = std::make_unique<TShowRoomForm>(*m_store, nullptr);
    dialog->show();
    return dialog;
}

QLineEdit *tst_ShowRoom::Edit(int n) const
{
    // The six entry fields are found by object name, Edit1 to Edit6. findChild returns null if no
    // child has that name.
    return m_dialog->findChild<QLineEdit *>(u"Edit%1"_s.arg(n));
}

RoomGrid *tst_ShowRoom::Grid() const
{
    return m_dialog->findChild<RoomGrid *>(u"AdvStringGrid2"_s);
}

void tst_ShowRoom::Click(const QString &button)
{
    // If the button is missing, QVERIFY fails the test and returns from this helper before any
    // click is sent.
    auto *target = m_dialog->findChild<QPushButton *>(button);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton);
}

// A double-click on the row with the code, as staff do it on the list page.
void tst_ShowRoom::Pick(const QString &code)
{
    // Switches to tab index 1, the list page, so that the grid is on screen and visualRect returns
    // the row's real position.
    m_dialog->findChild<QTabWidget *>(u"PageControl1"_s)->setCurrentIndex(1);
    RoomGrid *grid = Grid();
    // Grid row 0 is the header, so the search starts at row 1. Column 1 holds the room code, and
    // the first matching row wins.
    for (int r = 1; r < grid->RowCount(); ++r) {
        if (grid->Cell(r, 1) != code)
            continue;
        // Cell counts the header as row 0, but the model does not, hence r - 1. For example, a
        // code in grid row 3 is model row 2. The click goes to column 2.
        const QPoint at = grid->visualRect(grid->model()->index(r - 1, 2)).center();
        // A single click selects the row first, and the double-click that follows picks it.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        return;
    }
    // Reached only when no row carries the code, so a mistyped code fails the test instead of
    // silently leaving the dialog in add mode.
    QFAIL(qPrintable(u"no row with code "_s + code));
}

QStringList tst_ShowRoom::FieldTexts() const
{
    QStringList texts;
    // Fields are returned by position: index 0 is Edit1 and index 1 is Edit2, the code field that
    // several tests read.
    for (int n = 1; n <= 6; ++n)
        texts << Edit(n)->text();
    return texts;
}

// Every cell below the header, row by row, column 0 included.
QList<QStringList> tst_ShowRoom::ListCells() const
{
    QList<QStringList> rows;
    // Starts at 1 to skip the header. On an empty table this still yields one row of seven empty
    // strings, the shape that delete_reloadKeepsNoCellOfTheEarlierList expects.
    for (int r = 1; r < Grid()->RowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < Grid()->columnCount(); ++c)
            row << Grid()->Cell(r, c);
        rows << row;
    }
    return rows;
}

int tst_ShowRoom::Count(const QString &where)
{
    // The where text is appended to the query as it stands, so callers pass a whole clause such as
    // "Where Code='BJ'". The empty default counts every row.
    return int(m_store->Read(u"Select Code From Room "_s + where)->rows.size());
}

void tst_ShowRoom::emptyTable_headerAndOneEmptyRow_pickDoesNothing()
{
    m_dialog = OpenDialog();
    // Even an empty table shows two grid rows: the header and one empty row.
    QCOMPARE(Grid()->RowCount(), 2);
    QCOMPARE(Grid()->Cell(0, 2), u"      房型"_s);
    QCOMPARE(Grid()->Cell(1, 1), QString());
    const QStringList before = FieldTexts();
    m_dialog->findChild<QTabWidget *>(u"PageControl1"_s)->setCurrentIndex(1);
    const QPoint at = Grid()->visualRect(Grid()->model()->index(0, 1)).center();
    // Model row 0 is that empty row. Double-clicking it must leave the mode, the fields, the tab
    // and the box list exactly as they were.
    QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, at);
    QVERIFY(!m_dialog->IsEditMode());
    QCOMPARE(FieldTexts(), before);
    QCOMPARE(m_dialog->findChild<QTabWidget *>(u"PageControl1"_s)->currentIndex(), 1);
    QVERIFY(m_boxes.isEmpty());
}

void tst_ShowRoom::load_listsRowsAsTheDatabaseRendersThem()
{
    RoomSchema::AddSampleRooms(*m_store);
    m_dialog = OpenDialog();
    const QList<RoomRecord> rooms = RoomSchema::SampleRooms();
    // One grid row for each sample room, plus the header row.
    QCOMPARE(Grid()->RowCount(), rooms.size() + 1);
    for (int r = 1; r <= rooms.size(); ++r) {
        const RoomRecord &room = rooms.at(r - 1);
        // Column 0 stays blank in every data row, and the room values start at column 1.
        QCOMPARE(Grid()->Cell(r, 0), QString());
        const QStringList row{Grid()->Cell(r, 1), Grid()->Cell(r, 2), Grid()->Cell(r, 3),
                              Grid()->Cell(r, 4), Grid()->Cell(r, 5), Grid()->Cell(r, 6)};
        // Columns 1 to 6 must hold code, name, the three rates and the flag, each rate as its
        // toString text.
        QCOMPARE(row, (QStringList{room.Code, room.Roomname, room.Stdprice.toString(),
                                   room.Saleprice.toString(), room.clubprice.toString(),
                                   room.Flag}));
    }
    QVERIFY(!m_dialog->IsEditMode());
}

// Staff see exactly these widths, the narrow first column too: neither the header's
// minimum section size nor a stretch may change them. A column's width is its pitch on
// screen, the grid line at its right included.
void tst_ShowRoom::list_columnWidthsOnScreen()
{
    RoomSchema::AddSampleRooms(*m_store);
    m_dialog = OpenDialog();
    m_dialog->findChild<QTabWidget *>(u"PageControl1"_s)->setCurrentIndex(1);
    // Waiting until the window is exposed lets the layout settle, so the section sizes read below
    // are the ones shown on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    QList<int> widths, starts;
    for (int c = 0; c < Grid()->columnCount(); ++c) {
        widths << Grid()->horizontalHeader()->sectionSize(c);
        starts << Grid()->columnViewportPosition(c);
    }
    // Each start is the running sum of the widths before it: 0, then 23, then 23+76=99, then
    // 99+139=238, 238+72=310, 310+64=374 and 374+64=438.
    QCOMPARE(widths, (QList<int>{23, 76, 139, 72, 64, 64, 44}));
    QCOMPARE(starts, (QList<int>{0, 23, 99, 238, 310, 374, 438}));
    // The first data row begins 23 pixels down, right below the 23-pixel header.
    QCOMPARE(Grid()->rowViewportPosition(1), 23);
    QCOMPARE(Grid()->horizontalHeader()->height(), 23);
}

void tst_ShowRoom::confirmUntouched_addsDefaultRoomThenAsksForName()
{
    m_dialog = OpenDialog();
    // Nothing was typed, so confirm writes whatever the fields hold when the dialog opens. The
    // checks below show those values produce one room, SW.
    Click(u"AdvGlassButton4"_s);
    const Result<QList<RoomRecord>> rooms = m_store->ReadTileRooms();
    QCOMPARE(rooms->size(), 1);
    const RoomRecord &room = rooms->at(0);
    QCOMPARE(room.Roomname, u"商务标间"_s);
    QCOMPARE(room.Code, u"SW"_s);
    QCOMPARE(RoomValues::Rate(room.Stdprice).value(), 0.0);
    QCOMPARE(RoomValues::Rate(room.Saleprice).value(), 0.0);
    QCOMPARE(RoomValues::Rate(room.clubprice).value(), 0.0);
    QCOMPARE(room.Flag, u"1"_s);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.at(0).caption, u"数据校验...."_s);
    QCOMPARE(m_boxes.at(0).text, u"确认成功.....,谢谢！"_s);
    QCOMPARE(m_boxes.at(0).icon, Messages::Icon::Error);
    // After a successful add, all six fields are empty. That is why the second confirm below stops
    // at the name.
    QCOMPARE(FieldTexts(), QStringList(6, QString()));
    QVERIFY(!m_dialog->IsEditMode());

    Click(u"AdvGlassButton4"_s);
    QCOMPARE(m_boxes.size(), 2);
    QCOMPARE(m_boxes.at(1).text, u"请输入展示房型名称.....,谢谢！"_s);
    // The second confirm was refused, so the table still holds the single room.
    QCOMPARE(Count(), 1);
}

// Only the first empty field is named, nothing is written, and the dialog stays as it was.
void tst_ShowRoom::confirm_firstEmptyFieldStopsIt_data()
{
    // emptied lists the field numbers to clear, counted from 1, and message is the one box
    // expected. In every row the message belongs to the lowest-numbered emptied field: with {1,
    // 4}, field 1's message comes, not field 4's.
    QTest::addColumn<QList<int>>("emptied");
    QTest::addColumn<QString>("message");
    QTest::newRow("executed") << QList<int>{4} << u"请输入展示房型执行价.....,谢谢！"_s;
    QTest::newRow("name and executed") << QList<int>{1, 4} << u"请输入展示房型名称.....,谢谢！"_s;
    QTest::newRow("code") << QList<int>{2, 6} << u"请输入展示房型代码.....,谢谢！"_s;
    QTest::newRow("listed") << QList<int>{3} << u"请输入展示房型挂牌价.....,谢谢！"_s;
    QTest::newRow("member") << QList<int>{5, 6} << u"请输入展示房会员价.....,谢谢！"_s;
    QTest::newRow("index") << QList<int>{6} << u"请输入展示房性价比.....,谢谢！"_s;
}

void tst_ShowRoom::confirm_firstEmptyFieldStopsIt()
{
    QFETCH(QList<int>, emptied);
    QFETCH(QString, message);
    // Without the table any statement would fail with a second box.
    m_store->Execute({u"Drop Table Room"_s}, {});
    m_dialog = OpenDialog();
    // With the table gone, opening the dialog records a read-error box (see
    // listReadFails_dialogStillOpens), so the list is cleared before the confirm is checked.
    m_boxes.clear();
    for (int n : emptied)
        Edit(n)->clear();
    const QStringList before = FieldTexts();
    Click(u"AdvGlassButton4"_s);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.at(0).caption, u"数据校验...."_s);
    QCOMPARE(m_boxes.at(0).text, message);
    // Unchanged fields show that the refused confirm cleared nothing, unlike a successful add.
    QCOMPARE(FieldTexts(), before);
    QVERIFY(m_dialog->isVisible());
}

void tst_ShowRoom::confirm_blanksAreNotEmpty()
{
    m_dialog = OpenDialog();
    // Three spaces count as filled: only empty text stops the confirm. The add goes through and
    // stores the spaces as the name.
    Edit(1)->setText(u"   "_s);
    Click(u"AdvGlassButton4"_s);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.at(0).text, u"确认成功.....,谢谢！"_s);
    QCOMPARE(m_store->ReadListRooms()->at(0).Roomname, u"   "_s);
}

void tst_ShowRoom::confirm_noNumber_showsDatabaseErrorKeepsFields()
{
    m_dialog = OpenDialog();
    // A non-numeric listed rate passes the empty checks and fails only in the database. That box
    // carries the program title instead of the validation caption, and the fields stay for
    // correction.
    Edit(3)->setText(u"abc"_s);
    const QStringList before = FieldTexts();
    Click(u"AdvGlassButton4"_s);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.at(0).caption, Messages::ProgramTitle());
    QVERIFY(!m_boxes.at(0).text.isEmpty());
    QVERIFY(!m_boxes.at(0).text.contains(u"成功"_s));
    QCOMPARE(FieldTexts(), before);
    QCOMPARE(Count(), 0);

    // The same fields with a number then succeed, so the failed attempt left nothing behind.
    Edit(3)->setText(u"399"_s);
    Click(u"AdvGlassButton4"_s);
    QCOMPARE(m_boxes.last().text, u"确认成功.....,谢谢！"_s);
    QCOMPARE(Count(), 1);
}

// Both rows with the code change; the list keeps showing what it read at the opening.
void tst_ShowRoom::pickAndChange_updatesRowsKeepsFieldsAndList()
{
    RoomSchema::AddSampleRooms(*m_store);
    // A second room with the code BJ, with fields in RoomRecord order: name, code, three rates,
    // flag. Pick takes the first BJ row in the grid, which the field check below shows to be the
    // sample room.
    RoomRates::Add(*m_store, {u"标准间(二)"_s, u"BJ"_s, u"1"_s, u"2"_s, u"3"_s, u"2"_s});
    m_dialog = OpenDialog();
    Pick(u"BJ"_s);
    QVERIFY(m_dialog->IsEditMode());
    QCOMPARE(m_dialog->findChild<QTabWidget *>(u"PageControl1"_s)->currentIndex(), 0);
    // Picking fills the six fields from the row and switches back to tab 0, the entry page.
    QCOMPARE(FieldTexts(), (QStringList{u"标准间"_s, u"BJ"_s, u"388"_s, u"268"_s, u"238"_s, u"4"_s}));

    Edit(3)->setText(u"399.00"_s);
    Click(u"AdvGlassButton4"_s);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.at(0).text, u"修改确认成功.....,谢谢！"_s);
    QCOMPARE(FieldTexts().at(2), u"399.00"_s);
    QVERIFY(m_dialog->IsEditMode());
    const Result<QueryRows> bj =
        m_store->Read(u"Select Roomname,Stdprice,Saleprice,Flag From Room Where Code='BJ'"_s);
    // The change matches rows by code, so the second BJ row also takes the picked room's name,
    // rates and flag.
    QCOMPARE(bj->rows.size(), 2);
    for (const QList<QVariant> &row : bj->rows) {
        QCOMPARE(RoomValues::Text(row[0]), u"标准间"_s);
        QCOMPARE(RoomValues::Rate(row[1]).value(), 399.0);
        QCOMPARE(RoomValues::Rate(row[2]).value(), 268.0);
        QCOMPARE(RoomValues::Text(row[3]), u"4"_s);
    }
    // Row 1 still shows 388: the list is not reloaded after a change.
    QCOMPARE(Grid()->Cell(1, 3), u"388"_s);
}

void tst_ShowRoom::change_withEditedCode_changesNothingButReportsSuccess()
{
    RoomSchema::AddSampleRooms(*m_store);
    m_dialog = OpenDialog();
    Pick(u"DJ"_s);
    // With the code edited after the pick, no row matches NOPE. Nothing is updated, yet the
    // success box still comes.
    Edit(2)->setText(u"NOPE"_s);
    Edit(3)->setText(u"1"_s);
    Click(u"AdvGlassButton4"_s);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.at(0).text, u"修改确认成功.....,谢谢！"_s);
    QCOMPARE(Count(u"Where Stdprice=1"_s), 0);
    QCOMPARE(Count(), RoomSchema::SampleRooms().size());
}

// Without a picked room there is nothing to delete: the staff are told to pick one, and
// nothing else changes, even when the code field names an existing room.
void tst_ShowRoom::delete_inAddMode_asksToPickARoomFirst()
{
    RoomSchema::AddSampleRooms(*m_store);
    m_dialog = OpenDialog();
    // The code field names an existing room, but without a pick the delete still refuses.
    Edit(2)->setText(u"BJ"_s);
    const QStringList before = FieldTexts();
    const QList<QStringList> list = ListCells();
    Click(u"AdvGlassButton1"_s);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.at(0).caption, u"数据校验...."_s);
    QCOMPARE(m_boxes.at(0).text, u"请先在列表中双击选择要删除的房型.....,谢谢！"_s);
    QCOMPARE(m_boxes.at(0).icon, Messages::Icon::Error);
    QCOMPARE(m_boxes.at(0).button, Messages::Button::Ok);
    QCOMPARE(Count(), RoomSchema::SampleRooms().size());
    QCOMPARE(FieldTexts(), before);
    // The list is compared cell by cell, so any reload or change of the grid would fail here.
    QCOMPARE(ListCells(), list);
    QVERIFY(!m_dialog->IsEditMode());
    QCOMPARE(m_dialog->findChild<QTabWidget *>(u"PageControl1"_s)->currentIndex(), 0);
}

void tst_ShowRoom::delete_afterPickAndYes_removesRowsAndReloads()
{
    RoomSchema::AddSampleRooms(*m_store);
    RoomRates::Add(*m_store, {u"标准间(二)"_s, u"BJ"_s, u"1"_s, u"2"_s, u"3"_s, u"2"_s});
    m_dialog = OpenDialog();
    Pick(u"BJ"_s);
    Click(u"AdvGlassButton1"_s);
    // Two boxes: first the question, then the result once the recorded presenter has answered yes.
    QCOMPARE(m_boxes.size(), 2);
    QCOMPARE(m_boxes.at(0).icon, Messages::Icon::Question);
    QVERIFY(m_boxes.at(0).text.contains(u"BJ"_s));
    QCOMPARE(m_boxes.at(1).caption, u"数据校验...."_s);
    QCOMPARE(m_boxes.at(1).text, u"删除成功.....,谢谢！"_s);
    // Every row with the picked code is deleted, both BJ rows here.
    QCOMPARE(Count(u"Where Code='BJ'"_s), 0);
    QCOMPARE(Count(), RoomSchema::SampleRooms().size() - 1);
    QCOMPARE(FieldTexts(), QStringList(6, QString()));
    QVERIFY(!m_dialog->IsEditMode());
    // Worked out for N sample rooms: there were N+1 rows, both BJ rows went, which leaves N-1
    // rooms plus the header, so N grid rows.
    QCOMPARE(Grid()->RowCount(), RoomSchema::SampleRooms().size());
}

// The reloaded list shows the remaining rooms and nothing of the list before it; after the
// last room went, the header and one empty row that a double-click cannot pick.
void tst_ShowRoom::delete_reloadKeepsNoCellOfTheEarlierList_data()
{
    QTest::addColumn<QList<RoomRecord>>("rooms");
    QTest::addColumn<QString>("code");
    // The wide room fills longer cells than the narrow one, so any text kept from the earlier list
    // would show up in the comparison.
    const RoomRecord wide{u"豪华大床房(含双早)"_s, u"HDJ"_s, u"1288"_s, u"988"_s, u"888"_s, u"5"_s};
    const RoomRecord narrow{u"单间"_s, u"D"_s, u"1"_s, u"2"_s, u"3"_s, u"1"_s};
    // With the only room gone, the expected list becomes the header plus one row of seven empty
    // cells (see below).
    QTest::newRow("the only room") << QList<RoomRecord>{wide} << u"HDJ"_s;
    QTest::newRow("both rows of a code") << QList<RoomRecord>{wide, wide} << u"HDJ"_s;
    QTest::newRow("first of two") << QList<RoomRecord>{wide, narrow} << u"HDJ"_s;
}

void tst_ShowRoom::delete_reloadKeepsNoCellOfTheEarlierList()
{
    QFETCH(QList<RoomRecord>, rooms);
    QFETCH(QString, code);
    QList<QStringList> remaining;
    for (const RoomRecord &room : rooms) {
        QVERIFY(RoomRates::Add(*m_store, room));
        // Each expected row mirrors the grid columns: empty column 0, then code, name, the three
        // rates as RoomValues::Text and the flag.
        if (room.Code != code)
            remaining << QStringList{QString(),
                                     room.Code,
                                     room.Roomname,
                                     RoomValues::Text(room.Stdprice),
                                     RoomValues::Text(room.Saleprice),
                                     RoomValues::Text(room.clubprice),
                                     room.Flag};
    }
    // Nothing is left, so the expected shape is the empty-table grid: one row of seven empty
    // cells.
    if (remaining.isEmpty())
        remaining << QStringList(7, QString());
    m_dialog = OpenDialog();
    Pick(code);
    Click(u"AdvGlassButton1"_s);
    QCOMPARE(m_boxes.size(), 2);
    QCOMPARE(ListCells(), remaining);

    // A double-click on the first row picks it only if a room is left there.
    m_boxes.clear();
    // Model row 0 is the first row under the header after the reload.
    const QPoint at = Grid()->visualRect(Grid()->model()->index(0, 2)).center();
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, at);
    // Column 1 of the first expected row is its code, and it is empty only when no room is left.
    const bool roomLeft = !remaining.first().at(1).isEmpty();
    QCOMPARE(m_dialog->IsEditMode(), roomLeft);
    QCOMPARE(FieldTexts().at(1), roomLeft ? remaining.first().at(1) : QString());
    QVERIFY(m_boxes.isEmpty());
}

void tst_ShowRoom::delete_answeredNo_keepsRows()
{
    RoomSchema::AddSampleRooms(*m_store);
    m_dialog = OpenDialog();
    Pick(u"TF"_s);
    // Set after the pick and before the delete, so the delete question is answered with no.
    m_answer = false;
    Click(u"AdvGlassButton1"_s);
    // Only the question box comes: after a no, no result box follows.
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(Count(u"Where Code='TF'"_s), 1);
    QVERIFY(m_dialog->IsEditMode());
    QCOMPARE(FieldTexts().at(1), u"TF"_s);
}

void tst_ShowRoom::listReadFails_dialogStillOpens()
{
    // Dropping the table makes the list read fail as the dialog opens.
    m_store->Execute({u"Drop Table Room"_s}, {});
    m_dialog = OpenDialog();
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.at(0).caption, Messages::ProgramTitle());
    // The error text is printed on failure to make the cause visible. It must mention the table
    // name.
    QVERIFY2(m_boxes.at(0).text.contains(u"Room"_s), qPrintable(m_boxes.at(0).text));
    // The grid falls back to the empty shape: header plus one empty row.
    QCOMPARE(Grid()->RowCount(), 2);
}

void tst_ShowRoom::activate_movesToFirstMonitor()
{
    // Two monitors side by side. Position 2500,400 lies on the second one.
    Monitors::SetSourceForTesting([] {
        return QList<QRect>{{300, 200, 1920, 1080}, {2220, 200, 1920, 1080}};
    });
    m_dialog = OpenDialog();
    m_dialog->move(2500, 400);
    QEvent activate(QEvent::WindowActivate);
    // Sending WindowActivate directly runs the dialog's activation handling without depending on
    // the window manager.
    QApplication::sendEvent(m_dialog.get(), &activate);
    // The monitor source is restored before the compares, since a failing QCOMPARE returns at once
    // and would otherwise leave the fake monitors in place for later tests.
    Monitors::SetSourceForTesting({});
    // Activation moves the dialog to the first monitor's top-left, 300,200, and sets its size to
    // 566 by 380.
    QCOMPARE(m_dialog->pos(), QPoint(300, 200));
    QCOMPARE(m_dialog->size(), QSize(566, 380));
}

// Not a check: the picture that docs/room-editor.png is taken from.
void tst_ShowRoom::screenshot_listPageWithDemoRooms()
{
    RoomSchema::AddSampleRooms(*m_store);
    m_dialog = OpenDialog();
    m_dialog->findChild<QTabWidget *>(u"PageControl1"_s)->setCurrentIndex(1);
    // Selects grid row 2 so the saved picture shows a selected row.
    Grid()->selectRow(2);
    QVERIFY(m_dialog->grab().save(QCoreApplication::applicationDirPath() + u"/room-editor.png"_s));
    m_dialog->findChild<QTabWidget *>(u"PageControl1"_s)->setCurrentIndex(0);
    QVERIFY(m_dialog->grab().save(QCoreApplication::applicationDirPath()
                                  + u"/room-editor-entry.png"_s));
}

// The real box of "删除&D" before a pick, as the editor shows it; saved beside the test.
void tst_ShowRoom::screenshot_deleteBeforePickMessage()
{
    m_dialog = OpenDialog();
    // Without a presenter, the editor shows a real QMessageBox.
    Messages::SetPresenterForTesting({});
    // The scope guard puts the recording back even when a QCOMPARE below returns early.
    const auto restore = qScopeGuard([this] { RecordBoxes(); });
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QImage shot;
    QTimer poll;
    // The box runs modally inside Click, so only a timer firing every 10 ms can reach it. The
    // handler reads the icon and buttons, grabs an image and accepts the box to end the modal
    // loop, which lets Click return.
    connect(&poll, &QTimer::timeout, this, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(window);
            if (!box || !box->isVisible())
                continue;
            // Stopping the timer first keeps later ticks from handling the box a second time.
            poll.stop();
            icon = box->icon();
            buttons = box->standardButtons();
            shot = box->grab().toImage();
            box->accept();
        }
    });
    poll.start(10);
    Click(u"AdvGlassButton1"_s);
    // The real box shows the Critical icon with only an Ok button.
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, QMessageBox::Ok);
    QVERIFY(shot.save(QCoreApplication::applicationDirPath() + u"/room-editor-pick-first.png"_s));
}

// QTEST_MAIN creates the QApplication that the widgets and events need, then runs every private
// slot as a test.
QTEST_MAIN(tst_ShowRoom)
#include "tst_showroom.moc"
