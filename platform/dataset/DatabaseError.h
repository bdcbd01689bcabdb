#pragma once

#include "platform/core/Exception.h"

// An error raised by a table, a field or a data link.
class EDatabaseError : public Exception
{
public:
    using Exception::Exception;
};
