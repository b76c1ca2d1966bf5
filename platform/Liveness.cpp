/*
 * Sends the board's liveness over the notify socket, choosing each message by a pure rule. The
 * constructor feeds the clock's ticks and the face's paints into two elapsed timers and starts a
 * reporter timer. Each report passes their ages to Decide and sends nothing, a start-up extension
 * or WATCHDOG=1. Shown, called once the board is on screen, sends READY=1 and makes paints count.
 */
#include "platform/Liveness.h"

#include <QEvent>
#include <algorithm>

namespace LivenessRule {

namespace {

bool Fresh(qint64 sinceMs)
{
    // -1 (never happened) is not fresh, nor is anything older than 5 s.
    return sinceMs >= 0 && sinceMs <= kFreshMs;
}

} // namespace

Report Decide(bool shown, qint64 sinceTickMs, qint64 sincePaintMs)
{
    if (!Fresh(sinceTickMs))
        return Report::Nothing;
    if (!shown)
        return Report::ExtendStart;
    return Fresh(sincePaintMs) ? Report::Alive : Report::Nothing;
}

int ReportEveryMs(qint64 watchdogUsec)
{
    if (watchdogUsec <= 0)
        return 5000;
    // Example: WATCHDOG_USEC 20 000 000 gives a report every 5000 ms; shorter or longer limits are
    // held to 100 to 10 000 ms.
    return int(std::clamp<qint64>(watchdogUsec / 4000, 100, 10000));
}

qint64 StartExtensionUsec(qint64 watchdogUsec)
{
    return watchdogUsec > 0 ? watchdogUsec : 30'000'000;
}

} // namespace LivenessRule

Liveness::Liveness(QTimer *clock, QObject *face, QObject *parent, ServiceNotify notify)
    : QObject(parent), m_notify(std::move(notify))
{
    // Without a socket nothing is connected, so the reporter never starts and Report never runs.
    if (!m_notify.Enabled())
        return;
    connect(clock, &QTimer::timeout, this, [this] { m_sinceTick.start(); });
    face->installEventFilter(this);
    m_reporter.setInterval(LivenessRule::ReportEveryMs(m_notify.WatchdogUsec()));
    connect(&m_reporter, &QTimer::timeout, this, &Liveness::Report);
    m_reporter.start();
}

void Liveness::Shown()
{
    if (m_shown || !m_notify.Enabled())
        return;
    m_shown = true;
    m_notify.Send(QByteArrayLiteral("READY=1"));
}

bool Liveness::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint)
        m_sincePaint.start();
    return QObject::eventFilter(watched, event);
}

void Liveness::Report()
{
    const auto since = [](const QElapsedTimer &timer) {
        // -1 marks a timer never started, which Decide treats as not fresh.
        return timer.isValid() ? timer.elapsed() : qint64(-1);
    };
    switch (LivenessRule::Decide(m_shown, since(m_sinceTick), since(m_sincePaint))) {
    case LivenessRule::Report::Nothing:
        break;
    case LivenessRule::Report::ExtendStart:
        m_notify.Send("EXTEND_TIMEOUT_USEC=" + QByteArray::number(LivenessRule::StartExtensionUsec(
                                                   m_notify.WatchdogUsec())));
        break;
    case LivenessRule::Report::Alive:
        m_notify.Send(QByteArrayLiteral("WATCHDOG=1"));
        break;
    }
}
