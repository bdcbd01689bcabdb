/*
 * Set treats clDefault and clNone as a reset and repaints the owner after every reset, even of an
 * unassigned slot; any other colour repaints only if it differs from the stored one.
 */
#include "platform/lookandfeel/cxButtonColors.h"

#include <QWidget>

TcxButtonColors::TcxButtonColors(QWidget *AOwner)
    : FOwner(AOwner)
{
    FValues.fill(clDefault);
}

void TcxButtonColors::Set(TSlot ASlot, TColor AValue)
{
    if (AValue == clDefault || AValue == clNone) {
        FValues[ASlot] = clDefault;
        FAssigned[ASlot] = false;
    } else if (AValue != FValues[ASlot]) {
        FValues[ASlot] = AValue;
        FAssigned[ASlot] = true;
    } else {
        return;
    }
    FOwner->update();
}
