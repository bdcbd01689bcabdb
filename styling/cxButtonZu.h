#pragma once

#include "platform/graphics/Font.h"
#include "platform/graphics/Graphics.h"
#include "platform/lookandfeel/cxButton.h"
#include "platform/lookandfeel/cxLookAndFeelPaintersManager.h"
#include "styling/Enums.h"
#include "styling/ZuLookAndFeelPainters.h"

#include <QString>

class QWidget;

// Names under which the painters of the five button kinds register and are looked up.
inline constexpr char ZUBOTTOMPANELBUTTONPAINTER[] = "ZuBottmPanelButtonPainter";
inline constexpr char ZUFORMBUTTONPAINTER[] = "ZuFormButtonPainter";
inline constexpr char ZUFORMPOSITIVEBUTTONPAINTER[] = "ZuFormPositiveButtonPainter";
inline constexpr char ZUFORMNEGATIVEBUTTONPAINTER[] = "ZuFormNegativeButtonPainter";
inline constexpr char ZUFORMWARNINGBUTTONPAINTER[] = "ZuFormWarningButtonPainter";

// The painter name of a button kind.
QString ZuPainterName(TZuButtonType AButtonType);

// A button of one of five kinds. The kind names a painter shared by all buttons of that kind;
// the colour properties read and write that painter, so a colour set through one button shows
// on every button of its kind. Setting the kind writes the kind's colour scheme into the
// painter unless ButtonRestoresDefaultColoursOnTypeChange is off.
//
// In a Designer description the button is a custom widget, and every stored setting is a Qt
// property with a flat name, applied in the order of the file after the constructor has run.
// Colours are written by name (<enum>clBlack</enum>) or as the decimal number of the stored
// 0x00BBGGRR value (<number>15983324</number>); the caption and its font are Qt's own `text`
// and `font`, the font's colour is FontColor, and tab order comes from <tabstops>:
//
//   <widget class="TcxButtonZu" name="cxButtonZuKinnita">
//    <property name="geometry"><rect><x>1002</x><y>704</y><width>201</width>
//     <height>29</height></rect></property>
//    <property name="text"><string>Kinnitan andmed</string></property>
//    <property name="ColorsDefaultText"><enum>clBlack</enum></property>
//    <property name="ColorsHot"><enum>clActiveCaption</enum></property>
//    <property name="ColorsHotText"><enum>clBlack</enum></property>
//    <property name="LookAndFeelNativeStyle"><bool>false</bool></property>
//    <property name="LookAndFeelSkinName"><string notr="true">ZuFormButtonPainter</string>
//    </property>
//    <property name="OptionsImageImageIndex"><number>0</number></property>
//    <property name="font"><font><family>Arial</family><pointsize>12</pointsize>
//     <bold>true</bold></font></property>
//    <property name="FontColor"><enum>clWindowText</enum></property>
//    <property name="ParentFont"><bool>false</bool></property>
//    <property name="ButtonBorderVisible"><bool>false</bool></property>
//    <property name="ButtonBorderColourDefault"><number>11184810</number></property>
//    <property name="ButtonBorderColourHot"><number>10450498</number></property>
//    <property name="ButtonType"><enum>buFormButton</enum></property>
//    <property name="ButtonColourDefault"><number>15983324</number></property>
//    <property name="ButtonColourHot"><number>15983324</number></property>
//    <property name="ButtonColourDisabled"><number>15658734</number></property>
//    <property name="ButtonRestoresDefaultColoursOnTypeChange"><bool>true</bool></property>
//    <property name="ButtonTextColourDefault"><enum>clBlack</enum></property>
//   </widget>
//   ...
//   <customwidgets>
//    <customwidget><class>TcxButtonZu</class><extends>QPushButton</extends>
//     <header>styling/cxButtonZu.h</header></customwidget>
//   </customwidgets>
//
// uic calls setX(value) for a property X, so each property has a lower-case `set` writer
// that forwards to the writer of the same meaning (setButtonType calls SetButtonType).
// Properties are declared in the order a description stores them, which is the order a form
// editor saves them in. Every property reads without side effects: the readers return what
// the painter of the button's kind holds, and the text colour property reads through
// ButtonTextColourDefault, not through GetButtonTextColourDefault, which also refreshes the
// caption slots.
class TcxButtonZu : public TcxButton
{
    Q_OBJECT
    Q_PROPERTY(bool ButtonBorderVisible READ GetButtonBorderVisible
               WRITE SetButtonBorderVisible)
    Q_PROPERTY(TColor ButtonBorderColourDefault READ GetBorderColourDefault
               WRITE SetBorderColourDefault)
    Q_PROPERTY(TColor ButtonBorderColourHot READ GetBorderColourHot WRITE SetBorderColourHot)
    Q_PROPERTY(TZuButtonType ButtonType READ GetButtonType WRITE SetButtonType)
    Q_PROPERTY(TColor ButtonColourDefault READ GetColourDefault WRITE SetColourDefault)
    Q_PROPERTY(TColor ButtonColourHot READ GetColourHot WRITE SetColourHot)
    Q_PROPERTY(TColor ButtonColourDisabled READ GetColourDisabled WRITE SetColourDisabled)
    Q_PROPERTY(bool ButtonRestoresDefaultColoursOnTypeChange
               READ ButtonRestoresDefaultColoursOnTypeChange
               WRITE setButtonRestoresDefaultColoursOnTypeChange)
    Q_PROPERTY(TColor ButtonTextColourDefault READ ButtonTextColourDefault
               WRITE SetButtonTextColourDefault)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)

