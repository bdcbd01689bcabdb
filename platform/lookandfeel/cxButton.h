#pragma once

#include "platform/graphics/Font.h"
#include "platform/graphics/Graphics.h"
#include "platform/lookandfeel/cxButtonColors.h"
#include "platform/lookandfeel/cxCustomLookAndFeelPainter.h"
#include "platform/lookandfeel/cxLookAndFeel.h"

#include <QImage>
#include <QPushButton>
#include <QTimer>

#include <functional>

// A push button drawn by the painter its look-and-feel names. The state it is drawn in is
// chosen from enabled, down, mouse over and focus; changes into and out of the hot state fade
// when the painter is a skin, menu animation is on and the screen has more than 16 bits per
// pixel; the fade's timer is the child named "FadeTimer". Colour and look-and-feel settings
// are Qt properties with flat names, so a Designer description can set them (see TcxButtonZu
// for an example); every property reads without side effects.
class TcxButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(TColor ColorsDefault READ ColorsDefault WRITE setColorsDefault)
    Q_PROPERTY(Graphics::TColorName ColorsDefaultText READ ColorsDefaultTextName
               WRITE setColorsDefaultText)
    Q_PROPERTY(TColor ColorsDisabled READ ColorsDisabled WRITE setColorsDisabled)
    Q_PROPERTY(TColor ColorsDisabledText READ ColorsDisabledText WRITE setColorsDisabledText)
    Q_PROPERTY(Graphics::TColorName ColorsHot READ ColorsHotName WRITE setColorsHot)
    Q_PROPERTY(Graphics::TColorName ColorsHotText READ ColorsHotTextName WRITE setColorsHotText)
    Q_PROPERTY(TColor ColorsNormal READ ColorsNormal WRITE setColorsNormal)
    Q_PROPERTY(TColor ColorsNormalText READ ColorsNormalText WRITE setColorsNormalText)
    Q_PROPERTY(TColor ColorsPressed READ ColorsPressed WRITE setColorsPressed)
    Q_PROPERTY(TColor ColorsPressedText READ ColorsPressedText WRITE setColorsPressedText)
    Q_PROPERTY(bool LookAndFeelNativeStyle READ LookAndFeelNativeStyle
               WRITE setLookAndFeelNativeStyle)
    Q_PROPERTY(QString LookAndFeelSkinName READ LookAndFeelSkinName
               WRITE setLookAndFeelSkinName)
    Q_PROPERTY(int OptionsImageImageIndex READ OptionsImageImageIndex
               WRITE setOptionsImageImageIndex)
    Q_PROPERTY(qint64 Tag READ Tag WRITE setTag)
    Q_PROPERTY(Graphics::TColorName FontColor READ FontColorName WRITE setFontColor)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE setParentFont)

