/*
 * Turns board status rows into aligned text lines and an exit code. Lines sorts the rows and
 * builds one list of cells per board through Cells, which formats each field with AgeText,
 * MemoryText, Shorten and FlagsText. It then pads every column to its widest cell, measured in
 * terminal columns by DisplayWidth. FlagsOf decides SILENT and RATES DIFFER from a row and the
 * table's hash, and ExitStatus calls it as well, so the exit code follows the same rule as the
 * printed flags. No state is kept between calls; each function works only from its arguments.
 */
#include "tools/roomdb/StatusLines.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace StatusLines {

namespace {

// Terminal columns the last error cell is cut to, the trailing ellipsis included.
constexpr int kErrorColumns = 40;

// Missing counts print as "-", like every other unknown cell, so no cell is ever empty and the
// columns stay readable.
QString Optional(const std::optional<int> &value)
{
    return value ? QString::number(*value) : u"-"_s;
}

// The cells must stay in the same order as the header in Lines, because columns are matched by
// index.
QStringList Cells(const BoardStatus::Row &row, const std::optional<QString> &tableHash,
                  const QTimeZone &zone)
{
    const QString started =
        row.startedAt ? row.startedAt->toTimeZone(zone).toString(u"yyyy-MM-dd HH:mm"_s) : u"-"_s;
    const QString error =
        row.lastError.trimmed().isEmpty() ? u"-"_s : Shorten(row.lastError, kErrorColumns);
    return {row.boardId,
            row.version.isEmpty() ? u"-"_s : row.version,
            AgeText(row.reportAgeSeconds),
            started,
            MemoryText(row.rssKb),
            AgeText(row.weatherAgeSeconds),
            Optional(row.rooms),
            Optional(row.pictures),
            row.ratesHash.isEmpty() ? u"-"_s : row.ratesHash,
            error,
            FlagsText(FlagsOf(row, tableHash))};
}

// Pads by display width, not by character count: a cell of four CJK characters (width 8) padded to
// 10 gets 2 blanks, not 6.
QString Padded(const QString &text, int width)
{
    return text + QString(std::max(0, width - DisplayWidth(text)), u' ');
}

// Code point ranges counted as two terminal columns; 0x303F lies inside one range but is excluded
// and counts as one.
bool Wide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

} // namespace

Flags FlagsOf(const BoardStatus::Row &row, const std::optional<QString> &tableHash)
{
    // Rows without an interval use 60 seconds, and silence starts past two intervals: at 60 s, an
    // age of 120 is not silent but 120.5 is; a row with no report age at all is always silent.
    const int interval = row.intervalSeconds.value_or(kDefaultIntervalSeconds);
    Flags flags;
    flags.silent =
        !row.reportAgeSeconds || *row.reportAgeSeconds > double(kSilentIntervals) * interval;
    // Without a table hash the comparison is skipped entirely; with one, an empty board hash
    // counts as differing.
    flags.ratesDiffer = tableHash && row.ratesHash != *tableHash;
    return flags;
}

QString FlagsText(const Flags &flags)
{
    QStringList words;
    if (flags.silent)
        words << u"SILENT"_s;
    if (flags.ratesDiffer)
        words << u"RATES DIFFER"_s;
    return words.join(u", "_s);
}

QString AgeText(std::optional<double> seconds)
{
    if (!seconds)
        return u"-"_s;
    // Floors the seconds and clamps negatives to 0, then keeps only the two largest units, the
    // smaller one zero-padded: 59.9 gives "59s", 185 gives "3m05s" and 7800 gives "2h10m".
    const qint64 s = std::max<qint64>(0, qint64(std::floor(*seconds)));
    const auto two = [](qint64 n) { return u"%1"_s.arg(n, 2, 10, QChar(u'0')); };
    if (s < 60)
        return u"%1s"_s.arg(s);
    if (s < 3600)
        return u"%1m%2s"_s.arg(s / 60).arg(two(s % 60));
    if (s < 86400)
        return u"%1h%2m"_s.arg(s / 3600).arg(two(s % 3600 / 60));
    return u"%1d%2h"_s.arg(s / 86400).arg(two(s % 86400 / 3600));
}

QString MemoryText(std::optional<qint64> kb)
{
    if (!kb)
        return u"-"_s;
    // Rounds to the nearest MB: 186368 kB / 1024 = 182, printed as "182 MB".
    return u"%1 MB"_s.arg(qint64(std::llround(double(*kb) / 1024.0)));
}

int DisplayWidth(const QString &text)
{
    int width = 0;
    for (const char32_t c : text.toUcs4())
        width += Wide(c) ? 2 : 1;
    return width;
}

QString Shorten(const QString &text, int columns)
{
    // simplified() turns line breaks, tabs and runs of blanks into single blanks and trims both
    // ends before anything is measured.
    const QString flat = text.simplified();
    if (DisplayWidth(flat) <= columns)
        return flat;
    QString cut;
    int width = 0;
    for (const char32_t c : flat.toUcs4()) {
        const int w = Wide(c) ? 2 : 1;
        // One column is kept for the ellipsis, and a wide character is never split. For 9 columns,
        // four CJK characters take 8; a fifth would need 10, which is more than 8, so the result
        // is four characters plus "…", 9 in all.
        if (width + w > columns - 1)
            break;
        cut += QString::fromUcs4(&c, 1);
        width += w;
    }
    return cut + u"…"_s;
}

QStringList Lines(QList<BoardStatus::Row> rows, const std::optional<QString> &tableHash,
                  const QTimeZone &zone)
{
    // Sorts case-insensitively first, so "Bar-c" comes before "lobby-a"; equal folded ids fall
    // back to a case-sensitive compare so the order does not depend on the input.
    std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) {
        const int folded = a.boardId.compare(b.boardId, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a.boardId < b.boardId;
    });
    QList<QStringList> table{{u"BOARD"_s, u"VERSION"_s, u"REPORTED"_s, u"STARTED"_s, u"MEMORY"_s,
                              u"WEATHER"_s, u"ROOMS"_s, u"PICTURES"_s, u"RATES"_s, u"LAST ERROR"_s,
                              u"FLAGS"_s}};
    for (const BoardStatus::Row &row : rows)
        table << Cells(row, tableHash, zone);
    // The header sets the column count; every Cells list has the same number of entries, so
    // indexing by i stays in range.
    QList<int> widths(table.first().size(), 0);
    for (const QStringList &cells : table) {
        for (qsizetype i = 0; i < cells.size(); ++i)
            widths[i] = std::max(widths[i], DisplayWidth(cells[i]));
    }
    QStringList lines;
    for (const QStringList &cells : table) {
        QStringList padded;
        for (qsizetype i = 0; i < cells.size(); ++i)
            padded << Padded(cells[i], widths[i]);
        // Columns are separated by two blanks; trailing padding is then stripped, so a row with no
        // flags ends at its last non-blank cell.
        QString line = padded.join(u"  "_s);
        while (line.endsWith(u' '))
            line.chop(1);
        lines << line;
    }
    return lines;
}

int ExitStatus(const QList<BoardStatus::Row> &rows, const std::optional<QString> &tableHash)
{
    // any_of stops at the first flagged row; an empty list gives 0.
    const bool flagged = std::any_of(rows.begin(), rows.end(), [&](const BoardStatus::Row &row) {
        return FlagsOf(row, tableHash).any();
    });
    return flagged ? kExitFlagged : 0;
}

} // namespace StatusLines
