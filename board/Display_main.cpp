/*
 * The board's main window: the constructor builds the header with clock and weather, the tip-line
 * footer, the middle band with room tiles and slideshow, the tray menu and four timers, then runs
 * FormCreate to read Params.ini, open the room store and fill the tiles. Live updates and the
 * status reporter are attached only after that, and only while no startup check has failed. Every
 * handler, timer tick and menu click runs through RunHandler. A weather update that completes
 * moves the window to the display monitor, and FirstShow waits for the first such outcome before
 * going full screen.
 */
#include "board/Display_main.h"

#include "about/Aboutus.h"
#include "board/BoardElements.h"
#include "board/ScreenCheck.h"
#include "board/clock/Clock.h"
#include "board/clock/HeaderLayout.h"
#include "board/clock/TipLineStep.h"
#include "board/live/LiveUpdates.h"
#include "board/slideshow/Slideshow.h"
#include "board/status/BoardIdentity.h"
#include "board/status/BoardReporter.h"
#include "board/tiles/BuildRoomTiles.h"
#include "board/tiles/TileText.h"
#include "board/weather/WeatherClient.h"
#include "board/weather/WeatherUpdater.h"
#include "config/StartupParams.h"
#include "config/sysParams.h"
#include "controls/PictureBox.h"
#include "controls/ReflectionLabel.h"
#include "controls/picshow/TPicShow.h"
#include "controls/tiles/TileList.h"
#include "controls/tiplabel/TipLabel.h"
#include "platform/Errors.h"
#include "platform/FormMonitor.h"
#include "platform/Fonts.h"
#include "platform/Handler.h"
#include "platform/Liveness.h"
#include "platform/Messages.h"
#include "platform/Monitors.h"
#include "platform/ProgramFolder.h"
#include "platform/Result.h"
#include "platform/Taskbar.h"
#include "rates/RoomStore.h"
#include "rates/ShowRoom.h"
#include "resources/Resources.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QDebug>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

namespace {

// Fixed heights of the header and footer bands; layoutBands gives the middle band whatever height
// is left and splits it between the tile list's fixed width and the slideshow.
constexpr int kHeaderHeight = 103;
constexpr int kFooterHeight = 54;
constexpr int kTileListWidth = 851;

const QString kYaHei = BoardElements::Face();

using BoardElements::MakeLabel;
using BoardElements::MakePicture;
using BoardElements::LoadPictureInto;

} // namespace

TDisplay_mainForm::TDisplay_mainForm(const QString &programFolder, const BoardPace &pace)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_folder(programFolder)
{
    setObjectName(u"Display_mainForm"_s);
    setWindowTitle(Messages::ProgramTitle());
    setWindowIcon(QIcon(Resources::Path(u"shell/icon.png"_s)));
    setFont(Fonts::Pixel(kYaHei, 10, true));
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(grey);
    // A starting size only; FirstShow replaces it with the geometry of the monitor the window
    // stands on.
    setGeometry(6, 85, 1344, 593);

    // The order matters: Liveness needs Timer1 and the time label, FormCreate needs the store and
    // slideshow from createMiddle, and createReport and createLive need the settings FormCreate
    // reads and the weather updater from createHeader.
    createHeader();
    createFooter();
    createMiddle();
    createTray();
    createTimers(pace);
    // Before the creation sequence: its messages wait for staff while the clock ticks.
    m_liveness = new Liveness(Timer1, AdvReflectionLabel2, this);
    layoutBands();
    RunHandler([this] { FormCreate(); });
    createLive();
    // m_startupEnded is set by a failed FatalChecks inside FormCreate; such a board then gets no
    // reporter and, as createLive checks it too, no live updates.
    if (!m_startupEnded)
        createReport(pace.reportMs);
}

TDisplay_mainForm::~TDisplay_mainForm()
{
    // The live updates go first, because they hold references to the slideshow that FormDestroy
    // resets, the store, the tile list, the tip label and the weather updater.
    m_live.reset();
    FormDestroy();
    if (CoolTrayIcon)
        CoolTrayIcon->hide();
}