public:
    // Colour names for descriptions: `<enum>clBlack</enum>` becomes TcxButton::clBlack.
    using enum TColorName;

    // Lets the owner change the body colour proposed for a state and the caption font.
    using TGetDrawParamsEvent = std::function<void(TcxButton *Sender, TcxButtonState AState,
                                                   TColor &AColor, TFont &AFont)>;

    // A 75 by 25 button drawn natively until its look-and-feel names a skin.
    explicit TcxButton(QWidget *AOwner = nullptr);
    ~TcxButton() override;

    // How the button is drawn: natively, or by the painter SkinName names.
    TcxLookAndFeel &LookAndFeel() { return FLookAndFeel; }
    // The ten colour slots.
    TcxButtonColors &Colors() { return FColors; }
    const TcxButtonColors &Colors() const { return FColors; }

    // A number for the owner's use.
    qint64 Tag() const { return FTag; }
    void setTag(qint64 AValue) { FTag = AValue; }

    // Colour of the caption font; clDefault means the system button-text colour.
    TColor FontColor() const { return FFontColor; }
    // The colours a description writes by name, as the property system reads them.
    TColorName FontColorName() const { return static_cast<TColorName>(FFontColor); }
    TColorName ColorsDefaultTextName() const
    {
        return static_cast<TColorName>(ColorsDefaultText());
    }
    TColorName ColorsHotName() const { return static_cast<TColorName>(ColorsHot()); }
    TColorName ColorsHotTextName() const { return static_cast<TColorName>(ColorsHotText()); }
    void setFontColor(TColor AValue);

    // Gives the button a font of its own in every attribute: what AFont leaves open comes from
    // the application's default font, never from the parent, and later changes of the
    // parent's font do not reach it. A font with no attribute set (QFont()) follows the
    // parent again. It hides QWidget::setFont, which uic-built descriptions and direct calls
    // reach; a write through QWidget or the property system fills open attributes from the
    // parent, as Qt does.
    void setFont(const QFont &AFont);

    // True while the button takes its font from its parent; giving it a font makes it false.
    bool ParentFont() const;
    // False keeps the current font as the button's own; true follows the parent again.
    void setParentFont(bool AValue);

    // Index into an image list; the program attaches none, so it selects no glyph.
    int OptionsImageImageIndex() const { return FImageIndex; }
    void setOptionsImageImageIndex(int AValue) { FImageIndex = AValue; }

    // Whether the button sizes itself to its content.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool AValue);

    // The draw-parameters handler, called after the body colour and caption font are chosen.
    const TGetDrawParamsEvent &OnGetDrawParams() const { return FOnGetDrawParams; }
    void SetOnGetDrawParams(TGetDrawParamsEvent AHandler);

    // The state the button is drawn in now; the first matching rule wins.
    TcxButtonState State() const;
    // Body colour proposed for AState and caption font with colour, after OnGetDrawParams.
    void CalculateDrawParams(TcxButtonState AState, TColor &AColor, TFont &AFont);
    // Whether a hot-tracking fade is running.
    bool IsFading() const { return FFadeTimer.isActive(); }

    // Readers and writers of the colour slots and the look-and-feel under flat names, for
    // descriptions.
    TColor ColorsDefault() const { return FColors.Get(TcxButtonColors::csDefault); }
    void setColorsDefault(TColor AValue) { FColors.Set(TcxButtonColors::csDefault, AValue); }
    TColor ColorsDefaultText() const { return FColors.Get(TcxButtonColors::csDefaultText); }
    void setColorsDefaultText(TColor AValue)
    {
        FColors.Set(TcxButtonColors::csDefaultText, AValue);
    }
    TColor ColorsDisabled() const { return FColors.Get(TcxButtonColors::csDisabled); }
    void setColorsDisabled(TColor AValue) { FColors.Set(TcxButtonColors::csDisabled, AValue); }
    TColor ColorsDisabledText() const { return FColors.Get(TcxButtonColors::csDisabledText); }
    void setColorsDisabledText(TColor AValue)
    {
        FColors.Set(TcxButtonColors::csDisabledText, AValue);
    }
    TColor ColorsHot() const { return FColors.Get(TcxButtonColors::csHot); }
    void setColorsHot(TColor AValue) { FColors.Set(TcxButtonColors::csHot, AValue); }
    TColor ColorsHotText() const { return FColors.Get(TcxButtonColors::csHotText); }
    void setColorsHotText(TColor AValue) { FColors.Set(TcxButtonColors::csHotText, AValue); }
    TColor ColorsNormal() const { return FColors.Get(TcxButtonColors::csNormal); }
    void setColorsNormal(TColor AValue) { FColors.Set(TcxButtonColors::csNormal, AValue); }
    TColor ColorsNormalText() const { return FColors.Get(TcxButtonColors::csNormalText); }
    void setColorsNormalText(TColor AValue)
    {
        FColors.Set(TcxButtonColors::csNormalText, AValue);
    }
    TColor ColorsPressed() const { return FColors.Get(TcxButtonColors::csPressed); }
    void setColorsPressed(TColor AValue) { FColors.Set(TcxButtonColors::csPressed, AValue); }
    TColor ColorsPressedText() const { return FColors.Get(TcxButtonColors::csPressedText); }
    void setColorsPressedText(TColor AValue)
    {
        FColors.Set(TcxButtonColors::csPressedText, AValue);
    }

    bool LookAndFeelNativeStyle() const { return FLookAndFeel.NativeStyle(); }
    void setLookAndFeelNativeStyle(bool AValue) { FLookAndFeel.SetNativeStyle(AValue); }
    QString LookAndFeelSkinName() const { return FLookAndFeel.SkinName(); }
    void setLookAndFeelSkinName(const QString &AValue) { FLookAndFeel.SetSkinName(AValue); }

signals:
    // A fade shows frame AFrame (1 to AFrameCount) of its blends between the two looks.
    void FadeStepped(int AFrame, int AFrameCount);

protected:
    bool event(QEvent *AEvent) override;
    void paintEvent(QPaintEvent *AEvent) override;

private:
    // The state the button would be in with the pointer inside or outside it.
    TcxButtonState StateFor(bool AMouseInControl) const;
    // Whether the paint under way goes to the screen (its window's backing store).
    bool PaintingOnScreen() const;
    // Fills AImage (the button's size) with what its ancestors paint under it.
    void PaintParentBackground(QImage &AImage) const;

    // Frame and body for AState at device resolution, transparent where nothing is drawn.
    QImage RenderButton(TcxCustomLookAndFeelPainter *APainter, TcxButtonState AState,
                        TColor AColor, const QSize &ADeviceSize) const;
    TColor StateColor(TcxButtonState AState) const;
    TColor CaptionColor(TcxCustomLookAndFeelPainter *APainter, TcxButtonState AState) const;
    bool CanFade(TcxCustomLookAndFeelPainter *APainter) const;
    // Follows a change of state: starts, or cancels, a fade; ARepaint schedules a repaint.
    void UpdateState(bool ARepaint);
    void StartFade(TcxButtonState AFrom, TcxButtonState ATo, int AFrames, int AInterval);
    void StopFade();
    void StepFade();

    TcxLookAndFeel FLookAndFeel;
    TcxButtonColors FColors;
    qint64 FTag = 0;
    TColor FFontColor = clWindowText;
    int FImageIndex = -1;
    bool FAutoSize = false;
    TGetDrawParamsEvent FOnGetDrawParams;

    bool FMouseInControl = false;
    // The state last seen; a fade starts or stops when the state differs from it.
    TcxButtonState FLastState = cxbsNormal;
    QTimer FFadeTimer{this};
    TcxButtonState FFadeFrom = cxbsNormal;
    TcxButtonState FFadeTo = cxbsNormal;
    int FFadeFrame = 0;
    int FFadeFrames = 0;
};
