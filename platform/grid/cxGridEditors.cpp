/*
 * Provides the grid's cell editing: a frameless line edit that drops characters the cell's field
 * refuses, and a delegate that draws Boolean fields as centred check boxes and toggles them. For a
 * text cell, the delegate creates a TcxGridTextEdit, loads it with the cell's edit text and writes
 * back only when the user changed it, restoring the cell's text if the model refuses the new one.
 * Boolean cells get no editor; editorEvent flips them on a left click inside the box or on Space
 * or Select, writing through setData. Fields are looked up by column through the sort and filter
 * model.
 */
#include "platform/grid/cxGridEditors.h"

#include "platform/dataset/Field.h"
#include "platform/grid/cxGridSortFilter.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TcxGridTextEdit::TcxGridTextEdit(TField *field, QWidget *parent)
    : QLineEdit(parent)
    , m_field(field)
{
    setFrame(false);
    if (field && (field->DataType() == TFieldType::ftString
                  || field->DataType() == TFieldType::ftWideString)) {
        // For string fields the length limit follows the field size, but is at least 1, so a size
        // of 0 still lets one character in.
        setMaxLength(qMax(1, field->Size()));
    }
    // textEdited fires only for user changes, not for setText, so the filter does not run again on
    // the text it writes back.
    connect(this, &QLineEdit::textEdited, this, &TcxGridTextEdit::FilterEdited);
}

void TcxGridTextEdit::FilterEdited()
{
    // Pasted, dropped and composed text arrives whole: drop what the field does not take, and
    // any half of a surrogate pair (the length limit can cut a pair).
    const QString edited = text();
    QString kept;
    // The new cursor position starts at the current one and drops by one for each removed
    // character before it. For "ab#c" with the cursor at 4 and '#' refused, the result is "abc"
    // with the cursor at 3.
    int cursor = cursorPosition();
    bool refused = false;
    for (qsizetype i = 0; i < edited.size(); ++i) {
        const QChar ch = edited.at(i);
        // A surrogate counts only next to its partner: a high one must be followed by a low one,
        // and a low one preceded by a high one.
        const bool paired = ch.isHighSurrogate() ? i + 1 < edited.size()
                                                     && edited.at(i + 1).isLowSurrogate()
                                                 : ch.isLowSurrogate() && i > 0
                                                     && edited.at(i - 1).isHighSurrogate();
        // Without a field, every non-surrogate character passes; surrogates are never passed to
        // IsValidChar.
        const bool valid = ch.isSurrogate() ? paired : !m_field || m_field->IsValidChar(ch);
        if (valid) {
            kept.append(ch);
            continue;
        }
        // A lone surrogate half is dropped silently; only refused real characters beep and are
        // reported.
        if (!ch.isSurrogate()) {
            refused = true;
            emit charRefused(ch);
        }
        if (i < cursorPosition())
            --cursor;
    }
    // If nothing was dropped, the text and cursor are left as they are.
    if (kept == edited)
        return;
    if (refused)
        QApplication::beep();
    setText(kept);
    setCursorPosition(cursor);
    // setText clears the modified flag, so it is set again; otherwise the delegate would not write
    // the filtered text.
    setModified(true);
}

