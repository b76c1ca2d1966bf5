#pragma once

#include <QString>

// A file as a look at the file system sees it: a file replaced by another one (saved by a
// rename) or written again has another stamp.
struct FileStamp
{
    bool exists = false;
    qint64 bytes = -1;
    qint64 modifiedMs = 0;
    qint64 changedMs = 0; // status change: a rename onto the name sets it
    bool operator==(const FileStamp &) const = default;

    // The stamp of the file at `path` now; a missing file (or a folder) does not exist.
    static FileStamp Of(const QString &path);
};
