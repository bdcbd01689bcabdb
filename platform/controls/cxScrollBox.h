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
    explicit TcxScrollBox(QWidget *parent = nullptr);

    bool HorzScrollBarVisible() const { return m_horzScrollBarVisible; }
    void setHorzScrollBarVisible(bool visible) { m_horzScrollBarVisible = visible; }
    int VertScrollBarIncrement() const;
    void setVertScrollBarIncrement(int pixels);

    QScrollBar *VertScrollBar() const { return m_vertScrollBar; }
    // How far the children are scrolled up.
    int ScrollOffset() const { return m_offset; }
    // Recomputes whether the vertical bar is needed, and its range.
    void UpdateScrollRange();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void ScrollTo(int offset);
    bool IsContent(const QObject *child) const;

    QScrollBar *m_vertScrollBar = nullptr;
    bool m_horzScrollBarVisible = true;
    int m_offset = 0;
    bool m_scrolling = false;
};
