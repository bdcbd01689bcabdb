#pragma once

#include <Qt>

// Item data roles that Holvaster's models answer beyond Qt's own, so that views and proxies learn
// what they need from the model's data alone.
namespace HolvasterRole {

enum : int {
    // A row's standing (a TRowState), asked of any cell of the row.
    RowStateRole = Qt::UserRole + 0x100,
    // A cell's value as text, the way a filter list names it; a null is the empty text.
    TextRole,
};

enum TRowState : int {
    // Written and in its place.
    rsSettled = 0,
    // Being changed: it stays where it is shown until it is written or its change dropped.
    rsEdited,
    // Placed just now and being filled in: it stays right above the row it was placed before.
    rsInserted,
};

} // namespace HolvasterRole
