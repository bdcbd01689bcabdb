#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// Base of the errors the platform layer raises. The message is what the error box shows.
class Exception : public std::exception
{
public:
    explicit Exception(QString AMessage);

    // The message as the error box shows it (before its closing full stop).
    const QString &Message() const { return FMessage; }
    // The message in UTF-8.
    const char *what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

// Stops an operation without a message: its reason is shown already, or is about to be.
class EAbort final : public Exception
{
public:
    EAbort()
        : Exception({})
    {
    }
};
