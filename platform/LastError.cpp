/*
 * Keeps the last failure text in one function-local static behind a mutex, so any thread may
 * record or read it.
 */
#include "platform/LastError.h"

#include <QMutex>
#include <QMutexLocker>

namespace LastError {

namespace {

struct Recorded
{
    QMutex mutex;
    QString text;
};

Recorded &Instance()
{
    static Recorded recorded;
    return recorded;
}

} // namespace

void Record(const QString &text)
{
    QMutexLocker lock(&Instance().mutex);
    Instance().text = text;
}

QString Text()
{
    QMutexLocker lock(&Instance().mutex);
    return Instance().text;
}

void ClearForTesting()
{
    Record(QString());
}

} // namespace LastError