void TDisplay_mainForm::createHeader()
{
    // width() here is still the 1344 from the constructor; layoutBands resizes the band to the
    // real width.
    AdvPanel2 = MakePicture(this, u"AdvPanel2"_s, QRect(0, 0, width(), kHeaderHeight));
    AdvPanel2->setPicture(QImage(Resources::Path(u"shell/header.jpg"_s)));
    AdvGDIPPicture3 = MakePicture(AdvPanel2, u"AdvGDIPPicture3"_s, QRect(0, 0, 361, 103));
    // The built-in logo; LoadBannersAndLogo replaces it only when the program folder holds a
    // Logo.png.
    AdvGDIPPicture3->setPicture(QImage(Resources::Path(u"shell/logo.png"_s)));

    AdvReflectionLabel1 = new ReflectionLabel(AdvPanel2);
    AdvReflectionLabel1->setObjectName(u"AdvReflectionLabel1"_s);
    AdvReflectionLabel1->setFont(Fonts::Pixel(kYaHei, 32, true));
    AdvReflectionLabel1->setGeometry(600, 4, 393, 57);
    AdvReflectionLabel1->setText(u"2016-12-26 星期一"_s);
    AdvReflectionLabel2 = new ReflectionLabel(AdvPanel2);
    AdvReflectionLabel2->setObjectName(u"AdvReflectionLabel2"_s);
    AdvReflectionLabel2->setFont(Fonts::Pixel(kYaHei, 32, true));
    AdvReflectionLabel2->setGeometry(709, 55, 153, 60);
    AdvReflectionLabel2->setText(u"20:12:45"_s);

    Label1 = MakeLabel(AdvPanel2, u"Label1"_s, 21, {968, 34});
    AdvGDIPPicture1 = MakePicture(AdvPanel2, u"AdvGDIPPicture1"_s, QRect(1063, 4, 100, 73));
    Label2 = MakeLabel(AdvPanel2, u"Label2"_s, 21, {1077, 75});
    // Label2 and Label5 hold the temperatures, so they get the font variant with signs.
    Label2->setFont(Fonts::WithSigns(Label2->font()));
    Label4 = MakeLabel(AdvPanel2, u"Label4"_s, 21, {1179, 33});
    AdvGDIPPicture2 = MakePicture(AdvPanel2, u"AdvGDIPPicture2"_s, QRect(1222, 4, 100, 73));
    Label5 = MakeLabel(AdvPanel2, u"Label5"_s, 21, {1243, 76});
    Label5->setFont(Fonts::WithSigns(Label5->font()));

    // All six weather elements go to the updater as one panel, shown empty until the first answer.
    const WeatherPanel weather{Label1, Label2, Label4, Label5, AdvGDIPPicture1, AdvGDIPPicture2};
    ShowNoWeather(weather);
    IdHTTP1 = new WeatherUpdater(weather, this);
    IdHTTP1->setObjectName(u"IdHTTP1"_s);
    // The move to the display monitor follows only a weather update that ran to its end.
    connect(IdHTTP1, &WeatherUpdater::finished, this, [this](bool completed) {
        if (completed)
            RunHandler([this] { Button1Click(); });
    });

    // Never visible: its click is the move to the display monitor.
    Button1 = new QWidget(AdvPanel2);
    Button1->setObjectName(u"Button1"_s);
    Button1->setGeometry(349, 8, 20, 17);
    Button1->hide();
}

void TDisplay_mainForm::createFooter()
{
    AdvPanel1 = new QWidget(this);
    AdvPanel1->setObjectName(u"AdvPanel1"_s);
    Image2 = MakePicture(AdvPanel1, u"Image2"_s, QRect(0, 0, width(), kFooterHeight));
    Label3 = new TipLabel(u"温馨提示:请各位亲们保管好自己的贵重物品，以防遗失，谢谢！"_s, AdvPanel1);
    Label3->setObjectName(u"Label3"_s);
    Label3->setFont(Fonts::Pixel(kYaHei, 29, true));
    QPalette red = Label3->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label3->setPalette(red);
    // Transparent so the footer picture shows behind the moving text.
    Label3->setAttribute(Qt::WA_TranslucentBackground);
    Label3->move(0, 8);
    // The label's width follows its text; StepTipLine moves it against the window width.
    Label3->adjustSize();
}

