#pragma once

#include <QColor>
#include <QFrame>

// A plain panel that paints its own background colour rather than its parent's, with no bevel
// and no caption. Aligned to the client area, it fills its parent and follows every resize.
class TPanel : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(TAlign Align READ Align WRITE setAlign)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)

public:
    enum TAlign { alNone, alClient };
    Q_ENUM(TAlign)

    explicit TPanel(QWidget *AParent = nullptr);

    TAlign Align() const { return FAlign; }
    void setAlign(TAlign AAlign);
    QColor Color() const;
    void setColor(const QColor &AColor);

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    TAlign FAlign = alNone;
};
