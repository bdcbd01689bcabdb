#pragma once

#include <QObject>

#include <cstdint>

// The kinds of styled button; each has its own painter and colour scheme.
namespace Styling {
Q_NAMESPACE

enum TZuButtonType : std::uint8_t {
    buBottmPanelButton,
    buFormButton,
    buFormPositiveButton,
    buFormNegativeButton,
    buFormWarningButton,
};
Q_ENUM_NS(TZuButtonType)

} // namespace Styling

using Styling::TZuButtonType;
using enum Styling::TZuButtonType;
