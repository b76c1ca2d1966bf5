#pragma once

#include "board/weather/WeatherClient.h"
#include "board/weather/WeatherOps.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLabel;
class PictureBox;

// The header elements that the weather update writes; the main window owns them.
struct WeatherPanel
{
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    PictureBox *AdvGDIPPicture1 = nullptr;
    PictureBox *AdvGDIPPicture2 = nullptr;
};

// Empties the weather elements: until a first update there is no weather to show, and
// another city's figures would pass for today's.
void ShowNoWeather(const WeatherPanel &panel);

// Writes one update's changes to the header, in their order.
void ApplyHeaderUpdate(const WeatherPanel &panel, const Weather::HeaderUpdate &update);

// The weather update. The request runs on a thread of its own, so the clock, the tip line
// and the slideshow go on while the service is slow; its outcome comes back to the main
// thread, which alone touches the header.
//
// A failure's message box does not hold up later refreshes: they run while it is open, and
// one that succeeds updates the header and completes. While a weather failure box is open, a
// further failure opens no second one, so that a long outage leaves one box, not hundreds.
// Every box opens on the operator's monitor, never on the television.
class WeatherUpdater : public QObject
{
    Q_OBJECT
public:
    explicit WeatherUpdater(const WeatherPanel &panel, QObject *parent = nullptr,
                            Weather::Limits limits = {});

    // Starts an update for the service at `host` ("name" or "name:port"). An empty host is a
    // board without a weather service: no request and no box, and the update completes with
    // the header as it is. Returns false, and does nothing, while a request is under way.
    // The update's messages and `finished` come from the event loop, never from this call.
    bool Start(const QString &host, const QString &cityCode);
    bool IsRunning() const { return m_running; }
    // A weather failure box is open.
    bool IsReporting() const { return m_reporting; }

    // Tests stand in for the system's connectivity query.
    void SetConnectivityForTesting(std::function<bool()> check);

signals:
    // Emitted on the main thread once the header is updated and any message is closed;
    // `completed` is false when the update stopped (no connection, a failed request or an
    // unreadable answer).
    void finished(bool completed);

private:
    void Begin(const QString &host, const QString &cityCode);
    void Deliver(const Weather::FetchOutcome &outcome);
    // The failure's text, or nothing when the update completed.
    std::optional<QString> Apply(const Weather::FetchOutcome &outcome);
    // Shows a failure box unless one is open already.
    void Report(const std::function<void()> &showBox);

    WeatherPanel m_panel;
    std::shared_ptr<Weather::WeatherClient> m_client;
    std::function<bool()> m_connected;
    bool m_running = false;
    bool m_reporting = false;
};
