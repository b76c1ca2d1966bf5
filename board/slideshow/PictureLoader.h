#pragma once

#include "platform/FileStamp.h"

#include <QFutureWatcher>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// Decodes the slideshow's next picture on a thread of its own, one at a time, so that a
// large picture never holds up the clock, the tip line or a running transition.
class PictureLoader
{
public:
    struct Decoded
    {
        QImage picture;               // scaled to its place
        QSize size;                   // the picture's own size in pixels, as the file holds it
        FileStamp stamp;              // of the file read: a copy read again must match it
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

    // Decodes a picture already handed over again, for a place that has changed size. It
    // runs on the same thread, after a next picture waiting to be decoded. `done` is raised
    // on the owner's thread, unless the lane is refreshed again or cancelled before.
    void Refresh(int lane, const QString &path, Placement place,
                 std::function<void(const Decoded &)> done);
    void CancelRefresh(int lane);

private:
    QThreadPool m_pool;
    std::optional<QFuture<Decoded>> m_pending;
    QFutureWatcher<Decoded> m_watcher;
    // The latest ticket of each refresh lane; a refresh whose ticket is no longer the
    // lane's is not decoded, or its result is dropped.
    QHash<int, std::shared_ptr<std::atomic<quint64>>> m_lanes;
    quint64 m_tickets = 0;
    // Carries refresh results to the owner's thread; deleted with the loader, and with it
    // any result not yet delivered.
    QObject m_receiver;
};
