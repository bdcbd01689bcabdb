#pragma once

#include "platform/core/Exception.h"

#include <exception>

// An error raised by a table, a field or a data link.
class EDatabaseError : public Exception
{
public:
    using Exception::Exception;
};
