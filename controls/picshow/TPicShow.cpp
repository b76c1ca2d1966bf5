/*
 * Implements the slideshow widget around three buffers, the start frame, the frame on screen and a
 * spare, which swap roles so that a running transition composes each frame in place.
 * StartTransition fixes the start and shows the first frame; a single-shot precise timer then
 * drives frameDue until progress reaches 100. While idle, prepare() readies the spare buffer and
 * any start built from the backdrop, and setters that change placement drop the smooth still and
 * prepare again. m_transition counts transitions, so code running after OnStart can tell whether
 * its transition was stopped or replaced.
 */
#include "controls/picshow/TPicShow.h"

#include "controls/picshow/PicShowEffects.h"

#include <QPaintEvent>
#include <QPainter>
#include <new>

TPicShow::TPicShow(QWidget *parent) : QWidget(parent)
{
    // Opaque painting holds because paintEvent covers its whole region with either the backdrop or
    // the screen frame.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_frameTimer.setSingleShot(true);
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_frameTimer, &QTimer::timeout, this, &TPicShow::frameDue);
}

TPicShow::~TPicShow()
{
    StopTransition();
}

void TPicShow::SetPicture(const QImage &picture, QSize size)
{
    m_picture = picture.format() == QImage::Format_RGB32
                    ? picture
                    : picture.convertToFormat(QImage::Format_RGB32);
    // The given own size counts only with a picture; otherwise the own size is that of the image
    // itself.
    m_pictureSize = size.isValid() && !m_picture.isNull() ? size : m_picture.size();
    if (!m_running)
        prepare();
}

void TPicShow::SetOverDraw(bool overDraw)
{
    m_overDraw = overDraw;
    if (!m_running)
        prepare();
}

QSize TPicShow::ShownPictureSize() const
{
    // Valid only once a finished transition's frame is on screen, because a stopped transition
    // leaves progress below 100.
    return m_running || m_progress < 100 || m_screen.isNull() ? QSize() : m_screenSize;
}

bool TPicShow::ReplaceShownPicture(const QImage &copy, QSize size)
{
    // Comparing with ShownPictureSize also rejects the call during a transition or after one was
    // stopped.
    if (copy.isNull() || !size.isValid() || ShownPictureSize() != size)
        return false;
    m_screen =
        copy.format() == QImage::Format_RGB32 ? copy : copy.convertToFormat(QImage::Format_RGB32);
    m_still = QImage();
    prepare();
    update(placeOf(m_screenSize));
    return true;
}

// Fresh memory for a frame costs a page fault per page; the buffers for the next
// transition are therefore made while the control is idle, not between two frames.
void TPicShow::prepare()
{
    m_preparedStart = QImage();
    if (m_picture.isNull())
        return;
    // The spare is kept at the size frames are composed at, and filling it touches every page now
    // rather than during the first frame.
    if (m_spare.size() != m_picture.size()) {
        m_spare = QImage(m_picture.size(), QImage::Format_RGB32);
        m_spare.fill(Qt::black);
    }
    // When the next transition can start from the screen frame as it is, no start is prepared;
    // StartTransition then gets m_screen itself back from startingFrame().
    const bool fromScreen = m_overDraw && !m_screen.isNull() && m_screenSize == m_pictureSize;
    if (!fromScreen || m_screen.size() != m_picture.size())
        m_preparedStart = startingFrame();
}

QImage TPicShow::startingFrame()
{
    return PicShowFrames::StartingFrame(m_screen, m_screenSize, backdrop(), placeOf(m_pictureSize),
                                        m_pictureSize, m_picture.size(), m_overDraw);
}

void TPicShow::SetStyle(int style)
{
    // Out-of-range values are ignored; a change never reaches a running transition, which composes
    // with m_transitionStyle.
    if (style < 0 || style > PicShowEffects::LastStyle || style == m_style)
        return;
    m_style = style;
}

QString TPicShow::StyleName() const
{
    return PicShowEffects::StyleName(m_style);
}

