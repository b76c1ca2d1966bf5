#pragma once

#include "config/IniText.h"
#include "config/Settings.h"
#include "platform/Result.h"

#include <QList>
#include <QString>
#include <utility>

// Params.ini and its like, opened on a full path for the span of one operation. The file is
// read once, at the first use; every write starts again from the file as it is on disk and
// replaces it as a whole (see AtomicFile), so a crash never leaves half a file.
//
// It never creates a file: writing to a file that does not exist fails like any other
// failed write.
class IniFile
{
public:
    explicit IniFile(QString path);

    const QString &path() const { return m_path; }

    // The key's value, at most 2047 bytes of it in the system's code page, cut between
    // characters; the key's fallback only when the file, the section or the key is missing.
    QString Read(const SettingKey &key) const;

    // Fails with "Unable to write to " and the path, and changes nothing, when the file is
    // missing, read-only, in a folder that forbids writing, or the save fails.
    Status Write(const SettingKey &key, const QString &value);
    // Several keys in one replace of the file: a crash leaves all of them changed or none.
    Status Write(const QList<std::pair<SettingKey, QString>> &changes);

private:
    const IniText &Text() const;
    Status WriteFailed() const;

    QString m_path;
    mutable std::optional<IniText> m_text;
};
