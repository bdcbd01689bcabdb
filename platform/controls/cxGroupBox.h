#pragma once

#include "platform/controls/Controls.h"
#include "platform/graphics/Graphics.h"

#include <QGroupBox>

// A framed section. It paints its own background (StyleColor) instead of its parent's and
// draws its caption (Qt's `title`) at the top left, on the frame's top line, in its own font
// with the styles of StyleTextStyle and in StyleTextColor; the children keep the plain font.
// It never takes the focus itself. It is opaque: its background fills it whole.
//
//   <property name="title"><string notr="true">Üldandmed</string></property>
//   <property name="StyleColor"><enum>clWhite</enum></property>
//   <property name="StyleTextStyle"><set>Controls::TFontStyle::fsBold</set></property>
//   <property name="StyleTextColor"><enum>clBlue</enum></property>
class TcxGroupBox : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(Graphics::TColorName StyleColor READ StyleColorName WRITE setStyleColor)
    Q_PROPERTY(Graphics::TColorName StyleTextColor READ StyleTextColorName
               WRITE setStyleTextColor)
    Q_PROPERTY(Controls::TFontStyle::Values StyleTextStyle READ StyleTextStyleFlags
               WRITE setStyleTextStyle)

public:
    using enum TColorName;

    explicit TcxGroupBox(QWidget *AParent = nullptr);

    TColor StyleColor() const { return FColor; }
    TColorName StyleColorName() const { return static_cast<TColorName>(StyleColor()); }
    TColorName StyleTextColorName() const { return static_cast<TColorName>(StyleTextColor()); }
    Controls::TFontStyle::Values StyleTextStyleFlags() const
    {
        return Controls::TFontStyle::Values(StyleTextStyle());
    }
    void setStyleColor(TColor AColor);
    TColor StyleTextColor() const { return FTextColor; }
    void setStyleTextColor(TColor AColor);
    // A combination of Controls::TFontStyle values.
    Controls::TFontStyles StyleTextStyle() const { return FTextStyle; }
    void setStyleTextStyle(Controls::TFontStyles AStyles);

    // The caption's font: the control's font with the caption's styles.
    QFont CaptionFont() const;
    // Where the caption is drawn.
    QRect CaptionRect() const;
    // The frame's outer rectangle: its top line runs through the middle of the caption.
    QRect FrameRect() const;

protected:
    void paintEvent(QPaintEvent *AEvent) override;

private:
    TColor FColor = clDefault;
    TColor FTextColor = clDefault;
    Controls::TFontStyles FTextStyle = 0;

    // The caption's place, kept with what it was measured from.
    struct TCaption
    {
        QString Title;
        QFont Font;
        Controls::TFontStyles Styles = 0;
        QRect Rect;
    };
    mutable TCaption FCaption;
};