void TPicShow::SetBgPicture(const QImage &picture)
{
    m_bgPicture = picture;
    m_backdrop = QImage();
    changed();
}

void TPicShow::SetBgMode(BgMode mode)
{
    m_bgMode = mode;
    m_backdrop = QImage();
    changed();
}

void TPicShow::SetCenter(bool center)
{
    m_center = center;
    changed();
}

void TPicShow::SetStretch(bool stretch)
{
    m_stretch = stretch;
    changed();
}

void TPicShow::SetProportional(bool proportional)
{
    m_proportional = proportional;
    changed();
}

void TPicShow::SetBevelOuter(BevelCut cut)
{
    m_bevelOuter = cut;
    changed();
}

void TPicShow::SetBevelInner(BevelCut cut)
{
    m_bevelInner = cut;
    changed();
}

void TPicShow::SetBevelWidth(int width)
{
    m_bevelWidth = qMax(0, width);
    changed();
}

void TPicShow::changed()
{
    m_still = QImage();
    if (!m_running)
        prepare();
    update();
}

QRect TPicShow::PictureArea() const
{
    // Each bevel that is not bvNone insets the area by BevelWidth on every side; two bevels of
    // width 2 leave a 4-pixel border.
    const int bevels = (m_bevelOuter != bvNone ? 1 : 0) + (m_bevelInner != bvNone ? 1 : 0);
    return PicShowFrames::InnerRect(size(), bevels, m_bevelWidth);
}

QRect TPicShow::placeOf(const QSize &picture) const
{
    return PicShowFrames::PictureRect(PictureArea(), picture, m_center, m_stretch, m_proportional);
}

const QImage &TPicShow::backdrop()
{
    // Rebuilt only when the control's size changes or a setter has cleared it; a null image never
    // matches the at-least-1x1 size.
    if (m_backdrop.size() != size().expandedTo(QSize(1, 1)))
        m_backdrop = PicShowFrames::Backdrop(m_bgPicture, size(), m_bgMode,
                                             palette().color(QPalette::Window));
    return m_backdrop;
}

void TPicShow::StartTransition()
{
    if (m_picture.isNull() || m_running)
        return;
    m_running = true;
    const quint64 transition = ++m_transition;
    m_transitionStyle = m_style;
    m_incoming = m_picture;
    m_incomingSize = m_pictureSize;
    // A prepared start serves only if it was made at this picture's size; otherwise it is built
    // now.
    m_start = m_preparedStart.size() == m_incoming.size() ? m_preparedStart : startingFrame();
    m_preparedStart = QImage();
    // Shared image data means the start is the frame already on screen, so no repaint is needed.
    const bool alreadyShown = m_start.constBits() == m_screen.constBits();
    m_screen = m_start;
    m_screenSize = m_incomingSize;
    m_progress = 0;
    if (!alreadyShown) {
        m_still = QImage();
        // repaint() paints at once, so the start is on screen before OnStart runs and before the
        // first frame is composed.
        repaint();
    }
    try {
        if (OnStart)
            OnStart();
    } catch (...) {
        // The transition ends before its first frame; the area keeps the starting frame.
        if (transition == m_transition)
            StopTransition();
        throw;
    }
    // OnStart may have stopped the transition or started another, and a frame shown here would
    // then belong to the wrong one.
    if (m_running && transition == m_transition)
        showNextFrame();
}

void TPicShow::StopTransition()
{
    if (!m_running)
        return;
    m_frameTimer.stop();
    m_running = false;
    ++m_transition;
    m_incoming = QImage();
    // The start buffer becomes the spare, so the next transition's first frame finds a buffer of
    // that size.
    m_spare = std::move(m_start);
    m_start = QImage();
    prepare();
    update();
}

