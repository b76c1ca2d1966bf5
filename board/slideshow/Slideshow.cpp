#include "board/slideshow/Slideshow.h"

#include "board/BoardRandom.h"
#include "board/slideshow/SlideshowFiles.h"
#include "controls/picshow/TPicShow.h"
#include "platform/Errors.h"
#include "platform/Handler.h"
#include "platform/Messages.h"
#include "platform/Result.h"
#include "resources/Resources.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

// The board's settings of the control; the others keep its defaults.
void ConfigureView(TPicShow &view)
{
    view.SetBevelOuter(TPicShow::bvRaised);
    view.SetBevelInner(TPicShow::bvLowered);
    view.SetBevelWidth(2);
    view.SetBgMode(PicShowFrames::bmStretched);
    view.SetBgPicture(QImage(Resources::Path(u"slideshow/Backdrop.jpg"_s)));
    view.SetCenter(true);
    view.SetStretch(true);
    view.SetStyle(64);
}

} // namespace

Slideshow::Slideshow(TPicShow &view, BoardRandom &random,
                     QWidget *dialogParent)
    : m_view(&view), m_random(random), m_dialogParent(dialogParent)
{
    ConfigureView(view);
    view.OnStart = [this] { PicShowStart(); };
    m_loader.OnReady = [this] { RunHandler([this] { ApplyLoadedImage(); }); };
    m_areaSettled.setSingleShot(true);
    m_areaSettled.setInterval(150);
    m_areaSettled.callOnTimeout([this] { FollowArea(); });
    m_areaResized =
        QObject::connect(&view, &TPicShow::pictureAreaResized, [this] { m_areaSettled.start(); });
    // A transition that ran with a copy made for an earlier area ends soft: it is followed up.
    m_frameShown = QObject::connect(&view, &TPicShow::frameShown, [this](int progress) {
        if (progress >= 100)
            FollowArea();
    });
}

Slideshow::~Slideshow()
{
    QObject::disconnect(m_areaResized);
    QObject::disconnect(m_frameShown);
    if (m_view)
        m_view->OnStart = nullptr;
}

void Slideshow::Start(const QString &programFolder)
{
    m_random.Randomize();
    m_state.ImageFiles.clear();
    CreateImageList(SlideshowFiles::ImagesFolder(programFolder));
}

void Slideshow::CreateImageList(const QString &folder)
{
    if (folder == m_state.ImageFolder)
        return;
    const QStringList names = OrThrow(SlideshowFiles::ListPictures(
        folder, SlideshowFiles::FileMask(SlideshowFiles::RegisteredFormats())));
    if (names.isEmpty()) {
        Messages::Show(u"Warning"_s, SlideshowFiles::NoPicturesText(folder),
                       Messages::Icon::Warning, m_dialogParent, Messages::Button::Cancel);
        return;
    }
    m_state.ImageFiles = names;
    m_state.ImageFolder = SlideshowFiles::WithoutTrailingSeparator(folder);
    // The first picture is in the control before the board shows.
    LoadNextImage();
    ApplyLoadedImage();
}

void Slideshow::TakeImageList(const QString &folder, const QStringList &names)
{
    const bool wasEmpty = m_state.ImageFiles.isEmpty();
    m_state.ImageFiles = names;
    if (names.isEmpty()) {
        // A decode still running is of a file that has gone: its failure must not be shown.
        m_loader.Take();
        m_state.NextImage.clear();
        return;
    }
    m_state.ImageFolder = SlideshowFiles::WithoutTrailingSeparator(folder);
    // Read afresh when the next picture has gone, or when the list had run empty. The
    // picture comes into the control when read; a tick before that waits for it.
    if (wasEmpty || !names.contains(m_state.NextImage))
        LoadNextImage();
}

void Slideshow::LoadNextImage()
{
    m_state.NextImage.clear();
    const std::optional<QString> name = SlideshowFiles::PickNextImage(
        m_state.ImageFiles, m_state.CurrentImage, [this](int n) { return m_random.Next(n); });
    if (!name)
        return;
    // Named before the load, so that after a failed load NextImage names the failed file.
    m_state.NextImage = *name;
    m_loader.Start(SlideshowFiles::PicturePath(m_state.ImageFolder, *name), placement());
}

