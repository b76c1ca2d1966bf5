#include "board/slideshow/PictureLoader.h"

#include "board/slideshow/PictureDecoder.h"
#include "platform/Errors.h"

#include <QDir>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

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
    m_pool.waitForDone();
}

void PictureLoader::Start(const QString &path, Placement place)
{
    Take();
    m_pending = QtConcurrent::run(&m_pool, [path, place = std::move(place)]() -> Decoded {
        LowerThisThreadsPriority();
        try {
            QImage picture = PictureDecoder::DecodePicture(path);
            const QSize target = place ? place(picture.size()) : QSize();
            if (!target.isEmpty() && target != picture.size())
                picture = picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            return {picture, std::nullopt};
        } catch (const BoardError &failure) {
            return {QImage(), failure.text()};
        } catch (const std::bad_alloc &) {
            return {QImage(), u"%1: not enough memory to read the picture."_s.arg(
                                          QDir::toNativeSeparators(path))};
        } catch (const std::exception &failure) {
            // Nothing may escape the thread: the result is read on the main thread.
            return {QImage(), u"%1: %2"_s.arg(QDir::toNativeSeparators(path),
                                               QString::fromLocal8Bit(failure.what()))};
        }
    });
    m_watcher.setFuture(*m_pending);
}

PictureLoader::Decoded PictureLoader::Take()
{
    if (!m_pending)
        return {};
    QFuture<Decoded> future = *std::exchange(m_pending, std::nullopt);
    return future.result();
}
