#pragma once

#include "platform/core/Exception.h"

#include <exception>

// An error raised by a table, a field or a data link.
class EDatabaseError : public Exception
{
public:
    using Exception::Exception;
};

// Shows an error in the application's error box once the event being handled is finished, so
// that an editor that is closing is not interrupted by a modal box. Used at the edge of a slot
// or event handler, where an error must not travel on into Qt.
void ShowDatabaseError(const std::exception &AError);
