/*
 * Keeps the message and a UTF-8 copy that what() returns.
 */
#include "platform/core/Exception.h"

#include <utility>

Exception::Exception(QString AMessage)
    : FMessage(std::move(AMessage))
    , FUtf8(FMessage.toUtf8())
{
}