public:
    // Kind names for descriptions: `<enum>buFormButton</enum>` becomes TcxButtonZu::buFormButton.
    using enum TZuButtonType;

    // Registers the five painters (only the first button's stay) and makes the button a plain
    // form button, 90 pixels wide, in Arial 10.
    explicit TcxButtonZu(QWidget *AOwner = nullptr);

    // Readers of the painter of the button's kind; they change nothing.
    bool GetButtonBorderVisible() const;
    TColor GetBorderColourDefault() const;
    TColor GetBorderColourHot() const;
    TZuButtonType GetButtonType() const { return FButtonType; }
    TColor GetColourDefault() const;
    TColor GetColourHot() const;
    TColor GetColourDisabled() const;
    bool ButtonRestoresDefaultColoursOnTypeChange() const
    {
        return FButtonRestoresDefaultColoursOnTypeChange;
    }
    // The painter's text colour.
    TColor ButtonTextColourDefault() const;
    // The painter's text colour, also copied into Colors DefaultText and HotText.
    TColor GetButtonTextColourDefault();

    // Writers into the painter of the button's kind, seen by every button of that kind.
    void SetButtonBorderVisible(bool AValue);
    void SetBorderColourDefault(TColor AValue);
    void SetBorderColourHot(TColor AValue);
    // Sets the kind: points the look-and-feel at the kind's painter and, with the restore flag
    // on, writes the kind's colour scheme into it. An unknown kind is refused with a warning.
    void SetButtonType(TZuButtonType Value);
    void SetColourDefault(TColor AValue);
    void SetColourHot(TColor AValue);
    void SetColourDisabled(TColor AValue);
    // Stores the restore flag only.
    void setButtonRestoresDefaultColoursOnTypeChange(bool AValue)
    {
        FButtonRestoresDefaultColoursOnTypeChange = AValue;
    }
    // Writes the painter's text colour and Colors DefaultText and HotText.
    void SetButtonTextColourDefault(TColor AValue);

    // Draw-parameters handler of bottom-panel buttons: a disabled button whose Tag has the bit
    // of value 8 draws its caption in the disabled body colour.
    void GetDrawParams(TcxButton *Sender, TcxButtonState AState, TColor &AColor, TFont &AFont);

    // The painter the last look-up found; the registry owns it.
    TcxCustomLookAndFeelPainter *Painter() const { return painter; }

    // Writers under the names uic calls.
    void setButtonBorderVisible(bool AValue) { SetButtonBorderVisible(AValue); }
    void setButtonBorderColourDefault(TColor AValue) { SetBorderColourDefault(AValue); }
    void setButtonBorderColourHot(TColor AValue) { SetBorderColourHot(AValue); }
    void setButtonType(TZuButtonType AValue) { SetButtonType(AValue); }
    void setButtonColourDefault(TColor AValue) { SetColourDefault(AValue); }
    void setButtonColourHot(TColor AValue) { SetColourHot(AValue); }
    void setButtonColourDisabled(TColor AValue) { SetColourDisabled(AValue); }
    void setButtonTextColourDefault(TColor AValue) { SetButtonTextColourDefault(AValue); }
    void setAutoSize(bool AValue) { SetAutoSize(AValue); }

protected:
    // Points the look-and-feel at the kind's painter and, with the restore flag on, writes the
    // kind's colour scheme into it; bottom-panel buttons also get GetDrawParams installed.
    void SetButtonTypeSpecificValues(TZuButtonType ButtonType);
    // Looks up the painter of FButtonType; leaves `painter` as it was if there is none.
    void FindPainter();

private:
    // The painter of the last look-up as the styled painter it is.
    TzuButtonPainter *ZuPainter() const;

    bool FButtonRestoresDefaultColoursOnTypeChange = true;
    TZuButtonType FButtonType = buFormButton;
    TcxCustomLookAndFeelPainter *painter = nullptr;
};
