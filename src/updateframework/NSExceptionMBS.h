#pragma once

#include "framework/core/Exceptions.h"

#include <QString>

// An error raised inside the software-update framework. Its message is meant
// for the user.
class NSExceptionMBS : public fw::RuntimeException
{
public:
    explicit NSExceptionMBS(const QString &message)
        : fw::RuntimeException(message.toStdString())
        , m_message(message)
    { }

    QString Message() const { return m_message; }

private:
    QString m_message;
};
