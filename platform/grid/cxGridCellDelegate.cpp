#include "platform/grid/cxGridCellDelegate.h"

#include "platform/application/Application.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DatabaseError.h"
#include "platform/dataset/Field.h"
#include "platform/grid/cxGridSortFilter.h"
#include "platform/grid/cxGridTextEdit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TcxGridCellDelegate::TcxGridCellDelegate(TcxGridSortFilterModel *AModel, QObject *AParent)
    : QStyledItemDelegate(AParent)
    , FModel(AModel)
{
}

TField *TcxGridCellDelegate::FieldOf(const QModelIndex &AIndex) const
{
    const auto *table = qobject_cast<const TClientDataSet *>(FModel->sourceModel());
    if (!table || !AIndex.isValid() || AIndex.column() >= table->Fields().size())
        return nullptr;
    return table->Fields().at(AIndex.column());
}

bool TcxGridCellDelegate::IsCheckColumn(const QModelIndex &AIndex) const
{
    const TField *field = FieldOf(AIndex);
    return field && field->DataType() == TFieldType::ftBoolean;
}

QRect TcxGridCellDelegate::CheckBoxRect(const QStyleOptionViewItem &AOption) const
{
    const QStyle *style = AOption.widget ? AOption.widget->style() : QApplication::style();
    const int width = style->pixelMetric(QStyle::PM_IndicatorWidth, &AOption, AOption.widget);
    const int height = style->pixelMetric(QStyle::PM_IndicatorHeight, &AOption, AOption.widget);
    QRect box(0, 0, width, height);
    box.moveCenter(AOption.rect.center());
    return box;
}

void TcxGridCellDelegate::paint(QPainter *APainter, const QStyleOptionViewItem &AOption,
                                const QModelIndex &AIndex) const
{
    if (!IsCheckColumn(AIndex)) {
        QStyledItemDelegate::paint(APainter, AOption, AIndex);
        PaintFocus(APainter, AOption);
        return;
    }
    QStyleOptionViewItem cell = AOption;
    initStyleOption(&cell, AIndex);
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    const QStyle *style = AOption.widget ? AOption.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, APainter, AOption.widget);

    QStyleOptionViewItem box = AOption;
    box.rect = CheckBoxRect(AOption);
    box.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange
                   | QStyle::State_HasFocus | QStyle::State_Selected);
    switch (AIndex.data(Qt::CheckStateRole).toInt()) {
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
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, APainter, AOption.widget);
    PaintFocus(APainter, AOption);
}

void TcxGridCellDelegate::PaintFocus(QPainter *APainter, const QStyleOptionViewItem &AOption) const
{
    // The current cell of a grid that has the keyboard focus carries a frame, whatever the
    // style does with focus (some draw it only after a key moved the focus): it is where
    // typing goes.
    if (!(AOption.state & QStyle::State_HasFocus))
        return;
    APainter->save();
    const bool selected = AOption.state & QStyle::State_Selected;
    QPen pen(AOption.palette.color(selected ? QPalette::HighlightedText : QPalette::Highlight));
    pen.setCosmetic(true);
    pen.setWidth(2);
    APainter->setPen(pen);
    APainter->setBrush(Qt::NoBrush);
    APainter->drawRect(QRectF(AOption.rect).adjusted(1.5, 1.5, -1.5, -1.5));
    APainter->restore();
}

QWidget *TcxGridCellDelegate::createEditor(QWidget *AParent, const QStyleOptionViewItem &,
                                           const QModelIndex &AIndex) const
{
    if (IsCheckColumn(AIndex))
        return nullptr;
    auto *editor = new TcxGridTextEdit(FieldOf(AIndex), AParent);
    FEditor = editor;
    // A new editor starts clean, also should a box never have come (its window was closed).
    FRefused = nullptr;
    FReporting = false;
    return editor;
}

void TcxGridCellDelegate::setEditorData(QWidget *AEditor, const QModelIndex &AIndex) const
{
    if (auto *edit = qobject_cast<TcxGridTextEdit *>(AEditor)) {
        edit->setText(AIndex.data(Qt::EditRole).toString());
        edit->setModified(false);
        return;
    }
    QStyledItemDelegate::setEditorData(AEditor, AIndex);
}

