/*
 * Reads size, modification and status-change times fresh from disk with caching off, so each call
 * sees a replacement.
 */
#include "platform/FileStamp.h"

#include <QDateTime>
#include <QFileInfo>

FileStamp FileStamp::Of(const QString &path)
{
    QFileInfo file(path);
    file.setCaching(false);
    if (!file.isFile())
        return {};
    return {true, file.size(), file.lastModified().toMSecsSinceEpoch(),
            file.metadataChangeTime().toMSecsSinceEpoch()};
}
