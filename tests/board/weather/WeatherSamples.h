#pragma once

#include "TestHttpServer.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The weather tests' sample answer: the document of the board's own example.
namespace WeatherSamples {

inline const QByteArray &ExampleBody()
{
    static const QByteArray body =
        QStringLiteral(u"{\"weatherinfo\":{\"city\":\"成都\",\"temp1\":\"4~13℃\","
                       u"\"weather1\":\"多云转小雨\",\"temp2\":\"5~12℃\",\"weather2\":\"阴\"}}")
            .toUtf8();
    return body;
}

// A 200 answer with the body, as the service sends it; `headers` are extra lines.
inline QByteArray Ok(const QByteArray &body, const QList<QByteArray> &headers = {})
{
    return TestHttpServer::Response("HTTP/1.1 200 OK", body,
                                    QList<QByteArray>{"Content-Type: text/html"} + headers);
}

} // namespace WeatherSamples
