#pragma once

#include "board/slideshow/PictureLoader.h"
#include "board/slideshow/SlideshowState.h"

#include <QPointer>
#include <QTimer>
#include <optional>

class BoardRandom;
class QWidget;
class TPicShow;

// The board's slideshow: lists the picture folder once, keeps the next picture decoded in
// the control, and on every tick of the window's 9-second timer draws a style and starts
// the transition. It owns the slideshow's state (the window and the tests read it); its
// settings, the control and the random source, are passed in. Every entry point may throw
// BoardError for the default error report, and is to be called through RunHandler.
//
// The picture chosen when a transition starts is decoded off the main thread and handed to
// the control when ready (a failure then gets the default error report); a tick that comes
// before it is ready waits for it, so the order of pictures is the same as decoding in place.
//
// Pictures reach the control as copies scaled for the area, with their own sizes for the
// control's OverDraw rule. When the area changes size (the tile list hides or shows, the
// window goes to another monitor), the picture on screen and the one held for the next
// transition are decoded again for the new area, off the main thread, and swapped in.
class Slideshow
{
public:
    enum class Phase { Empty, Primed, Running, Showing };

    // Sets the control up as the board shows it and becomes its OnStart handler.
    // `dialogParent` owns the warning box for a folder without pictures.
    Slideshow(TPicShow &view, BoardRandom &random, QWidget *dialogParent = nullptr);
    ~Slideshow();
    Slideshow(const Slideshow &) = delete;
    Slideshow &operator=(const Slideshow &) = delete;

    // The slideshow start: seeds the random source, empties the list and lists the folder
    // "images" beside the program.
    void Start(const QString &programFolder);

    void CreateImageList(const QString &folder);
    // The pictures of `folder` changed while the board runs: they become `names`. A next
    // picture that is no longer among them is chosen again and never shown; a list that
    // becomes empty keeps the picture on screen. Never a message box.
    void TakeImageList(const QString &folder, const QStringList &names);
    // The folder may change under the slideshow (a live board): a next picture whose file
    // was taken away while it was read leaves the list and another is read in its place,
    // instead of the read's failure being reported.
    void SetFollowsFolder(bool on) { m_followsFolder = on; }
    // Chooses the next picture and starts decoding it.
    void LoadNextImage();
    // Hands a started decode to the control, waiting for it if need be; throws its failure.
    void ApplyLoadedImage();
    void ShowNextImage();
    // The timer's tick: a style from 0 to 149, then the next picture.
    void TimerTimer();
    // The control's OnStart: the picture after the one coming in is chosen and read.
    void PicShowStart();

    Phase phase() const;
    // ImageFiles, ImageFolder, CurrentImage and NextImage.
    const SlideshowState &State() const { return m_state; }

private:
    // A picture handed to the control: its file as read, and its own size.
    struct Handed
    {
        QString path;
        QSize size;
        FileStamp stamp;
        quint64 serial = 0; // which handing over, so that a late copy finds its picture
    };
    enum Lane { HeldLane, ShownLane };

    PictureLoader::Placement placement() const;
    bool ReadAnotherForGone();
    // Asks for copies at the area's size of the pictures whose copies no longer fit it.
    void FollowArea();
    void refresh(Lane lane, const Handed &picture);
    void takeRefreshed(Lane lane, quint64 serial, const PictureLoader::Decoded &decoded);

    QPointer<TPicShow> m_view;
    BoardRandom &m_random;
    SlideshowState m_state;
    QPointer<QWidget> m_dialogParent;
    bool m_followsFolder = false;
    std::optional<Handed> m_held;  // the control's Picture
    std::optional<Handed> m_shown; // the picture whose transition was started last
    quint64 m_handed = 0;
    // A resize comes in bursts while a window moves or is maximised: one refresh after it.
    QTimer m_areaSettled;
    QMetaObject::Connection m_areaResized;
    QMetaObject::Connection m_frameShown;
    PictureLoader m_loader;
};
