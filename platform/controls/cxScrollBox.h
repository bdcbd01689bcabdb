#pragma once

#include <QFrame>

class QScrollBar;

// A box that holds its children directly (as a description nests them) with a thin border.
// When the children reach below the box, a vertical scroll bar appears and scrolls them by
// VertScrollBarIncrement pixels a step; HorzScrollBarVisible off means no horizontal scrolling.
// The box takes its colour from its parent and is not a tab stop itself.
class TcxScrollBox : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool HorzScrollBarVisible READ HorzScrollBarVisible
               WRITE setHorzScrollBarVisible)
    Q_PROPERTY(int VertScrollBarIncrement READ VertScrollBarIncrement
               WRITE setVertScrollBarIncrement)

public:
    explicit TcxScrollBox(QWidget *AParent = nullptr);

    bool HorzScrollBarVisible() const { return FHorzScrollBarVisible; }
    void setHorzScrollBarVisible(bool AVisible) { FHorzScrollBarVisible = AVisible; }
    int VertScrollBarIncrement() const;
    void setVertScrollBarIncrement(int APixels);

    QScrollBar *VertScrollBar() const { return FVertScrollBar; }
    // How far the children are scrolled up.
    int ScrollOffset() const { return FOffset; }
    // Recomputes whether the vertical bar is needed, and its range.
    void UpdateScrollRange();

protected:
    bool event(QEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    void wheelEvent(QWheelEvent *AEvent) override;

private:
    void ScrollTo(int AOffset);
    bool IsContent(const QObject *AChild) const;

    QScrollBar *FVertScrollBar = nullptr;
    bool FHorzScrollBarVisible = true;
    int FOffset = 0;
    bool FScrolling = false;
};