void TDisplay_mainForm::createMiddle()
{
    AdvSmoothTileList1 = new TileList(this);
    AdvSmoothTileList1->setObjectName(u"AdvSmoothTileList1"_s);
    // The tile pictures are loaded into the container before the list is given it.
    Tiles::LoadTilePictures(GDIPPictureContainer1);
    AdvSmoothTileList1->setPictureContainer(&GDIPPictureContainer1);
    PicShow = new TPicShow(this);
    PicShow->setObjectName(u"PicShow"_s);
    ADOConnection1 = new RoomStore(this);
    ADOConnection1->setObjectName(u"ADOConnection1"_s);
    // The slideshow shares m_random with Timer1, which reseeds it each second.
    m_slideshow = std::make_unique<Slideshow>(*PicShow, m_random, this);
}

void TDisplay_mainForm::createTimers(const BoardPace &pace)
{
    // Each timer starts at once at its paced interval, and each tick goes through RunHandler like
    // the menu clicks.
    const auto make = [this](const QString &name, int interval, void (TDisplay_mainForm::*tick)()) {
        auto *timer = new QTimer(this);
        timer->setObjectName(name);
        timer->setInterval(interval);
        connect(timer, &QTimer::timeout, this, [this, tick] { RunHandler([this, tick] { (this->*tick)(); }); });
        timer->start();
        return timer;
    };
    Timer1 = make(u"Timer1"_s, pace.clockMs, &TDisplay_mainForm::Timer1Timer);
    // A 1 ms timer ticked every 10 ms on the boards this pace was made for; ask for 10 ms.
    Timer2 = make(u"Timer2"_s, pace.tipLineMs, &TDisplay_mainForm::Timer2Timer);
    Timer2->setTimerType(Qt::PreciseTimer);
    Timer = make(u"Timer"_s, pace.slideMs, &TDisplay_mainForm::TimerTimer);
    // Each refresh only restarts the weather request; the monitor move follows from its finished
    // signal.
    Timer3 = make(u"Timer3"_s, pace.refreshMs, &TDisplay_mainForm::Timer3Timer);
}

void TDisplay_mainForm::createTray()
{
    AdvPopupMenu1 = new QMenu(this);
    AdvPopupMenu1->setObjectName(u"AdvPopupMenu1"_s);
    BoardElements::DressTrayMenu(AdvPopupMenu1);
    // Items appear in the order added, so the exit item comes after the about item.
    const auto item = [this](const QString &name, const QString &caption,
                             void (TDisplay_mainForm::*handler)()) {
        QAction *action = AdvPopupMenu1->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this,
                [this, handler] { RunHandler([this, handler] { (this->*handler)(); }); });
        return action;
    };
    N1 = item(u"N1"_s, u"房价展示窗口..."_s, &TDisplay_mainForm::N1Click);
    N2 = item(u"N2"_s, u"房价设置"_s, &TDisplay_mainForm::N2Click);
    N3 = item(u"N3"_s, u"参数设置"_s, &TDisplay_mainForm::N3Click);
    N5 = item(u"N5"_s, u"关于与技术帮助"_s, &TDisplay_mainForm::N5Click);
    N4 = item(u"N4"_s, u"退出展示系统"_s, &TDisplay_mainForm::N4Click);

    CoolTrayIcon = new QSystemTrayIcon(windowIcon(), this);
    CoolTrayIcon->setObjectName(u"CoolTrayIcon"_s);
    CoolTrayIcon->setToolTip(u"Zorvane...."_s);
    // No context menu is set: the menu opens on the press of either button, at the pointer.
    connect(CoolTrayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { PopupTrayMenu(reason); });
    CoolTrayIcon->show();
}

