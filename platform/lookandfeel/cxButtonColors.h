#pragma once

#include "platform/graphics/Graphics.h"

#include <array>

class QWidget;

// The ten colour slots of a button. A slot is assigned once set to a colour other than
// clDefault and clNone; setting either of those resets it to clDefault, unassigned. A change
// repaints the owner.
class TcxButtonColors
{
public:
    enum TSlot {
        csDefault, csDefaultText, csDisabled, csDisabledText, csHot, csHotText,
        csNormal, csNormalText, csPressed, csPressedText, csSlotCount
    };

    explicit TcxButtonColors(QWidget *AOwner);

    // The colour held in ASlot; clDefault while unassigned.
    TColor Get(TSlot ASlot) const { return FValues[ASlot]; }
    // Stores AValue by the slot rule above and repaints the owner if anything changed.
    void Set(TSlot ASlot, TColor AValue);
    // Whether ASlot holds a colour of its own.
    bool IsAssigned(TSlot ASlot) const { return FAssigned[ASlot]; }

    // The slots the styled buttons use, by name.
    TColor DefaultText() const { return Get(csDefaultText); }
    void SetDefaultText(TColor AValue) { Set(csDefaultText, AValue); }
    TColor Hot() const { return Get(csHot); }
    void SetHot(TColor AValue) { Set(csHot, AValue); }
    TColor HotText() const { return Get(csHotText); }
    void SetHotText(TColor AValue) { Set(csHotText, AValue); }

private:
    QWidget *FOwner;
    std::array<TColor, csSlotCount> FValues;
    std::array<bool, csSlotCount> FAssigned{};
};
