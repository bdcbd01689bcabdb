/*
 * Ties each button to a painter that a global registry shares among all buttons of one kind, and
 * keeps that painter's colours in step with the button's properties. Setting the kind stores it,
 * looks up the kind's painter by name and sets the skin name. With the restore flag on, it also
 * writes the kind's scheme through the colour writers. Writers repeat the look-up before writing,
 * but readers use only the painter found last.
 */
#include "styling/cxButtonZu.h"

#include <QFont>
#include <QtGlobal>

#include <memory>

// Maps each of the five kinds to its registry name; any other value yields an empty name.
QString ZuPainterName(TZuButtonType AButtonType)
{
    switch (AButtonType) {
    case buBottmPanelButton: return QString::fromLatin1(ZUBOTTOMPANELBUTTONPAINTER);
    case buFormButton: return QString::fromLatin1(ZUFORMBUTTONPAINTER);
    case buFormPositiveButton: return QString::fromLatin1(ZUFORMPOSITIVEBUTTONPAINTER);
    case buFormNegativeButton: return QString::fromLatin1(ZUFORMNEGATIVEBUTTONPAINTER);
    case buFormWarningButton: return QString::fromLatin1(ZUFORMWARNINGBUTTONPAINTER);
    }
    return {};
}

TcxButtonZu::TcxButtonZu(QWidget *AOwner)
    : TcxButton(AOwner)
{
    // Every button offers the five painters; the registry keeps the first of each name and
    // destroys the rest, so all buttons of a kind end up sharing one painter.
    TcxLookAndFeelPaintersManager &manager = cxLookAndFeelPaintersManager();
    manager.Register(std::make_unique<TZuBottmPanelButtonPainter>());
    manager.Register(std::make_unique<TZuFormButtonPainter>());
    manager.Register(std::make_unique<TZuFormPositiveButtonPainter>());
    manager.Register(std::make_unique<TZuFormNegativeButtonPainter>());
    manager.Register(std::make_unique<TZuFormWarningButtonPainter>());

    // Set before SetButtonType so that the form scheme gets written.
    FButtonRestoresDefaultColoursOnTypeChange = true;
    // Only the width is fixed; the current height is kept.
    resize(90, height());
    LookAndFeel().SetNativeStyle(false);
    // The form painter is shared, so each new button rewrites its colours with the form scheme. A
    // description's later property writes then override them.
    SetButtonType(buFormButton);
    // Arial 10 is only the starting font; a description's font property, applied after the
    // constructor, replaces it.
    QFont captionFont;
    captionFont.setFamilies({QStringLiteral("Arial")});
    captionFont.setPointSize(10);
    setFont(captionFont);
}

TzuButtonPainter *TcxButtonZu::ZuPainter() const
{
    // Null when no painter has been found or the found one is not a TzuButtonPainter; readers then
    // return false or clBlack, and writers do nothing.
    return dynamic_cast<TzuButtonPainter *>(painter);
}

void TcxButtonZu::FindPainter()
{
    // Keys on FButtonType, not on any kind passed to the caller, so the kind has to be stored
    // first.
    cxLookAndFeelPaintersManager().GetPainter(ZuPainterName(FButtonType), painter);
}

void TcxButtonZu::SetButtonType(TZuButtonType Value)
{
    // A description may carry any number here; an unknown kind would have no painter and no
    // scheme, so it is refused and the button stays as it is.
    if (Value > buFormWarningButton) {
        qWarning("TcxButtonZu %s: unknown button type %d ignored",
                 qUtf8Printable(objectName()), int(Value));
        return;
    }
    // Stored before SetButtonTypeSpecificValues because its look-ups read FButtonType. In the
    // other order the scheme would go into the old kind's painter.
    FButtonType = Value;
    SetButtonTypeSpecificValues(Value);
    FindPainter();
    if (TzuButtonPainter *zu = ZuPainter())
        zu->SetButtonType(Value);
}