void TDisplay_mainForm::createReport(int intervalMs)
{
    // The flag and the connection string come from the settings FormCreate read.
    if (!m_settings.Report)
        return;
    // The warning starts with "board status:", the prefix the reporters' journal lines use.
    if (!BoardIdentity::ServerTakesReports(m_settings.ConnStr)) {
        qWarning().noquote() << u"board status: [Board] Report=1 needs the hotel group's "
                                "PostgreSQL server, and [connection] constr names none: this "
                                "board sends no reports"_s;
        return;
    }
    // Read at each report: the rooms now on screen and the number of slide images, or 0 once the
    // slideshow is gone.
    const auto shows = [this] {
        return BoardShows{m_roomsOnScreen, m_slideshow ? int(Slides().ImageFiles.size()) : 0};
    };
    m_reporter = new BoardReporter(m_settings.ConnStr,
                                   BoardIdentity::BoardIdHere(m_settings.BoardName, m_folder),
                                   intervalMs, shows, this);
    m_reporter->setObjectName(u"BoardReporter"_s);
    // A board without a weather service has no weather success to report.
    connect(IdHTTP1, &WeatherUpdater::finished, m_reporter, [this](bool completed) {
        // The same finished signal that triggers the monitor move; a completed update counts only
        // where a weather host is configured.
        if (completed && !Weather::ServiceHost(m_settings.WeatherHost).isEmpty())
            m_reporter->WeatherSucceeded();
    });
}

// Nothing of it exists unless Params.ini says [Board] Live=1.
void TDisplay_mainForm::createLive()
{
    if (!m_settings.Live || m_startupEnded)
        return;
    // The live updates get references into this window plus two callbacks, to lay the bands out
    // again and to restart the weather request.
    m_live = std::make_unique<LiveUpdates>(LiveBoard{
        m_folder, m_settings, m_roomsOnScreen, *ADOConnection1, *AdvSmoothTileList1, *Label3,
        *m_slideshow, *IdHTTP1, [this] { layoutBands(); }, [this] { FormShow(); }});
}

void TDisplay_mainForm::PopupTrayMenu(QSystemTrayIcon::ActivationReason reason)
{
    // Both a plain click and a context click on the icon open the menu at the pointer.
    if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::Context)
        AdvPopupMenu1->popup(QCursor::pos());
}

void TDisplay_mainForm::mousePressEvent(QMouseEvent *event)
{
    // A bare kiosk session may have no tray at all; staff must still reach the menu.
    if (event->button() == Qt::RightButton && !QSystemTrayIcon::isSystemTrayAvailable()) {
        AdvPopupMenu1->popup(event->globalPosition().toPoint());
        return;
    }
    QWidget::mousePressEvent(event);
}

void TDisplay_mainForm::resizeEvent(QResizeEvent *event)
{
    // Delivered before the window is painted at its new size.
    RunHandler([this] { FormCanResize(width()); });
    // The header elements are placed for the new width first, then the bands are resized.
    layoutBands();
    QWidget::resizeEvent(event);
}

void TDisplay_mainForm::moveEvent(QMoveEvent *event)
{
    // A move can land the window on another monitor, so the header is placed again for its width.
    RunHandler([this] { FormCanResize(width()); });
    QWidget::moveEvent(event);
}

void TDisplay_mainForm::FormCanResize(int newWidth)
{
    // The lefts come from the new width and the texts now shown; each element keeps its own y.
    const HeaderLayout::HeaderLefts lefts = HeaderLayout::Compute(
        newWidth, {AdvReflectionLabel1->text(), AdvReflectionLabel2->text(), Label1->text(),
                   Label2->text(), Label4->text(), Label5->text()});
    const auto place = [](QWidget *element, int left) { element->move(left, element->y()); };
    place(AdvReflectionLabel1, lefts.date);
    place(AdvReflectionLabel2, lefts.time);
    place(Label1, lefts.todayCaption);
    place(Label2, lefts.todayTemps);
    place(Label4, lefts.tomorrowCaption);
    place(Label5, lefts.tomorrowTemps);
    place(AdvGDIPPicture1, lefts.todayIcon);
    place(AdvGDIPPicture2, lefts.tomorrowIcon);
}

