#pragma once

#include "platform/graphics/Graphics.h"

#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

// The state a button is drawn in; the button control chooses it.
enum TcxButtonState { cxbsDefault, cxbsNormal, cxbsHot, cxbsPressed, cxbsDisabled };

// The drawing style a painter reports.
enum TcxLookAndFeelStyle { lfsFlat, lfsStandard, lfsUltraFlat, lfsNative, lfsOffice11, lfsSkin };

// Which part of a button is drawn; the program's buttons have only the button part.
enum TcxButtonPart { cxbpButton, cxbpDropDownLeftPart, cxbpDropDownRightPart };

// Painters draw on a QPainter whose units are device pixels, so that a frame of one pixel is
// one device pixel wide at every display scale.
using TcxCanvas = QPainter;

// The display scale a button is drawn at (device pixels per 96-DPI pixel).
struct TcxScaleFactor {
    qreal Value = 1.0;
};

// Base of all look-and-feel painters: draws button frames and bodies and answers the questions
// the button control asks while it paints.
class TcxCustomLookAndFeelPainter
{
public:
    TcxCustomLookAndFeelPainter() = default;
    TcxCustomLookAndFeelPainter(const TcxCustomLookAndFeelPainter &) = delete;
    TcxCustomLookAndFeelPainter &operator=(const TcxCustomLookAndFeelPainter &) = delete;
    virtual ~TcxCustomLookAndFeelPainter() = default;

    // The name the painter is registered and looked up under.
    virtual QString LookAndFeelName() const = 0;
    virtual TcxLookAndFeelStyle LookAndFeelStyle() const;

    // Width of the frame that DrawScaledButton leaves around the body, in device pixels.
    virtual int ButtonBorderSize(TcxButtonState AState) const;
    // Body colour used when a button is drawn with the colour clDefault.
    virtual TColor ButtonColor(TcxButtonState AState) const;
    // Caption colour; ADefault is the caption font's colour (never clDefault).
    virtual TColor ButtonSymbolColor(TcxButtonState AState, TColor ADefault) const;
    // Whether buttons drawn by this painter show a hot state while the mouse is over them.
    virtual bool IsButtonHotTrack() const;

    // Draws a one-pixel frame on the edge of R.
    virtual void DrawButtonBorder(TcxCanvas *ACanvas, const QRect &R, TcxButtonState AState) const;
    // Draws frame (if ADrawBorder) and body. AFocused, AScaleFactor, AIsToolButton and APart
    // are there for painters that draw them differently; this one does not.
    virtual void DrawScaledButton(TcxCanvas *ACanvas, const QRect &R, TcxButtonState AState,
                                  bool AFocused, const TcxScaleFactor &AScaleFactor,
                                  bool ADrawBorder, bool AIsToolButton, TcxButtonPart APart,
                                  TColor AColor) const;

protected:
    static void FrameRect(TcxCanvas *ACanvas, const QRect &R, TColor AColor);
    static void FillRect(TcxCanvas *ACanvas, const QRect &R, TColor AColor);
};

// The flat painter with one-pixel frames: highlight-coloured frame while pressed, light
// selection colours for hot and pressed bodies. It is the look of a button with no skin.
class TcxUltraFlatLookAndFeelPainter : public TcxCustomLookAndFeelPainter
{
public:
    QString LookAndFeelName() const override;
    TcxLookAndFeelStyle LookAndFeelStyle() const override;
    int ButtonBorderSize(TcxButtonState AState) const override;
    TColor ButtonColor(TcxButtonState AState) const override;
    TColor ButtonSymbolColor(TcxButtonState AState, TColor ADefault) const override;
    bool IsButtonHotTrack() const override;
    void DrawButtonBorder(TcxCanvas *ACanvas, const QRect &R,
                          TcxButtonState AState) const override;
};

// The process-wide list of painters, which owns them. It starts with the platform's own
// ultra-flat painter and keeps its painters sorted by name.
class TcxLookAndFeelPaintersManager
{
public:
    TcxLookAndFeelPaintersManager();

    // Adds the painter unless one of the same name is registered; then the newcomer is
    // destroyed, the registered one stays as it is and the result is false.
    bool Register(std::unique_ptr<TcxCustomLookAndFeelPainter> APainter);
    // Finds a painter by name (letters A-Z compared without case). On success stores it in
    // APainter and returns true; otherwise leaves APainter as it was.
    bool GetPainter(QStringView AName, TcxCustomLookAndFeelPainter *&APainter) const;

    int Count() const;
    TcxCustomLookAndFeelPainter *Painter(int AIndex) const;

    // Painter names compare equal when they differ only in the case of the letters A to Z.
    static int CompareNames(QStringView A, QStringView B);

private:
    std::vector<std::unique_ptr<TcxCustomLookAndFeelPainter>> FPainters;
};

// The registry, created on first use; it lives until the process ends.
TcxLookAndFeelPaintersManager &cxLookAndFeelPaintersManager();

// Name of the platform's ultra-flat painter.
inline constexpr char cxUltraFlatPainterName[] = "UltraFlat";
