#pragma once

#include "platform/dataset/Field.h"

#include <QLineEdit>
#include <QPointer>

// The in-place text editor of a grid cell. It takes a character only when the field accepts it
// (an integer field: digits, plus and minus), whether typed, pasted, dropped or composed by an
// input method; any other is dropped with the system beep. A text field's editor holds at most
// the field's Size characters and never half of a surrogate pair.
class TcxGridTextEdit : public QLineEdit
{
    Q_OBJECT

public:
    TcxGridTextEdit(TField *AField, QWidget *AParent);

    TField *Field() const { return FField; }

signals:
    // A typed character was dropped.
    void charRefused(QChar AChar);

protected:
    void keyPressEvent(QKeyEvent *AEvent) override;

private:
    void FilterEdited();

    QPointer<TField> FField;
};
