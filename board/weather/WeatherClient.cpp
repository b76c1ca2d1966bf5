/*
 * Makes one HTTP/1.1 GET per call with a libcurl easy handle, with no redirects or proxy, and
 * bounded by the connect, total and body limits. Get checks the target and host, takes the cookies
 * due for that host and path from the shared jar under a mutex, builds the headers, and runs the
 * transfer. Afterwards it hands the jar whatever cookies the answer set. Transfer gathers what the
 * callbacks see, and Conclude checks the size, the transport and then the HTTP status.
 */
#include "board/weather/WeatherClient.h"

#include <QDateTime>
#include <curl/curl.h>

#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace Weather {

QString ServiceHost(const QString &setting)
{
    return setting.trimmed();
}

namespace {

// What one transfer collects from libcurl's callbacks.
struct Transfer
{
    // Set from the limits before the transfer; OnBody refuses any chunk that would take the body
    // past it.
    qsizetype maxBody = 0;
    QByteArray body;
    bool tooLarge = false;
    // The last status line received, used as the error text for a status other than 2xx.
    QByteArray statusLine;
    QList<QByteArray> namesSet;
    QList<QByteArray> cookie2;
};

size_t OnBody(char *data, size_t size, size_t count, void *user)
{
    auto *transfer = static_cast<Transfer *>(user);
    const size_t bytes = size * count;
    // With maxBody 1048576 and 1048000 bytes held, a 1000-byte chunk is refused whole, so the body
    // never exceeds the limit.
    if (transfer->body.size() + qsizetype(bytes) > transfer->maxBody) {
        transfer->tooLarge = true;
        return 0; // libcurl ends the transfer with a write error
    }
    transfer->body.append(data, qsizetype(bytes));
    return bytes;
}

size_t OnHeader(char *data, size_t size, size_t count, void *user)
{
    auto *transfer = static_cast<Transfer *>(user);
    const size_t bytes = size * count;
    QByteArray line(data, qsizetype(bytes));
    // Header lines arrive with their CRLF, and both characters are stripped before matching.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    if (line.startsWith("HTTP/")) {
        transfer->statusLine = line;
        return bytes;
    }
    const qsizetype colon = line.indexOf(':');
    // A line without a colon, or with the colon in first place, has no header name and is ignored.
    if (colon <= 0)
        return bytes;
    const QByteArray name = line.left(colon).trimmed().toLower();
    const QByteArray value = line.mid(colon + 1).trimmed();
    if (name == "set-cookie")
        transfer->namesSet.append(value.left(value.indexOf('=')).trimmed());
    else if (name == "set-cookie2")
        transfer->cookie2.append(value);
    return bytes;
}

// A space, a line break or any other control character would end the request line early or
// smuggle a header into the request.
bool FitsRequestLine(const QByteArray &target)
{
    return std::none_of(target.begin(), target.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

using CurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using CurlUrl = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;
using CurlList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// Content-Type, Host, Accept, User-Agent, then Cookie, in this order. libcurl writes its own
// Host first, or a Host of ours in that place; an empty "Host:" at the head of the list
// turns that off, and the Host further down then goes out where it stands.
CurlList RequestHeaders(const QByteArray &host, const QByteArray &cookie)
{
    curl_slist *list = nullptr;
    list = curl_slist_append(list, "Host:");
    list = curl_slist_append(list, "Content-Type: text/html");
    list = curl_slist_append(list, QByteArray("Host: " + host).constData());
    list = curl_slist_append(list, "Accept: text/html, */*");
    list = curl_slist_append(list, "User-Agent: Mozilla/3.0 (compatible; Indy Library)");
    // With no cookie due, no Cookie header goes out at all.
    if (!cookie.isEmpty())
        list = curl_slist_append(list, QByteArray("Cookie: " + cookie).constData());
    return CurlList(list, &curl_slist_free_all);
}

QList<QByteArray> CookieLines(CURL *curl)
{
    curl_slist *cookies = nullptr;
    QList<QByteArray> lines;
    // The lines come from libcurl's cookie engine, which Configure turns on; the list handed over
    // belongs to the caller and is freed once copied.
    if (curl_easy_getinfo(curl, CURLINFO_COOKIELIST, &cookies) != CURLE_OK)
        return lines;
    for (curl_slist *item = cookies; item; item = item->next)
        lines.append(QByteArray(item->data));
    curl_slist_free_all(cookies);
    return lines;
}

FetchOutcome Failure(const QString &text)
{
    FetchOutcome outcome;
    outcome.error = text;
    return outcome;
}

struct Service
{
    QString hostName;    // what the cookies belong to
    QByteArray hostLine; // the Host header's value: the name, and ":port" unless it is 80
};

// The URL libcurl connects to ("http://host/"; the target goes on the request line as it
// is) and the host as the request names it, or nothing when `host` names no host.
std::optional<Service> SetServiceUrl(CURLU *url, const QString &host)
{
    // Any of these would turn part of the setting into the path, user info, query or fragment of
    // the base URL instead of its host.
    for (const char16_t c : {u'/', u'@', u'?', u'#'}) {
        if (host.contains(QChar(c)))
            return std::nullopt;
    }
    const QByteArray base = "http://" + host.toUtf8() + '/';
    char *name = nullptr;
    // libcurl parses and normalises the host, and a setting that does not parse as a URL is
    // refused here.
    if (curl_url_set(url, CURLUPART_URL, base.constData(), 0) != CURLUE_OK ||
        curl_url_get(url, CURLUPART_HOST, &name, 0) != CURLUE_OK)
        return std::nullopt;
    Service service;
    service.hostName = QString::fromUtf8(name);
    service.hostLine = name;
    curl_free(name);
    char *port = nullptr;
    // The port part is found only when the setting names one: "svc:8080" gives "svc:8080" as Host,
    // while "svc:80" and "svc" give "svc".
    if (curl_url_get(url, CURLUPART_PORT, &port, 0) == CURLUE_OK) {
        if (qstrcmp(port, "80") != 0)
            service.hostLine += ':' + QByteArray(port);
        curl_free(port);
    }
    return service;
}

void Configure(CURL *c, CURLU *url, const QByteArray &target, curl_slist *headers,
               const Limits &limits, Transfer &transfer, char *errorText)
{
    curl_easy_setopt(c, CURLOPT_CURLU, url);
    curl_easy_setopt(c, CURLOPT_REQUEST_TARGET, target.constData());
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_PROXY, "");      // the environment's proxy settings are not ours
    // An empty name reads no file, so a fresh handle holds no cookies; Get reads back only what
    // this transfer's answers set.
    curl_easy_setopt(c, CURLOPT_COOKIEFILE, ""); // parse what answers set; the jar sends
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connect.count()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(limits.total.count()));
    // An answer whose announced length is too large is refused at once; OnBody catches bodies that
    // have no length or a wrong one.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBody));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
}