void TDisplay_mainForm::layoutBands()
{
    const int w = width();
    // Clamped so a window shorter than the two bands gives a zero-height middle; at 593 pixels
    // high the middle is 593 - 103 - 54 = 436.
    const int middleHeight = std::max(0, height() - kHeaderHeight - kFooterHeight);
    AdvPanel2->setGeometry(0, 0, w, kHeaderHeight);
    AdvPanel1->setGeometry(0, height() - kFooterHeight, w, kFooterHeight);
    Image2->setGeometry(0, 0, w, kFooterHeight);
    AdvSmoothTileList1->setGeometry(0, kHeaderHeight, kTileListWidth, middleHeight);
    // With the tiles hidden the slideshow starts at 0 and takes the full width; otherwise a
    // 1344-wide window leaves it 1344 - 851 = 493.
    const int showLeft = AdvSmoothTileList1->isHidden() ? 0 : kTileListWidth;
    PicShow->setGeometry(showLeft, kHeaderHeight, std::max(0, w - showLeft), middleHeight);
}

void TDisplay_mainForm::FormCreate()
{
    Label3->move(0, Label3->y());
    // Starts from default settings, so nothing of an earlier read remains.
    m_settings = StartupParams();
    if (!FatalChecks())
        return;
    // A failed write-back of basename ends the creation here; what was read before it, the
    // weather host among it, stays the board's.
    OrThrow(ReadStartupParams(m_folder, m_settings));
    // Fail-fast only for a live board, which carries on without its database.
    ADOConnection1->SetFailFast(m_settings.Live);
    const Status opened = ADOConnection1->Open(m_settings.ConnStr);
    // A live board comes up without its database and shows the rooms once it answers.
    if (!m_settings.Live)
        OrThrow(opened);
    Label3->setText(m_settings.MoveMsg);
    Label3->adjustSize();
    LoadBannersAndLogo();
    AdvSmoothTileList1->setVisible(Tiles::TileListVisible(m_settings.PicAlong));
    layoutBands();
    // Tiles are built only from a store that opened; a live board without its database fills them
    // later.
    if (opened)
        m_roomsOnScreen = Tiles::BuildRoomTiles(*ADOConnection1, *AdvSmoothTileList1);
    m_slideshow->Start(m_folder);
}

bool TDisplay_mainForm::FatalChecks()
{
    if (!Screenpixel()) {
        Messages::Show(u"显示器分辨率...."_s,
                       u"请把电脑显示器与电视机的分辨率设置成一致.....,谢谢！"_s);
        m_startupEnded = true;
        return false;
    }
    // A folder of that name is no database.
    if (!QFileInfo(ProgramFolder::Join(m_folder, u"\\Database.accdb"_s)).isFile()) {
        Messages::Show(u"数据文件缺失...."_s,
                       u"系统缺失数据文件,请查看当前目录下是否存在Database.accdb文件.....,谢谢！"_s);
        m_startupEnded = true;
        return false;
    }
    return true;
}

void TDisplay_mainForm::LoadBannersAndLogo()
{
    // Each file is looked up ignoring case; a missing one keeps the built-in picture.
    LoadPictureInto(Image2, ProgramFolder::JoinIgnoringCase(m_folder, u"\\box\\Botbanner.Jpg"_s));
    LoadPictureInto(AdvPanel2, ProgramFolder::JoinIgnoringCase(m_folder, u"\\box\\Topbanner.Jpg"_s));
    LoadPictureInto(AdvGDIPPicture3, ProgramFolder::JoinIgnoringCase(m_folder, u"\\box\\Logo.png"_s));
}

bool TDisplay_mainForm::Screenpixel() const
{
    return ScreenCheck::MonitorsAgree(Monitors::Rects());
}

