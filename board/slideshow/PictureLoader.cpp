#include "board/slideshow/PictureLoader.h"

#include "board/slideshow/PictureDecoder.h"

#include <QDir>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <QtConcurrent/qtconcurrenttask.h>

#if defined(Q_OS_LINUX)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace {

// The decode yields the processor to the main thread, which draws the clock, the tip line
// and the transition frames; on a two-core PC both would otherwise compete with the
// display server.
void LowerThisThreadsPriority()
{
#if defined(Q_OS_LINUX)
    // Linux gives each thread its own nice value; 10 leaves the decode a fair share.
    setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), 10);
#else
    QThread::currentThread()->setPriority(QThread::LowPriority);
#endif
}

// Reads and scales one picture. Its failure is the result's error; so is anything the
// image readers throw (memory, mostly), since nothing may escape the thread.
PictureLoader::Decoded Decode(const QString &path, const PictureLoader::Placement &place)
{
    LowerThisThreadsPriority();
    try {
        const FileStamp stamp = FileStamp::Of(path);
        Result<PictureDecoder::Picture> read = PictureDecoder::DecodePicture(path, place);
        if (!read)
            return {QImage(), QSize(), {}, read.error()};
        PictureDecoder::Picture picture = std::move(read).value();
        return {std::move(picture.image), picture.size, stamp, std::nullopt};
    } catch (const std::bad_alloc &) {
        return {
            QImage(),
            QSize(),
            {},
            u"%1: not enough memory to read the picture."_s.arg(QDir::toNativeSeparators(path))};
    } catch (const std::exception &failure) {
        return {QImage(),
                QSize(),
                {},
                u"%1: %2"_s.arg(QDir::toNativeSeparators(path),
                                QString::fromLocal8Bit(failure.what()))};
    }
}

} // namespace

PictureLoader::PictureLoader()
{
    m_pool.setMaxThreadCount(1);
    // The thread is kept between pictures rather than made again every nine seconds.
    m_pool.setExpiryTimeout(-1);
    QObject::connect(&m_watcher, &QFutureWatcherBase::finished, &m_watcher, [this] {
        // A result already taken by a caller that could not wait is not announced again.
        if (m_pending && m_pending->isFinished() && OnReady)
            OnReady();
    });
}

PictureLoader::~PictureLoader()
{
    m_watcher.disconnect();
    for (const auto &lane : std::as_const(m_lanes))
        lane->store(0);
    m_pool.waitForDone();
}

void PictureLoader::Start(const QString &path, Placement place)
{
    Take();
    m_pending = QtConcurrent::run(&m_pool,
                                  [path, place = std::move(place)] { return Decode(path, place); });
    m_watcher.setFuture(*m_pending);
}

void PictureLoader::Refresh(int lane, const QString &path, Placement place,
                            std::function<void(const Decoded &)> done)
{
    std::shared_ptr<std::atomic<quint64>> &current = m_lanes[lane];
    if (!current)
        current = std::make_shared<std::atomic<quint64>>(0);
    const quint64 ticket = ++m_tickets;
    current->store(ticket);
    // Below the next picture: when both wait for the thread, the next picture goes first.
    QtConcurrent::task(
        [this, current, ticket, path, place = std::move(place), done = std::move(done)] {
            if (current->load() != ticket)
                return;
            Decoded decoded = Decode(path, place);
            QMetaObject::invokeMethod(
                &m_receiver,
                [current, ticket, done, decoded = std::move(decoded)] {
                    if (current->load() == ticket)
                        done(decoded);
                },
                Qt::QueuedConnection);
        })
        .onThreadPool(m_pool)
        .withPriority(-1)
        .spawn(QtConcurrent::FutureResult::Ignore);
}

void PictureLoader::CancelRefresh(int lane)
{
    if (const auto it = m_lanes.constFind(lane); it != m_lanes.cend())
        (*it)->store(0);
}

PictureLoader::Decoded PictureLoader::Take()
{
    if (!m_pending)
        return {};
    QFuture<Decoded> future = *std::exchange(m_pending, std::nullopt);
    return future.result();
}
