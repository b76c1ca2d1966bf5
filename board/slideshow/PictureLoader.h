#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <optional>

// Decodes the slideshow's next picture on a thread of its own, one at a time, so that a
// large picture never holds up the clock, the tip line or a running transition.
class PictureLoader
{
public:
    struct Decoded
    {
        QImage picture;
        std::optional<QString> error; // the failure's text; the picture is null then
    };

    PictureLoader();
    // Waits for a decode still running; its result is dropped.
    ~PictureLoader();
    PictureLoader(const PictureLoader &) = delete;
    PictureLoader &operator=(const PictureLoader &) = delete;

    // Where a picture of a given size will be drawn; called on the loader's thread.
    using Placement = std::function<QSize(QSize)>;

    // Starts decoding `path`; a decode not yet taken is dropped first. The picture is scaled
    // to its place there, smoothly, so the main thread composes frames at the size the
    // screen shows and never scales a picture itself.
    void Start(const QString &path, Placement place = {});
    // True from Start until the result is taken.
    bool Pending() const { return m_pending.has_value(); }
    // Waits for the pending decode and hands it over; Pending() is false afterwards.
    // Without a pending decode, a null picture and no error.
    Decoded Take();

    // Raised on the thread that owns the loader once a pending decode has finished.
    std::function<void()> OnReady;

private:
    QThreadPool m_pool;
    std::optional<QFuture<Decoded>> m_pending;
    QFutureWatcher<Decoded> m_watcher;
};
