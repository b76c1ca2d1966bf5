/*
 * Pairs disk access with IniText: reads parse the file lazily and keep the parse; each write
 * reparses the file on disk, applies all changes, replaces the file only when its bytes differ,
 * and then keeps that parse as the cache.
 */
#include "config/IniFile.h"

#include "config/AtomicFile.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace {

std::optional<QByteArray> ReadAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives nullopt; Write treats that as a failure, while Text
    // treats it as an empty file, so every Read gives its fallback.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

QString IniFile::Read(const SettingKey &key) const
{
    const std::optional<QString> value = Text().Value(key.section, key.key);
    return value ? Ini::CutToCodePageBytes(*value) : key.fallback;
}

Status IniFile::Write(const SettingKey &key, const QString &value)
{
    return Write({{key, value}});
}

Status IniFile::Write(const QList<std::pair<SettingKey, QString>> &changes)
{
    const std::optional<QByteArray> before = ReadAll(m_path);
    if (!before || !AtomicFile::MayReplace(m_path))
        return WriteFailed();
    IniText text = IniText::Parse(*before);
    for (const auto &[key, value] : changes)
        text.SetValue(key.section, key.key, value);
    const QByteArray after = text.Bytes();
    // An unchanged file is not rewritten: the board writes its folder back at every start.
    if (after != *before && !AtomicFile::Replace(m_path, after))
        return WriteFailed();
    // Later reads see the written values without reading the file again, while a failed write
    // leaves the old cache in place.
    m_text = std::move(text);
    return Succeeded();
}

const IniText &IniFile::Text() const
{
    if (!m_text)
        m_text = IniText::Parse(ReadAll(m_path).value_or(QByteArray()));
    return *m_text;
}

Status IniFile::WriteFailed() const
{
    return Status::Failure(u"Unable to write to "_s + m_path);
}
