/*
 * Implements two painters and their registry. The base painter frames buttons in the shadow colour
 * and fills them with the button face. The ultra-flat painter thins the frame, highlights it for
 * active states and tints hot and pressed bodies. DrawScaledButton frames the button, insets by
 * ButtonBorderSize and fills the rest, so overriding those virtuals changes what it draws. The
 * process-wide manager owns the painters in a name-sorted vector and matches names ignoring only
 * the case of A to Z.
 */
#include "platform/lookandfeel/LookAndFeelPainters.h"

#include <algorithm>

namespace {

// Mixes APercent of AColor into ABackground, both resolved to RGB.
TColor Blend(TColor AColor, TColor ABackground, int APercent)
{
    const QColor c = ColorToQColor(AColor);
    const QColor b = ColorToQColor(ABackground);
    // Example: 30 percent of (0,120,215) into white gives (0+17850)/100 = 178, (3600+17850)/100 =
    // 214 and (6450+17850)/100 = 243; integer division rounds down.
    auto mix = [APercent](int x, int y) { return (x * APercent + y * (100 - APercent)) / 100; };
    return QColorToColor(QColor(mix(c.red(), b.red()), mix(c.green(), b.green()),
                                mix(c.blue(), b.blue())));
}

char16_t FoldLetter(char16_t c)
{
    // Only ASCII A-Z are folded; any other character, accented letters included, compares by its
    // code unit.
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

} // namespace

TcxLookAndFeelStyle TcxCustomLookAndFeelPainter::LookAndFeelStyle() const
{
    return lfsStandard;
}

int TcxCustomLookAndFeelPainter::ButtonBorderSize(TcxButtonState) const
{
    return 2;
}

TColor TcxCustomLookAndFeelPainter::ButtonColor(TcxButtonState) const
{
    return clBtnFace;
}

TColor TcxCustomLookAndFeelPainter::ButtonSymbolColor(TcxButtonState AState,
                                                      TColor ADefault) const
{
    return AState == cxbsDisabled ? clBtnShadow : ADefault;
}

bool TcxCustomLookAndFeelPainter::IsButtonHotTrack() const
{
    return false;
}

void TcxCustomLookAndFeelPainter::DrawButtonBorder(TcxCanvas *ACanvas, const QRect &R,
                                                   TcxButtonState) const
{
    FrameRect(ACanvas, R, clBtnShadow);
}

void TcxCustomLookAndFeelPainter::DrawScaledButton(TcxCanvas *ACanvas, const QRect &R,
                                                   TcxButtonState AState, bool,
                                                   const TcxScaleFactor &, bool ADrawBorder,
                                                   bool, TcxButtonPart, TColor AColor) const
{
    // Example: a 75x25 R with a border of 2 leaves a 71x21 body whose top-left corner is at (2,2).
    QRect body = R;
    if (ADrawBorder) {
        DrawButtonBorder(ACanvas, R, AState);
        const int border = ButtonBorderSize(AState);
        body.adjust(border, border, -border, -border);
    }
    // clDefault stands for the painter's state colour, and FillRect would otherwise draw nothing.
    if (AColor == clDefault)
        AColor = ButtonColor(AState);
    FillRect(ACanvas, body, AColor);
}

void TcxCustomLookAndFeelPainter::FrameRect(TcxCanvas *ACanvas, const QRect &R, TColor AColor)
{
    if (R.isEmpty())
        return;
    // QRect's bottom() and right() are the last pixel row and column, so all four strips lie
    // inside R; the corners are painted twice.
    FillRect(ACanvas, QRect(R.left(), R.top(), R.width(), 1), AColor);
    FillRect(ACanvas, QRect(R.left(), R.bottom(), R.width(), 1), AColor);
    FillRect(ACanvas, QRect(R.left(), R.top(), 1, R.height()), AColor);
    FillRect(ACanvas, QRect(R.right(), R.top(), 1, R.height()), AColor);
}

void TcxCustomLookAndFeelPainter::FillRect(TcxCanvas *ACanvas, const QRect &R, TColor AColor)
{
    // An empty rectangle, or the colour clNone or clDefault, draws nothing.
    if (R.isEmpty() || AColor == clNone || AColor == clDefault)
        return;
    ACanvas->fillRect(R, ColorToQColor(AColor));
}

QString TcxUltraFlatLookAndFeelPainter::LookAndFeelName() const
{
    return QString::fromLatin1(cxUltraFlatPainterName);
}

TcxLookAndFeelStyle TcxUltraFlatLookAndFeelPainter::LookAndFeelStyle() const
{
    return lfsUltraFlat;
}

int TcxUltraFlatLookAndFeelPainter::ButtonBorderSize(TcxButtonState AState) const
{
    // A default-state button gets a two-pixel frame, and every other state a one-pixel frame.
    return AState == cxbsDefault ? 2 : 1;
}

TColor TcxUltraFlatLookAndFeelPainter::ButtonColor(TcxButtonState AState) const
{
    switch (AState) {
    // Hot and pressed bodies mix 30 and 50 percent of the highlight colour into the window colour.
    case cxbsHot: return Blend(clHighlight, clWindow, 30);
    case cxbsPressed: return Blend(clHighlight, clWindow, 50);
    default: return clBtnFace;
    }
}

TColor TcxUltraFlatLookAndFeelPainter::ButtonSymbolColor(TcxButtonState AState,
                                                         TColor ADefault) const
{
    switch (AState) {
    case cxbsPressed: return clHighlightText;
    case cxbsDisabled: return clBtnShadow;
    default: return ADefault;
    }
}

bool TcxUltraFlatLookAndFeelPainter::IsButtonHotTrack() const
{
    return true;
}

void TcxUltraFlatLookAndFeelPainter::DrawButtonBorder(TcxCanvas *ACanvas, const QRect &R,
                                                      TcxButtonState AState) const
{
    const bool highlighted = AState == cxbsPressed || AState == cxbsHot || AState == cxbsDefault;
    FrameRect(ACanvas, R, highlighted ? clHighlight : clBtnShadow);
}

TcxLookAndFeelPaintersManager::TcxLookAndFeelPaintersManager()
{
    // Registering the ultra-flat painter here lets the fallback lookup by cxUltraFlatPainterName
    // succeed.
    Register(std::make_unique<TcxUltraFlatLookAndFeelPainter>());
}

bool TcxLookAndFeelPaintersManager::Register(std::unique_ptr<TcxCustomLookAndFeelPainter> APainter)
{
    if (!APainter)
        return false;
    const QString name = APainter->LookAndFeelName();
    TcxCustomLookAndFeelPainter *existing = nullptr;
    // Duplicates are found with the same case-folding comparison, so "ultraflat" clashes with
    // "UltraFlat".
    if (GetPainter(name, existing))
        return false; // APainter goes out of scope here and is destroyed
    // Inserting at the lower bound keeps FPainters sorted. GetPainter still scans linearly, so the
    // order shows only through Painter(index).
    const auto position = std::lower_bound(
        FPainters.begin(), FPainters.end(), name,
        [](const std::unique_ptr<TcxCustomLookAndFeelPainter> &p, const QString &n) {
            return CompareNames(p->LookAndFeelName(), n) < 0;
        });
    FPainters.insert(position, std::move(APainter));
    return true;
}

bool TcxLookAndFeelPaintersManager::GetPainter(QStringView AName,
                                               TcxCustomLookAndFeelPainter *&APainter) const
{
    for (const auto &painter : FPainters) {
        if (CompareNames(painter->LookAndFeelName(), AName) == 0) {
            APainter = painter.get();
            return true;
        }
    }
    return false;
}

int TcxLookAndFeelPaintersManager::Count() const
{
    return static_cast<int>(FPainters.size());
}

TcxCustomLookAndFeelPainter *TcxLookAndFeelPaintersManager::Painter(int AIndex) const
{
    // at() throws std::out_of_range outside 0..Count()-1; a negative index converts to a huge
    // size_t and throws as well.
    return FPainters.at(static_cast<std::size_t>(AIndex)).get();
}

int TcxLookAndFeelPaintersManager::CompareNames(QStringView A, QStringView B)
{
    // Example: "Ultra" and "ultraflat" match over the first 5 units, and the shorter name then
    // sorts first, giving -1.
    const qsizetype n = std::min(A.size(), B.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t a = FoldLetter(A[i].unicode());
        const char16_t b = FoldLetter(B[i].unicode());
        if (a != b)
            return a < b ? -1 : 1;
    }
    return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}

TcxLookAndFeelPaintersManager &cxLookAndFeelPaintersManager()
{
    // This function-local static is initialised once, even on concurrent first calls, and
    // destroyed at process exit.
    static TcxLookAndFeelPaintersManager manager;
    return manager;
}