void TcxGridCellDelegate::setModelData(QWidget *AEditor, QAbstractItemModel *AModel,
                                       const QModelIndex &AIndex) const
{
    // An AEditor the user did not change writes nothing, so opening and leaving a cell does not
    // put the row into edit state.
    if (auto *edit = qobject_cast<TcxGridTextEdit *>(AEditor)) {
        if (!edit->isModified())
            return;
        // Written once: the table may ask for pending text again while it takes this one.
        edit->setModified(false);
        const bool written = AModel->setData(AIndex, edit->text(), Qt::EditRole);
        FRefused = written ? nullptr : edit;
        if (!written) {
            // A refused text keeps its place: the editor stays open with it, still to be
            // written, and has the focus back after the box.
            edit->setModified(true);
            ReportRefusal(edit->parentWidget(), AIndex, edit->text());
        }
        return;
    }
    QStyledItemDelegate::setModelData(AEditor, AModel, AIndex);
}

bool TcxGridCellDelegate::editorEvent(QEvent *AEvent, QAbstractItemModel *AModel,
                                      const QStyleOptionViewItem &AOption,
                                      const QModelIndex &AIndex)
{
    if (!IsCheckColumn(AIndex) || !(AIndex.flags() & Qt::ItemIsEnabled))
        return false;
    // A refused text holds its row: nothing else in it changes until the text is corrected.
    if (FRefused)
        return false;
    bool toggle = false;
    switch (AEvent->type()) {
    // The second click of a quick pair comes as a double click: it changes the box too.
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(AEvent);
        // A click with Ctrl only moves the current cell.
        toggle = mouse->button() == Qt::LeftButton && !(mouse->modifiers() & Qt::ControlModifier)
            && CheckBoxRect(AOption).contains(mouse->position().toPoint());
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(AEvent)->key();
        toggle = key == Qt::Key_Space || key == Qt::Key_Select;
        break;
    }
    default:
        break;
    }
    if (!toggle)
        return false;
    const bool checked = AIndex.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    if (!AModel->setData(AIndex, !checked, Qt::EditRole))
        ReportRefusal(AOption.widget, {}, {});
    return true;
}

void TcxGridCellDelegate::ReportRefusal(const QWidget *AOwner, const QModelIndex &AIndex,
                                        const QString &AText) const
{
    // Shown once the event in hand is done, so that a closing editor is not interrupted.
    const auto *table = qobject_cast<const TClientDataSet *>(FModel->sourceModel());
    // One box for one refusal: whatever asks for the pending text again before the box is
    // shown (the focus leaving, the row being left) is refused with it.
    if (!table || table->LastError().isEmpty() || FReporting)
        return;
    std::function<void()> refocus;
    if (AIndex.isValid()) {
        // The cell's editor has the focus back with the clerk's text, on the cell it was,
        // wherever Tab or a click was going. It was kept open, undo history and all; should
        // something have closed it, it opens again with the text.
        QPointer<QAbstractItemView> view;
        for (QWidget *w = const_cast<QWidget *>(AOwner); w && !view; w = w->parentWidget())
            view = qobject_cast<QAbstractItemView *>(w);
        const QPersistentModelIndex cell(AIndex);
        refocus = [this, view, cell, AText] {
            if (!view || !cell.isValid())
                return;
            view->activateWindow();
            view->setFocus(Qt::OtherFocusReason);
            view->setCurrentIndex(cell);
            TcxGridTextEdit *editor = FEditor;
            if (!editor || !view->isAncestorOf(editor)) {
                view->edit(cell);
                editor = FEditor;
                if (!editor || !view->isAncestorOf(editor))
                    return;
                editor->setText(AText);
                editor->setModified(true);
            }
            editor->setFocus(Qt::OtherFocusReason);
        };
    }
    FReporting = true;
    TApplication::ShowExceptionLater(EDatabaseError(table->LastError()), AOwner, [this, refocus] {
        FReporting = false;
        if (refocus)
            refocus();
    });
}
