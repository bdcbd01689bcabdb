#pragma once

#include "platform/graphics/Graphics.h"

#include <QLabel>

// A fixed caption on one line. It sizes itself to its caption (AutoSize), shows its parent's
// background and never takes the focus. FontHeight sets its own font height in 96-DPI pixels,
// FontColor its own text colour (clRed, say).
class TcxLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(int FontHeight READ FontHeight WRITE setFontHeight)
    Q_PROPERTY(TColor FontColor READ FontColor WRITE setFontColor)

public:
    using enum TColorName;

    explicit TcxLabel(QWidget *AParent = nullptr);

    void setText(const QString &AText);
    bool AutoSize() const { return FAutoSize; }
    void setAutoSize(bool AAutoSize);
    int FontHeight() const;
    void setFontHeight(int APixels);
    TColor FontColor() const;
    void setFontColor(TColor AColor);

protected:
    bool event(QEvent *AEvent) override;

private:
    void AdjustSize();

    bool FAutoSize = true;
};
