#pragma once

#include "platform/graphics/Graphics.h"
#include "platform/lookandfeel/LookAndFeel.h"
#include "platform/lookandfeel/LookAndFeelPainters.h"

#include <QImage>
#include <QPushButton>
#include <QTimer>

#include <array>
#include <functional>

class TcxButton;

// The ten colour slots of a button. A slot is assigned once set to a colour other than
// clDefault and clNone; setting either of those resets it to clDefault, unassigned.
class TcxButtonColors
{
public:
    enum TSlot {
        csDefault, csDefaultText, csDisabled, csDisabledText, csHot, csHotText,
        csNormal, csNormalText, csPressed, csPressedText, csSlotCount
    };

    explicit TcxButtonColors(TcxButton *AOwner);

    TColor Get(TSlot ASlot) const { return FValues[ASlot]; }
    void Set(TSlot ASlot, TColor AValue);
    bool IsAssigned(TSlot ASlot) const { return FAssigned[ASlot]; }

    TColor DefaultText() const { return Get(csDefaultText); }
    void SetDefaultText(TColor AValue) { Set(csDefaultText, AValue); }
    TColor Hot() const { return Get(csHot); }
    void SetHot(TColor AValue) { Set(csHot, AValue); }
    TColor HotText() const { return Get(csHotText); }
    void SetHotText(TColor AValue) { Set(csHotText, AValue); }

private:

    TcxButton *FOwner;
    std::array<TColor, csSlotCount> FValues;
    std::array<bool, csSlotCount> FAssigned{};
};

// A push button drawn by the painter its look-and-feel names. The state it is drawn in is
// chosen from enabled, down, mouse over and focus; changes into and out of the hot state fade
// when the painter is a skin, menu animation is on and the screen has more than 16 bits per
// pixel. Colour and look-and-feel settings are Qt properties with flat names, so a Designer
// description can set them (see TcxButtonZu for an example).
class TcxButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(TColor ColorsDefault READ ColorsDefault WRITE setColorsDefault)
    Q_PROPERTY(TColor ColorsDefaultText READ ColorsDefaultText WRITE setColorsDefaultText)
    Q_PROPERTY(TColor ColorsDisabled READ ColorsDisabled WRITE setColorsDisabled)
    Q_PROPERTY(TColor ColorsDisabledText READ ColorsDisabledText WRITE setColorsDisabledText)
    Q_PROPERTY(TColor ColorsHot READ ColorsHot WRITE setColorsHot)
    Q_PROPERTY(TColor ColorsHotText READ ColorsHotText WRITE setColorsHotText)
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
    Q_PROPERTY(TColor FontColor READ FontColor WRITE setFontColor)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE setParentFont)

public:
    // Colour names for descriptions: `<enum>clBlack</enum>` becomes TcxButton::clBlack.
    using enum TColorName;

    // Lets the owner change the body colour proposed for a state and the caption font.
    using TGetDrawParamsEvent = std::function<void(TcxButton *Sender, TcxButtonState AState,
                                                   TColor &AColor, TFont &AFont)>;

    explicit TcxButton(QWidget *AOwner = nullptr);
    ~TcxButton() override;

    TcxLookAndFeel &LookAndFeel() { return FLookAndFeel; }
    TcxButtonColors &Colors() { return FColors; }
    const TcxButtonColors &Colors() const { return FColors; }

    qint64 Tag() const { return FTag; }
    void setTag(qint64 AValue) { FTag = AValue; }

    // Colour of the caption font; clDefault means the system button-text colour.
    TColor FontColor() const { return FFontColor; }
    void setFontColor(TColor AValue);

    bool ParentFont() const;
    void setParentFont(bool AValue);

    // Index into an image list; the program attaches none, so it selects no glyph.
    int OptionsImageImageIndex() const { return FImageIndex; }
    void setOptionsImageImageIndex(int AValue) { FImageIndex = AValue; }

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool AValue);

    const TGetDrawParamsEvent &OnGetDrawParams() const { return FOnGetDrawParams; }
    void SetOnGetDrawParams(TGetDrawParamsEvent AHandler);

    // The state the button is drawn in now; the first matching rule wins.
    TcxButtonState State() const;
    // Body colour proposed for AState and caption font with colour, after OnGetDrawParams.
    void CalculateDrawParams(TcxButtonState AState, TColor &AColor, TFont &AFont);
    bool IsFading() const { return FFadeTimer.isActive(); }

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
    TcxButtonState FLastState = cxbsNormal;
    QTimer FFadeTimer;
    TcxButtonState FFadeFrom = cxbsNormal;
    TcxButtonState FFadeTo = cxbsNormal;
    int FFadeFrame = 0;
    int FFadeFrames = 0;
};