void TDisplay_mainForm::FirstShow()
{
    // Starts the first weather request, whose completion moves the window to the display monitor.
    RunHandler([this] { FormShow(); });
    // The board goes on screen once the first weather outcome is in (and with it the move
    // to the display monitor), or when the request's own limits have long run out.
    if (IdHTTP1->IsRunning()) {
        // A local event loop: timers and other events keep running while it waits for the first
        // outcome or 20 seconds.
        QEventLoop wait;
        connect(IdHTTP1, &WeatherUpdater::finished, &wait, &QEventLoop::quit);
        QTimer::singleShot(20000, &wait, &QEventLoop::quit);
        wait.exec();
    }
    // The header is laid out from the texts it shows, so show today's date and time, not
    // the design texts, before the board is first seen at its full width.
    RunHandler([this] { ShowClock(); });
    // Maximised on the monitor the board stands on; without a window manager only the
    // monitor's own geometry followed by show covers it exactly.
    QScreen *screen = QGuiApplication::screenAt(geometry().topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(screen->geometry());
    // Creates the native window so windowHandle() is not null for Taskbar::Skip.
    winId();
    Taskbar::Skip(windowHandle());
    showFullScreen();
    m_liveness->Shown();
}

void TDisplay_mainForm::FormShow()
{
    IdHTTP1->Start(Weather::ServiceHost(m_settings.WeatherHost), m_settings.CityCode);
}

void TDisplay_mainForm::Button1Click()
{
    // With two or more monitors the window moves to monitor index 1; with one it stays.
    if (Monitors::Rects().size() >= 2)
        SetFormMonitor(this, 1);
}

void TDisplay_mainForm::Timer1Timer()
{
    // Reseeded before each draw; the draw, the hour and PicAlong decide whether the tiles toggle
    // this second.
    m_random.Randomize();
    const int drawn = m_random.Next(40);
    const int hour = ShowClock().hour();
    if (Clock::TileToggleDue(drawn, hour, m_settings.PicAlong)) {
        const bool hide = !AdvSmoothTileList1->isHidden();
        AdvSmoothTileList1->setVisible(!hide);
        layoutBands();
        // Repainted at once only when the tiles go, so the slideshow widens on screen without
        // delay.
        if (hide)
            repaint();
    }
}

QTime TDisplay_mainForm::ShowClock()
{
    // Date and time come from one reading, so the two labels always agree.
    const QDateTime now = QDateTime::currentDateTime();
    AdvReflectionLabel2->setText(Clock::FormatTimeText(now.time()));
    AdvReflectionLabel1->setText(Clock::FormatDateText(now.date()));
    return now.time();
}

void TDisplay_mainForm::Timer2Timer()
{
    // The move itself repaints the label's old and new places in the footer, nothing more.
    Clock::StepTipLine(Label3, width());
}

void TDisplay_mainForm::TimerTimer()
{
    // The slideshow is gone after FormDestroy, and a late tick then does nothing.
    if (m_slideshow)
        m_slideshow->TimerTimer();
}

void TDisplay_mainForm::Timer3Timer()
{
    FormShow();
}

const SlideshowState &TDisplay_mainForm::Slides() const
{
    // Relies on the slideshow still existing; the report lambda checks it before calling here.
    return m_slideshow->State();
}

void TDisplay_mainForm::FormDestroy()
{
    // The control is a child and goes after this; it must not call back into the slideshow.
    m_slideshow.reset();
}

void TDisplay_mainForm::N1Click()
{
    show();
    raise();
    activateWindow();
}

void TDisplay_mainForm::N2Click()
{
    // The room editor works on the board's own store and blocks until closed.
    TShowRoomForm editor(*ADOConnection1, this);
    editor.exec();
}

void TDisplay_mainForm::N3Click()
{
    TsysParamsForm dialog(m_folder, this);
    dialog.exec();
}

void TDisplay_mainForm::N5Click()
{
    TAboutusForm about(this);
    about.exec();
}

void TDisplay_mainForm::N4Click()
{
    QCoreApplication::quit();
}
