#pragma once

#include "platform/controls/cxDBEdit.h"

class QToolButton;

// A bound edit with one button at its right end, showing an ellipsis. The button is the edit's
// default button: Ctrl+Enter presses it. Pressing it sends ButtonClick and nothing else.
class TcxDBButtonEdit : public TcxDBTextEdit
{
    Q_OBJECT

public:
    explicit TcxDBButtonEdit(QWidget *AParent = nullptr);

    QToolButton *Button() const { return FButton; }

signals:
    void ButtonClick(int AButtonIndex);

protected:
    void keyPressEvent(QKeyEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    void PlaceButton();

    QToolButton *FButton;
};
