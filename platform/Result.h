#pragma once

#include "platform/Errors.h"

#include <QString>
#include <optional>
#include <utility>

// What an operation that can fail gives back: its value, or the failure's own text, the text
// that the default error report shows. Parsers, decoders and I/O return one; a handler turns
// a failure into the report with OrThrow, at its own edge.
template <typename T> class Result
{
public:
    Result(T value) : m_value(std::move(value)) {}
    static Result Failure(QString error)
    {
        Result result;
        result.m_error = std::move(error);
        return result;
    }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T &value() const & { return *m_value; }
    T value() && { return std::move(*m_value); }
    const T *operator->() const { return &*m_value; }
    // Empty when the operation succeeded.
    const QString &error() const { return m_error; }

private:
    Result() = default;

    std::optional<T> m_value;
    QString m_error;
};

// The value of an operation that gives nothing else back.
struct Done
{
};
using Status = Result<Done>;

inline Status Succeeded()
{
    return Done{};
}

// A failure becomes the default error report of the running handler.
template <typename T> T OrThrow(Result<T> result)
{
    if (!result)
        throw BoardError(result.error());
    return std::move(result).value();
}

inline void OrThrow(const Status &status)
{
    if (!status)
        throw BoardError(status.error());
}