void TcxGridTextEdit::keyPressEvent(QKeyEvent *event)
{
    // A refused character typed over a selection leaves the selection; shortcuts (Ctrl+V) pass.
    const QString text = event->text();
    // With Ctrl or Meta held, the key passes on so that shortcuts such as paste work; pasted text
    // is filtered by FilterEdited instead.
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (m_field && !text.isEmpty() && !shortcut) {
        for (const QChar ch : text) {
            // Only printable characters are checked, so Backspace or Return pass. The key is
            // accepted and stops here, before the base handler, so a selection is not replaced.
            if (ch.isPrint() && !m_field->IsValidChar(ch)) {
                QApplication::beep();
                emit charRefused(ch);
                event->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}

TcxGridCellDelegate::TcxGridCellDelegate(TcxGridSortFilterModel *AModel, QObject *AParent)
    : QStyledItemDelegate(AParent)
    , m_model(AModel)
{
}

TField *TcxGridCellDelegate::FieldOf(const QModelIndex &index) const
{
    // The column is a column of the sort and filter model, the model the view shows.
    return index.isValid() ? m_model->Field(index.column()) : nullptr;
}

bool TcxGridCellDelegate::IsCheckColumn(const QModelIndex &index) const
{
    const TField *field = FieldOf(index);
    return field && field->DataType() == TFieldType::ftBoolean;
}

QRect TcxGridCellDelegate::CheckBoxRect(const QStyleOptionViewItem &option) const
{
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    const int width = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget);
    const int height = style->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget);
    QRect box(0, 0, width, height);
    // The box is centred in the cell, and editorEvent tests clicks against this same rectangle.
    box.moveCenter(option.rect.center());
    return box;
}

void TcxGridCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    if (!IsCheckColumn(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // The cell's background, selection and focus are drawn without the style's own indicator; the
    // box is drawn separately below.
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, option.widget);

    QStyleOptionViewItem box = option;
    box.rect = CheckBoxRect(option);
    // The box's check, focus and selection flags are cleared, so only the value set below decides
    // how it looks.
    box.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange
                   | QStyle::State_HasFocus | QStyle::State_Selected);
    switch (index.data(Qt::CheckStateRole).toInt()) {
    case Qt::Checked:
        box.state |= QStyle::State_On;
        break;
    case Qt::Unchecked:
        box.state |= QStyle::State_Off;
        break;
    default:
        // Null: checked, drawn as disabled.
        box.state |= QStyle::State_On;
        box.state &= ~QStyle::State_Enabled;
        box.palette.setCurrentColorGroup(QPalette::Disabled);
        break;
    }
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, option.widget);
}

QWidget *TcxGridCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                           const QModelIndex &index) const
{
    // Returning nullptr opens no editor; Boolean cells change through editorEvent.
    if (IsCheckColumn(index))
        return nullptr;
    auto *editor = new TcxGridTextEdit(FieldOf(index), parent);
    m_editor = editor;
    return editor;
}

void TcxGridCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *edit = qobject_cast<TcxGridTextEdit *>(editor)) {
        edit->setText(index.data(Qt::EditRole).toString());
        // Cleared after loading, so the cell's own text never counts as a user change.
        edit->setModified(false);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void TcxGridCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                       const QModelIndex &index) const
{
    // An editor the user did not change writes nothing, so opening and leaving a cell does not
    // put the row into edit state.
    if (auto *edit = qobject_cast<TcxGridTextEdit *>(editor)) {
        if (!edit->isModified())
            return;
        // Written once: the table may ask for pending text again while it takes this one.
        edit->setModified(false);
        // A refused text gives way to the cell's value, which is unchanged.
        if (!model->setData(index, edit->text(), Qt::EditRole))
            edit->setText(index.data(Qt::EditRole).toString());
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

bool TcxGridCellDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                      const QStyleOptionViewItem &option,
                                      const QModelIndex &index)
{
    // Only enabled Boolean cells are handled here; returning false lets the view handle other
    // events as usual.
    if (!IsCheckColumn(index) || !(index.flags() & Qt::ItemIsEnabled))
        return false;
    bool toggle = false;
    switch (event->type()) {
    // The second click of a quick pair comes as a double click: it changes the box too.
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A right or middle click, or a click in the cell beside the box, does not toggle.
        toggle = mouse->button() == Qt::LeftButton
            && CheckBoxRect(option).contains(mouse->position().toPoint());
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        toggle = key == Qt::Key_Space || key == Qt::Key_Select;
        break;
    }
    default:
        break;
    }
    if (!toggle)
        return false;
    // Null reads as not checked, so toggling a null cell stores true.
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // The new value goes in as a bool under EditRole; an error is shown by setData itself, and the
    // event counts as handled either way.
    model->setData(index, !checked, Qt::EditRole);
    return true;
}
