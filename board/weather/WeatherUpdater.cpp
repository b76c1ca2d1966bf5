/*
 * Fetches the weather on a worker thread and shows it in the board's header labels and icons.
 * Start queues Begin. Begin finishes at once when no host is set or the internet check fails;
 * otherwise it starts a thread that runs WeatherClient::Get on copies of its inputs. The thread's
 * end brings Deliver back to this object's thread, which applies the parsed report. m_running
 * allows one update at a time and m_reporting one message box.
 */
#include "board/weather/WeatherUpdater.h"

#include "board/weather/CheckInternet.h"
#include "board/weather/WeatherIcons.h"
#include "controls/PictureBox.h"
#include "platform/Handler.h"
#include "platform/LastError.h"
#include "platform/Messages.h"

#include <QLabel>
#include <QScopeGuard>
#include <QThread>

using namespace Qt::Literals::StringLiterals;

namespace {

// The header's labels size themselves to their text, so that a longer city name or a
// negative temperature is never cut off.
void SetText(QLabel *label, const std::optional<QString> &text)
{
    // nullopt leaves a label as it is, while an empty text clears it, as ShowNoWeather does.
    if (!text)
        return;
    label->setText(*text);
    label->adjustSize();
}

void SetIcon(PictureBox *picture, std::optional<int> index)
{
    if (index)
        picture->setPicture(WeatherIcons::Picture(*index));
}

} // namespace

void ShowNoWeather(const WeatherPanel &panel)
{
    for (QLabel *label : {panel.Label1, panel.Label2, panel.Label4, panel.Label5})
        SetText(label, QString());
    for (PictureBox *picture : {panel.AdvGDIPPicture1, panel.AdvGDIPPicture2})
        picture->setPicture(QImage());
}

void ApplyHeaderUpdate(const WeatherPanel &panel, const Weather::HeaderUpdate &update)
{
    // Only the members the update holds change; the rest keep the last values shown.
    SetText(panel.Label1, update.label1);
    SetText(panel.Label2, update.label2);
    SetIcon(panel.AdvGDIPPicture1, update.icon1);
    SetText(panel.Label4, update.label4);
    SetText(panel.Label5, update.label5);
    SetIcon(panel.AdvGDIPPicture2, update.icon2);
}

WeatherUpdater::WeatherUpdater(const WeatherPanel &panel, QObject *parent, Weather::Limits limits)
    : QObject(parent), m_panel(panel), m_client(std::make_shared<Weather::WeatherClient>(limits)),
      m_connected(&Weather::CheckInternet)
{
}

void WeatherUpdater::SetConnectivityForTesting(std::function<bool()> check)
{
    m_connected = check ? std::move(check) : std::function<bool()>(&Weather::CheckInternet);
}

bool WeatherUpdater::Start(const QString &host, const QString &cityCode)
{
    // A second Start while an update runs is refused and queues nothing.
    if (m_running)
        return false;
    m_running = true;
    // Because the call is queued, finished is never emitted inside Start, so a caller may connect
    // to it afterwards.
    QMetaObject::invokeMethod(
        this, [this, host, cityCode] { Begin(host, cityCode); }, Qt::QueuedConnection);
    return true;
}

void WeatherUpdater::Begin(const QString &host, const QString &cityCode)
{
    // No configured service counts as success, and nothing is asked.
    if (host.isEmpty()) {
        m_running = false;
        emit finished(true);
        return;
    }
    if (!m_connected()) {
        m_running = false;
        const QString text = u"请把电脑连接上互联网,要获取天气等数据信息.....,谢谢！"_s;
        // Recorded even while an earlier box stays open and no new one is shown.
        LastError::Record(text);
        Report([&text] { Messages::Show(u"连接网络失败...."_s, text); });
        emit finished(false);
        return;
    }
    // The thread owns copies of everything it uses, so that it may outlive this object
    // when the program ends during a request; it deletes itself when done.
    auto outcome = std::make_shared<Weather::FetchOutcome>();
    const QString target = Weather::WeatherRequestPath(cityCode);
    QThread *thread = QThread::create(
        [client = m_client, host, target, outcome] { *outcome = client->Get(host, target); });
    // With this as the context, the connection drops if the updater is gone before the thread
    // ends; otherwise Deliver runs on this object's thread.
    connect(thread, &QThread::finished, this, [this, outcome] { Deliver(*outcome); });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void WeatherUpdater::Deliver(const Weather::FetchOutcome &outcome)
{
    // The next refresh may start while this one's message is open.
    m_running = false;
    std::optional<QString> failure;
    // When RunHandler gives false, finished(false) goes out without recording or showing a failure
    // here.
    if (!RunHandler([&] { failure = Apply(outcome); })) {
        emit finished(false);
        return;
    }
    if (failure) {
        LastError::Record(*failure);
        Report([&failure] { Messages::ReportDefaultError(*failure); });
    }
    emit finished(!failure);
}

std::optional<QString> WeatherUpdater::Apply(const Weather::FetchOutcome &outcome)
{
    if (!outcome.ok)
        return outcome.error;
    const Weather::ParsedWeather parsed =
        Weather::ParseWeatherReport(Weather::DecodeWeatherBody(outcome.body));
    // A reply with nothing to show changes no label and counts as success.
    if (parsed.kind == Weather::ParsedWeather::Kind::NothingToShow)
        return std::nullopt;
    if (parsed.kind == Weather::ParsedWeather::Kind::Failure)
        return parsed.error;
    const Weather::HeaderUpdate update = Weather::PlanHeaderUpdate(parsed.report);
    ApplyHeaderUpdate(m_panel, update);
    // The members that were present are shown before the missing one is reported.
    if (!update.missingMember.isEmpty())
        return Weather::MissingValueText(update.missingMember);
    return std::nullopt;
}

void WeatherUpdater::Report(const std::function<void()> &showBox)
{
    // A failure that arrives while a box is open shows none, though Begin and Deliver still record
    // it.
    if (m_reporting)
        return;
    m_reporting = true;
    // The guard clears the flag however showBox leaves, so a later failure can show its box.
    const auto closed = qScopeGuard([this] { m_reporting = false; });
    showBox();
}