FetchOutcome Conclude(CURL *c, CURLcode result, Transfer &transfer, const Limits &limits,
                      const char *errorText)
{
    FetchOutcome outcome;
    // The body only grows until a chunk is refused, so its final size is the most it held.
    outcome.heldBytes = transfer.body.size();
    // Size comes first, since a refused chunk also leaves result as a write error.
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        outcome.error = u"天气服务请求失败：回答超过 %1 KiB。"_s.arg(limits.maxBody / 1024);
        return outcome;
    }
    if (result != CURLE_OK) {
        const char *why = errorText[0] ? errorText : curl_easy_strerror(result);
        outcome.error = u"天气服务请求失败："_s + QString::fromUtf8(why);
        return outcome;
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // A 404 gives its status line, e.g. "HTTP/1.1 404 Not Found"; without one it gives "HTTP 404".
    if (status < 200 || status > 299) {
        outcome.error = transfer.statusLine.isEmpty() ? u"HTTP %1"_s.arg(status)
                                                      : QString::fromUtf8(transfer.statusLine);
        return outcome;
    }
    outcome.ok = true;
    outcome.body = std::move(transfer.body);
    return outcome;
}

} // namespace

WeatherClient::WeatherClient(Limits limits) : m_limits(limits)
{
    static std::once_flag once;
    // curl_global_init runs once per process, before any client's first transfer, because it must
    // not run while other threads use libcurl.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

FetchOutcome WeatherClient::Get(const QString &host, const QString &target)
{
    const QByteArray targetBytes = target.toUtf8();
    if (!FitsRequestLine(targetBytes))
        return Failure(u"天气服务请求失败：城市代码里有空格或控制字符。"_s);
    CurlUrl url(curl_url(), &curl_url_cleanup);
    const std::optional<Service> service = SetServiceUrl(url.get(), host);
    if (!service)
        return Failure(
            u"天气服务请求失败：Params.ini 里 [Weather] Host 的值“%1”不是主机名。"_s.arg(host));

    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const qsizetype query = targetBytes.indexOf('?');
    // The cookie path is the target before its query: "/data/1.html?x=1" matches as
    // "/data/1.html".
    const QByteArray path = query < 0 ? targetBytes : targetBytes.left(query);
    QByteArray cookie;
    {
        // The lock is held only around the jar, never across the transfer, so concurrent Gets wait
        // for each other only briefly.
        std::lock_guard lock(m_cookieMutex);
        cookie = m_cookies.HeaderValue(service->hostName, path, now);
    }
    const CurlList headers = RequestHeaders(service->hostLine, cookie);
    // Declared after url and headers, the handle is cleaned up before them while it still points
    // at both.
    CurlHandle curl(curl_easy_init(), &curl_easy_cleanup);
    Transfer transfer;
    transfer.maxBody = m_limits.maxBody;
    char errorText[CURL_ERROR_SIZE] = {};
    Configure(curl.get(), url.get(), targetBytes, headers.get(), m_limits, transfer, errorText);
    const CURLcode result = curl_easy_perform(curl.get());
    {
        std::lock_guard lock(m_cookieMutex);
        // The cookies are taken even when the transfer failed, from whatever headers arrived; the
        // same now stamps both the request and the answer.
        m_cookies.TakeAnswer(service->hostName, CookieLines(curl.get()), transfer.namesSet, now);
        for (const QByteArray &value : std::as_const(transfer.cookie2))
            m_cookies.TakeCookie2(service->hostName, value, now);
    }
    return Conclude(curl.get(), result, transfer, m_limits, errorText);
}

} // namespace Weather
