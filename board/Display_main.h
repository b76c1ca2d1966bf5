#pragma once

#include "board/BoardPace.h"
#include "board/BoardRandom.h"
#include "board/slideshow/SlideshowState.h"
#include "config/StartupParams.h"
#include "controls/tiles/PictureContainer.h"
#include "rates/RoomRecord.h"

#include <QStringList>
#include <QTime>
#include <QSystemTrayIcon>
#include <QWidget>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QTimer;
class BoardReporter;
class RoomStore;
class Liveness;
class LiveUpdates;
class PictureBox;
class ReflectionLabel;
class Slideshow;
class TileList;
class TipLabel;
class TPicShow;
class WeatherUpdater;

// The board: a borderless window covering the display monitor. It assembles the parts and
// routes the timers and the tray menu; each part's behaviour lives in its own folder.
class TDisplay_mainForm : public QWidget
{
    Q_OBJECT
public:
    // Builds the elements, starts the timers and runs the creation sequence.
    explicit TDisplay_mainForm(const QString &programFolder, const BoardPace &pace = {});
    ~TDisplay_mainForm() override;

    // A fatal start-up check ended the start-up: the board must never be shown.
    bool StartupEnded() const { return m_startupEnded; }
    // Shows the board for the first time: the show sequence, then on screen maximised.
    void FirstShow();

    // What the board read from Params.ini at start: CityCode, ConnStr, BasePath, PicAlong,
    // MoveMsg, the weather host and the [Board] keys.
    const StartupParams &Settings() const { return m_settings; }
    // The slideshow's state: ImageFiles, ImageFolder, CurrentImage and NextImage.
    const SlideshowState &Slides() const;

    // The four timers, for a run that counts the board's work (the soak run): to listen to,
    // not to drive.
    struct Timers
    {
        const QTimer *clock;   // Timer1
        const QTimer *tipLine; // Timer2
        const QTimer *slide;   // Timer
        const QTimer *refresh; // Timer3
    };
    Timers WatchTimers() const { return {Timer1, Timer2, Timer, Timer3}; }

    // Every element has its name as its object name (findChild): Label3, Timer1, N4, ….

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void createHeader();
    void createFooter();
    void createMiddle();
    void createTimers(const BoardPace &pace);
    void createTray();
    void createLive();
    void layoutBands();
    // The status report to the group's server, when Params.ini asks for it.
    void createReport(int intervalMs);
    void FormCanResize(int newWidth);

    void FormCreate();
    bool FatalChecks();
    void LoadBannersAndLogo();
    bool Screenpixel() const;
    void FormShow();
    void Button1Click();
    void Timer1Timer();
    QTime ShowClock();
    void Timer2Timer();
    void TimerTimer();
    void Timer3Timer();
    void FormDestroy();
    void PopupTrayMenu(QSystemTrayIcon::ActivationReason reason);

    // The tray menu's commands.
    void N1Click();
    void N2Click();
    void N3Click();
    void N5Click();
    void N4Click();

    // Header.
    PictureBox *AdvPanel2 = nullptr;
    PictureBox *AdvGDIPPicture3 = nullptr;
    ReflectionLabel *AdvReflectionLabel1 = nullptr;
    ReflectionLabel *AdvReflectionLabel2 = nullptr;
    QLabel *Label1 = nullptr;
    PictureBox *AdvGDIPPicture1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label4 = nullptr;
    PictureBox *AdvGDIPPicture2 = nullptr;
    QLabel *Label5 = nullptr;
    QWidget *Button1 = nullptr;
    // Footer.
    QWidget *AdvPanel1 = nullptr;
    PictureBox *Image2 = nullptr;
    TipLabel *Label3 = nullptr;
    // Middle band.
    TileList *AdvSmoothTileList1 = nullptr;
    TPicShow *PicShow = nullptr;

    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    QTimer *Timer = nullptr;
    QTimer *Timer3 = nullptr;
    WeatherUpdater *IdHTTP1 = nullptr;
    RoomStore *ADOConnection1 = nullptr;
    PictureContainer GDIPPictureContainer1;
    QSystemTrayIcon *CoolTrayIcon = nullptr;
    QMenu *AdvPopupMenu1 = nullptr;
    QAction *N1 = nullptr;
    QAction *N2 = nullptr;
    QAction *N3 = nullptr;
    QAction *N5 = nullptr;
    QAction *N4 = nullptr;

    QString m_folder;
    StartupParams m_settings;
    // The rows the tiles were last built from.
    QList<RoomRecord> m_roomsOnScreen;
    BoardRandom m_random;
    std::unique_ptr<Slideshow> m_slideshow;
    Liveness *m_liveness = nullptr;
    BoardReporter *m_reporter = nullptr;
    bool m_startupEnded = false;
    // [Board] Live=1 only; it goes before the slideshow and the rows it changes.
    std::unique_ptr<LiveUpdates> m_live;
};
