#include "platform/grid/cxGridTextEdit.h"

#include <QApplication>
#include <QKeyEvent>

TcxGridTextEdit::TcxGridTextEdit(TField *AField, QWidget *AParent)
    : QLineEdit(AParent)
    , FField(AField)
{
    setFrame(false);
    if (AField && (AField->DataType() == TFieldType::ftString
                  || AField->DataType() == TFieldType::ftWideString)) {
        setMaxLength(qMax(1, AField->Size()));
    }
    connect(this, &QLineEdit::textEdited, this, &TcxGridTextEdit::FilterEdited);
}

void TcxGridTextEdit::FilterEdited()
{
    // Pasted, dropped and composed text arrives whole: drop what the field does not take, and
    // any half of a surrogate pair (the length limit can cut a pair).
    const QString edited = text();
    QString kept;
    int cursor = cursorPosition();
    bool refused = false;
    for (qsizetype i = 0; i < edited.size(); ++i) {
        const QChar ch = edited.at(i);
        const bool paired = ch.isHighSurrogate() ? i + 1 < edited.size()
                                                     && edited.at(i + 1).isLowSurrogate()
                                                 : ch.isLowSurrogate() && i > 0
                                                     && edited.at(i - 1).isHighSurrogate();
        const bool valid = ch.isSurrogate() ? paired : !FField || FField->IsValidChar(ch);
        if (valid) {
            kept.append(ch);
            continue;
        }
        if (!ch.isSurrogate()) {
            refused = true;
            emit charRefused(ch);
        }
        if (i < cursorPosition())
            --cursor;
    }
    if (kept == edited)
        return;
    if (refused)
        QApplication::beep();
    setText(kept);
    setCursorPosition(cursor);
    setModified(true);
}

void TcxGridTextEdit::keyPressEvent(QKeyEvent *AEvent)
{
    // A refused character typed over a selection leaves the selection; shortcuts (Ctrl+V) pass.
    const QString text = AEvent->text();
    const bool shortcut = AEvent->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (FField && !text.isEmpty() && !shortcut) {
        for (const QChar ch : text) {
            if (ch.isPrint() && !FField->IsValidChar(ch)) {
                QApplication::beep();
                emit charRefused(ch);
                AEvent->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(AEvent);
}