PictureLoader::Placement Slideshow::placement() const
{
    // Before the board is on screen its area is not yet final; that picture keeps its size
    // until the area settles.
    if (!m_view || !m_view->isVisible())
        return {};
    return [area = m_view->PictureArea(), center = m_view->Center(), stretch = m_view->Stretch(),
            proportional = m_view->Proportional()](QSize size) {
        return PicShowFrames::PictureRect(area, size, center, stretch, proportional).size();
    };
}

void Slideshow::ApplyLoadedImage()
{
    if (!m_loader.Pending())
        return;
    PictureLoader::Decoded decoded = m_loader.Take();
    if (decoded.error) {
        if (!ReadAnotherForGone())
            throw BoardError(*decoded.error);
        return;
    }
    if (!m_view)
        return;
    m_loader.CancelRefresh(HeldLane);
    m_view->SetPicture(decoded.picture, decoded.size);
    m_held = Handed{SlideshowFiles::PicturePath(m_state.ImageFolder, m_state.NextImage),
                    decoded.size, decoded.stamp, ++m_handed};
    // The area may have changed size while the picture was read.
    FollowArea();
}

bool Slideshow::ReadAnotherForGone()
{
    if (!m_followsFolder || m_state.NextImage.isEmpty() ||
        QFileInfo::exists(SlideshowFiles::PicturePath(m_state.ImageFolder, m_state.NextImage)))
        return false;
    m_state.ImageFiles.removeAll(m_state.NextImage);
    LoadNextImage();
    return true;
}

void Slideshow::FollowArea()
{
    if (!m_view || !m_view->isVisible())
        return;
    const PictureLoader::Placement place = placement();
    // A next picture still being read is placed when it arrives.
    if (m_held && !m_loader.Pending() && m_view->PictureSize() == m_held->size &&
        m_view->Picture().size() != place(m_held->size))
        refresh(HeldLane, *m_held);
    if (m_shown && m_view->ShownPictureSize() == m_shown->size &&
        m_view->ScreenFrame().size() != place(m_shown->size))
        refresh(ShownLane, *m_shown);
}

void Slideshow::refresh(Lane lane, const Handed &picture)
{
    m_loader.Refresh(lane, picture.path, placement(),
                     [this, lane, serial = picture.serial](const PictureLoader::Decoded &decoded) {
                         RunHandler([&] { takeRefreshed(lane, serial, decoded); });
                     });
}

// A copy read again is taken only for the picture it was asked for, from the file as it was
// then, at the area's present size; anything else, a failure included, keeps what the
// control has: the picture is whole, only less sharp.
void Slideshow::takeRefreshed(Lane lane, quint64 serial, const PictureLoader::Decoded &decoded)
{
    const std::optional<Handed> &picture = lane == HeldLane ? m_held : m_shown;
    if (!m_view || !m_view->isVisible() || !picture || picture->serial != serial || decoded.error ||
        decoded.stamp != picture->stamp || decoded.size != picture->size)
        return;
    if (decoded.picture.size() != placement()(picture->size))
        return; // the area changed again; its own refresh follows
    if (lane == HeldLane)
        m_view->SetPicture(decoded.picture, decoded.size);
    else
        m_view->ReplaceShownPicture(decoded.picture, decoded.size);
}

void Slideshow::ShowNextImage()
{
    if (m_state.ImageFiles.isEmpty() || !m_view)
        return;
    // Another read in place of a picture found gone is waited for as well.
    do
        ApplyLoadedImage();
    while (m_loader.Pending());
    if (m_view->TransitionRunning())
        m_view->StopTransition();
    m_state.CurrentImage = m_state.NextImage;
    if (!m_state.CurrentImage.isEmpty() && !m_view->TransitionRunning())
        m_view->StartTransition();
}

void Slideshow::TimerTimer()
{
    if (m_view)
        m_view->SetStyle(m_random.Next(150));
    ShowNextImage();
}

void Slideshow::PicShowStart()
{
    // The picture coming in is the one held; a copy asked for the one going out is no use.
    m_loader.CancelRefresh(ShownLane);
    m_shown = m_held;
    LoadNextImage();
}

Slideshow::Phase Slideshow::phase() const
{
    if (m_state.ImageFiles.isEmpty())
        return Phase::Empty;
    if (m_view && m_view->TransitionRunning())
        return Phase::Running;
    return m_state.CurrentImage.isEmpty() ? Phase::Primed : Phase::Showing;
}