void TcxButtonZu::SetButtonTypeSpecificValues(TZuButtonType ButtonType)
{
    FindPainter();
    // The skin name is the same registry name that FindPainter looks up.
    LookAndFeel().SetSkinName(ZuPainterName(ButtonType));
    if (FButtonRestoresDefaultColoursOnTypeChange) {
        // at() throws std::out_of_range for an index of five or more; the range check in
        // SetButtonType keeps its calls in bounds. Each writer below repeats the painter look-up.
        const TZuColourScheme &scheme = ZU_COLOUR_SCHEMES.at(ButtonType);
        SetBorderColourDefault(scheme.BorderColourDefault);
        SetBorderColourHot(scheme.BorderColourHot);
        SetColourDefault(scheme.ColourDefault);
        SetColourHot(scheme.ColourHot);
        SetColourDisabled(scheme.ColourDisabled);
        // Also copies the text colour into this button's Colors DefaultText and HotText.
        SetButtonTextColourDefault(scheme.TextColourDefault);
    }
    if (ButtonType == buBottmPanelButton) {
        // Installed only for the bottom-panel kind. The lambda captures this, so the handler runs
        // on this button.
        SetOnGetDrawParams([this](TcxButton *Sender, TcxButtonState AState, TColor &AColor,
                                  TFont &AFont) { GetDrawParams(Sender, AState, AColor, AFont); });
    }
}

// The readers rely on `painter` being the painter of FButtonType: every change of the kind
// looks it up at once, and the registry never replaces a painter.
bool TcxButtonZu::GetButtonBorderVisible() const
{
    const TzuButtonPainter *zu = ZuPainter();
    return zu && zu->ButtonBorderVisible();
}

void TcxButtonZu::SetButtonBorderVisible(bool AValue)
{
    FindPainter();
    if (TzuButtonPainter *zu = ZuPainter())
        zu->SetButtonBorderVisible(AValue);
}

TColor TcxButtonZu::GetBorderColourDefault() const
{
    const TzuButtonPainter *zu = ZuPainter();
    return zu ? zu->ButtonBorderColourDefault() : clBlack;
}

void TcxButtonZu::SetBorderColourDefault(TColor AValue)
{
    FindPainter();
    if (TzuButtonPainter *zu = ZuPainter())
        zu->SetButtonBorderColourDefault(AValue);
}

TColor TcxButtonZu::GetBorderColourHot() const
{
    const TzuButtonPainter *zu = ZuPainter();
    return zu ? zu->ButtonBorderColourHot() : clBlack;
}

void TcxButtonZu::SetBorderColourHot(TColor AValue)
{
    FindPainter();
    if (TzuButtonPainter *zu = ZuPainter())
        zu->SetButtonBorderColourHot(AValue);
}

TColor TcxButtonZu::GetColourDefault() const
{
    const TzuButtonPainter *zu = ZuPainter();
    return zu ? zu->ButtonColourDefault() : clBlack;
}

void TcxButtonZu::SetColourDefault(TColor AValue)
{
    FindPainter();
    if (TzuButtonPainter *zu = ZuPainter())
        zu->SetButtonColourDefault(AValue);
}

TColor TcxButtonZu::GetColourHot() const
{
    const TzuButtonPainter *zu = ZuPainter();
    return zu ? zu->ButtonColourHot() : clBlack;
}

void TcxButtonZu::SetColourHot(TColor AValue)
{
    FindPainter();
    if (TzuButtonPainter *zu = ZuPainter())
        zu->SetButtonColourHot(AValue);
}

TColor TcxButtonZu::GetColourDisabled() const
{
    const TzuButtonPainter *zu = ZuPainter();
    return zu ? zu->ButtonColourDisabled() : clBlack;
}

void TcxButtonZu::SetColourDisabled(TColor AValue)
{
    FindPainter();
    if (TzuButtonPainter *zu = ZuPainter())
        zu->SetButtonColourDisabled(AValue);
}

TColor TcxButtonZu::ButtonTextColourDefault() const
{
    const TzuButtonPainter *zu = ZuPainter();
    return zu ? zu->ButtonTextColourDefault() : clBlack;
}

TColor TcxButtonZu::GetButtonTextColourDefault()
{
    // Looks up the painter first, so a text colour changed through another button of the same kind
    // is copied into this button's Colors slots.
    FindPainter();
    const TColor value = ButtonTextColourDefault();
    Colors().SetDefaultText(value);
    Colors().SetHotText(value);
    return value;
}

void TcxButtonZu::SetButtonTextColourDefault(TColor AValue)
{
    FindPainter();
    if (TzuButtonPainter *zu = ZuPainter())
        zu->SetButtonTextColourDefault(AValue);
    // The Colors slots are written even when no painter was found.
    Colors().SetDefaultText(AValue);
    Colors().SetHotText(AValue);
}

void TcxButtonZu::GetDrawParams(TcxButton *, TcxButtonState AState, TColor &, TFont &AFont)
{
    // Tests the bit of value 8: Tag 12 (8 + 4) qualifies and Tag 4 does not. Other states leave
    // the proposed font colour alone.
    if (AState == cxbsDisabled && (Tag() & 8) != 0)
        AFont.Color = GetColourDisabled();
}
