#pragma once

#include <cstdint>

// The kinds of styled button; each has its own painter and colour scheme.
enum TZuButtonType : std::uint8_t {
    buBottmPanelButton,
    buFormButton,
    buFormPositiveButton,
    buFormNegativeButton,
    buFormWarningButton,
};
