/*
 * Writes one board's status row and reads all rows back through the RoomStore, converting between
 * optional figures and the text parameters the store binds. Write sends ages rather than times,
 * and the upsert turns them into server times by subtracting them from now(). ReadAll has the
 * server compute ages at the read and turns each result row into a Row by position, so RowFrom's
 * indexes must follow the column order of kReadAll.
 */
#include "rates/BoardStatus.h"

#include "rates/RoomStore.h"

using namespace Qt::Literals::StringLiterals;

namespace BoardStatus {

namespace {

// The store binds every parameter as text: an empty text stands for NULL. Casts are spelled
// CAST(… AS …), since "::" would read as a parameter's colon.
const QStringList kUpsert{
    u"INSERT INTO board_status (board_id, version, started_at, last_report, rss_kb,"_s,
    u"    last_weather_ok, last_error, rooms, pictures, rates_hash, report_interval_s)"_s,
    u"VALUES (:id, :version, now() - CAST(:up AS double precision) * interval '1 second', now(),"_s,
    u"    CAST(NULLIF(:rss, '') AS bigint),"_s,
    u"    now() - CAST(NULLIF(:weather, '') AS double precision) * interval '1 second',"_s,
    u"    NULLIF(:error, ''), CAST(:rooms AS integer), CAST(:pictures AS integer), :hash,"_s,
    u"    CAST(:interval AS integer))"_s,
    u"ON CONFLICT (board_id) DO UPDATE SET version = EXCLUDED.version,"_s,
    u"    started_at = EXCLUDED.started_at, last_report = EXCLUDED.last_report,"_s,
    u"    rss_kb = EXCLUDED.rss_kb, last_weather_ok = EXCLUDED.last_weather_ok,"_s,
    u"    last_error = EXCLUDED.last_error, rooms = EXCLUDED.rooms,"_s,
    u"    pictures = EXCLUDED.pictures, rates_hash = EXCLUDED.rates_hash,"_s,
    u"    report_interval_s = EXCLUDED.report_interval_s"_s};

// The column order here fixes the indexes RowFrom reads; started_at comes back as epoch seconds,
// the report and weather times as ages in seconds.
const QString kReadAll =
    u"SELECT board_id, version, EXTRACT(EPOCH FROM now() - last_report),"
    " EXTRACT(EPOCH FROM started_at), rss_kb, EXTRACT(EPOCH FROM now() - last_weather_ok),"
    " last_error, rooms, pictures, rates_hash, report_interval_s FROM board_status"_s;

// An absent value becomes an empty text, which NULLIF in the upsert turns into NULL.
QString Number(std::optional<qint64> value)
{
    return value ? QString::number(*value) : QString();
}

// Three decimals keep milliseconds: 12.3456 s is sent as "12.346".
QString Seconds(std::optional<double> value)
{
    return value ? QString::number(*value, 'f', 3) : QString();
}

// NULL or a value that does not read as a number gives an empty optional; anything else goes
// through double, so an integer type truncates toward zero, 12.7 giving 12.
template <typename T> std::optional<T> Optional(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return T(number);
}

Row RowFrom(const QList<QVariant> &values)
{
    Row row;
    row.boardId = values[0].toString();
    row.version = values[1].toString();
    row.reportAgeSeconds = Optional<double>(values[2]);
    // Epoch seconds become milliseconds: 12.5 gives 12500.
    if (const std::optional<double> started = Optional<double>(values[3]))
        row.startedAt = QDateTime::fromMSecsSinceEpoch(qint64(*started * 1000.0));
    row.rssKb = Optional<qint64>(values[4]);
    row.weatherAgeSeconds = Optional<double>(values[5]);
    row.lastError = values[6].toString();
    row.rooms = Optional<int>(values[7]);
    row.pictures = Optional<int>(values[8]);
    row.ratesHash = values[9].toString();
    row.intervalSeconds = Optional<int>(values[10]);
    return row;
}

} // namespace

Status Write(RoomStore &store, const Report &report)
{
    // Rooms, pictures, interval and uptime always carry a number; only rss, weather and error may
    // bind as empty text and be stored as NULL.
    return store.Execute(kUpsert, {{u"id"_s, report.boardId},
                                   {u"version"_s, report.version},
                                   {u"up"_s, Seconds(report.upSeconds)},
                                   {u"rss"_s, Number(report.rssKb)},
                                   {u"weather"_s, Seconds(report.weatherAgoSeconds)},
                                   {u"error"_s, report.lastError},
                                   {u"rooms"_s, QString::number(report.rooms)},
                                   {u"pictures"_s, QString::number(report.pictures)},
                                   {u"hash"_s, report.ratesHash},
                                   {u"interval"_s, QString::number(report.intervalSeconds)}});
}

Result<QList<Row>> ReadAll(RoomStore &store)
{
    const Result<QueryRows> read = store.Read(kReadAll);
    // The store's failure text is passed on unchanged.
    if (!read)
        return Result<QList<Row>>::Failure(read.error());
    QList<Row> rows;
    for (const QList<QVariant> &values : read->rows)
        rows << RowFrom(values);
    return rows;
}

} // namespace BoardStatus
