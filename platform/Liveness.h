#pragma once

#include "platform/ServiceNotify.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// When the board may say it is alive: only while its screen is. Pure, for the tests.
namespace LivenessRule {

// How old the clock's last handled tick and the header's last paint may be.
constexpr qint64 kFreshMs = 5000;

enum class Report { Nothing, ExtendStart, Alive };

// `sinceTickMs` and `sincePaintMs` are -1 when it never happened. Before the board is shown
// its window is not painted: a ticking clock (under a start-up message, say) keeps the
// start-up going. Once shown, the clock must tick and the header must paint.
Report Decide(bool shown, qint64 sinceTickMs, qint64 sincePaintMs);

// A quarter of the watchdog's limit, so that one late report is no kill; 5 s without one.
int ReportEveryMs(qint64 watchdogUsec);

// The time asked for at each report while the board starts: the watchdog's limit, so that a
// start-up that hangs is ended as soon as a running board would be.
qint64 StartExtensionUsec(qint64 watchdogUsec);

} // namespace LivenessRule

// Tells the supervisor (systemd, or the board's launcher) that the board is alive, from the
// main thread only: a main thread stuck in any call, an event loop that no longer turns, a
// clock that no longer ticks or a header that is no longer painted stops the reports, and the
// supervisor restarts the board. A transition, a dialog or a message box runs a nested loop
// in which the clock ticks and the header paints, so they do not. Does nothing without a
// supervisor.
class Liveness : public QObject
{
    Q_OBJECT
public:
    // `clock` is the timer whose ticks count once handled (connect this after its handler);
    // `face` the element whose paints show that the screen is still drawn.
    Liveness(QTimer *clock, QObject *face, QObject *parent = nullptr,
             ServiceNotify notify = ServiceNotify::FromEnvironment());

    // The board is on screen: READY, and from now on the header's paints count.
    void Shown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Report();

    ServiceNotify m_notify;
    QTimer m_reporter;
    QElapsedTimer m_sinceTick;
    QElapsedTimer m_sincePaint;
    bool m_shown = false;
};