void TPicShow::frameDue()
{
    if (!m_running)
        return;
    const qint64 waited = m_sinceFrame.elapsed();
    // The timer may fire early or Delay may have grown since it was armed; it is rearmed for the
    // rest, so with a 40 ms delay after 31 ms it waits 9 more.
    if (waited < m_delay) {
        m_frameTimer.start(int(m_delay - waited));
        return;
    }
    try {
        showNextFrame();
    } catch (const std::bad_alloc &) {
        // No memory for the frame: the area keeps the one it has.
        StopTransition();
    }
}

void TPicShow::showNextFrame()
{
    // With Step 4 progress runs 4, 8, ... 100 over 25 frames; with Step 30 it runs 30, 60, 90,
    // 100.
    m_progress = qMin(100, m_progress + m_step);
    if (m_screen.constBits() == m_start.constBits()) {
        // The first frame: compose into the spare buffer rather than copying the start.
        m_screen = m_spare.size() == m_incoming.size() ? std::move(m_spare) : QImage();
        m_spare = QImage();
    }
    PicShowEffects::ComposeFrame(m_transitionStyle, m_start, m_incoming, m_progress, m_screen);
    // On the last frame the start becomes the spare and prepare() readies the next transition
    // while the control is idle.
    if (m_progress >= 100) {
        m_running = false;
        m_spare = std::move(m_start);
        m_start = QImage();
        m_incoming = QImage();
        prepare();
    }
    m_still = QImage();
    // Only the picture's place is repainted, and at once, so each frame reaches the screen before
    // the wait for the next.
    repaint(placeOf(m_screenSize));
    // The clock restarts after painting, so Delay separates the end of one frame from the start of
    // the next, and paintEvent reads it to keep fast scaling just after the end.
    m_sinceFrame.start();
    emit frameShown(m_progress);
    if (m_running)
        m_frameTimer.start(m_delay);
    else
        QTimer::singleShot(m_delay, this, [this] { update(); }); // the smooth still, later
}

void TPicShow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The place changes with the size, so the smooth still is stale; backdrop() remakes the
    // backdrop when next needed.
    m_still = QImage();
    if (!m_running)
        prepare();
    emit pictureAreaResized();
}

void TPicShow::paintBevel(QPainter &painter, QRect &rect, BevelCut cut) const
{
    if (cut == bvNone)
        return;
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor &topLeft = cut == bvRaised ? light : dark;
    const QColor &bottomRight = cut == bvRaised ? dark : light;
    // Each pass draws one-pixel edges and shrinks rect, so the inner bevel is drawn inside the
    // outer one through the shared rect; the loop stops once rect is too small to shrink.
    for (int i = 0; i < m_bevelWidth && rect.width() > 1 && rect.height() > 1; ++i) {
        painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), topLeft);
        painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), topLeft);
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
        painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
        rect.adjust(1, 1, -1, -1);
    }
}

void TPicShow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect place = m_screen.isNull() ? QRect() : placeOf(m_screenSize);
    // The picture covers its place, so the backdrop is drawn only around it.
    const QRegion around = event->region().subtracted(place);
    if (!around.isEmpty()) {
        painter.setClipRegion(around);
        painter.drawImage(0, 0, backdrop());
        QRect bevel = rect();
        paintBevel(painter, bevel, m_bevelOuter);
        paintBevel(painter, bevel, m_bevelInner);
        painter.setClipping(false);
    }
    if (m_screen.isNull())
        return;
    // Within Delay after the last frame the fast path keeps drawing, so smooth scaling does not
    // hold up the final frame.
    const bool justEnded = m_sinceFrame.isValid() && m_sinceFrame.elapsed() < m_delay;
    if (m_running || justEnded || place.size() == m_screen.size()) {
        // Frames of a running transition are scaled the fast way; they last 40 ms.
        painter.drawImage(place, m_screen);
        return;
    }
    // The still is scaled smoothly once per place and reused until a setter, a resize or a new
    // frame clears it.
    if (m_still.isNull() || m_stillPlace != place) {
        m_still = m_screen.scaled(place.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_stillPlace = place;
    }
    painter.drawImage(place.topLeft(), m_still);
}
