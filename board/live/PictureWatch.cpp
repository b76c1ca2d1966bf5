#include "board/live/PictureWatch.h"

#include "board/slideshow/SlideshowFiles.h"

#include <QFileInfo>

PictureWatch::PictureWatch(const QString &programFolder, const QStringList &shown, QObject *parent,
                           int settleMs)
    : QObject(parent), m_programFolder(programFolder), m_shown(shown)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMs);
    m_settle.callOnTimeout(this, &PictureWatch::Look);
    // A burst of names (a copy of many pictures) is one look, half a second after its start.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (!m_settle.isActive())
            m_settle.start();
    });
    m_folder = SlideshowFiles::ImagesFolder(m_programFolder);
    m_listed = List(m_folder);
    Watch();
}

// The folder itself, or the program folder to see it come; matched without regard to case,
// so it is looked up again each time.
void PictureWatch::Watch()
{
    const QString folder = SlideshowFiles::ImagesFolder(m_programFolder);
    const QString watched = QFileInfo(folder).isDir() ? folder : m_programFolder;
    const QStringList now = m_watcher.directories();
    if (now == QStringList{watched})
        return;
    if (!now.isEmpty())
        m_watcher.removePaths(now);
    m_watcher.addPath(watched);
}

void PictureWatch::Look()
{
    Watch();
    const QString folder = SlideshowFiles::ImagesFolder(m_programFolder);
    const LiveRules::Listing listed = List(folder);
    const LiveRules::Pictures pictures =
        LiveRules::Settled(folder == m_folder ? m_shown : QStringList(), m_listed, listed);
    m_listed = listed;
    m_folder = folder;
    if (pictures.unsettled)
        m_settle.start();
    if (pictures.names == m_shown)
        return;
    m_shown = pictures.names;
    emit picturesChanged(folder, m_shown);
}

// The slideshow's own listing (a folder that cannot be listed holds no pictures), with stamps.
LiveRules::Listing PictureWatch::List(const QString &folder) const
{
    const Result<QStringList> names = SlideshowFiles::ListPictures(
        folder, SlideshowFiles::FileMask(SlideshowFiles::RegisteredFormats()));
    LiveRules::Listing listing;
    if (!names)
        return listing;
    for (const QString &name : names.value())
        listing.append({name, FileStamp::Of(SlideshowFiles::PicturePath(folder, name))});
    return listing;
}
