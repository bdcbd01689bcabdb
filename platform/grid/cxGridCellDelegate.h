#pragma once

#include "platform/grid/cxGridTextEdit.h"

#include <QPointer>
#include <QStyledItemDelegate>

class TField;
class TcxGridSortFilterModel;

// Draws and edits the cells of a grid view: texts as text, Booleans as a centred check box
// (checked, unchecked, or checked and greyed for null), which a click or the space bar
// changes: unchecked or greyed becomes checked, checked becomes unchecked.
class TcxGridCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TcxGridCellDelegate(TcxGridSortFilterModel *AModel, QObject *AParent = nullptr);

    // The field shown in a view index's column.
    TField *FieldOf(const QModelIndex &AIndex) const;
    bool IsCheckColumn(const QModelIndex &AIndex) const;
    // Where the check box of a Boolean cell is drawn.
    QRect CheckBoxRect(const QStyleOptionViewItem &AOption) const;
    // The editor most recently opened, while it is open.
    TcxGridTextEdit *OpenEditor() const { return FEditor; }
    // Whether the table refused the text AEditor last handed in: the editor stays open until
    // its text is taken or Escape closes it.
    bool Refused(const QWidget *AEditor) const { return AEditor && AEditor == FRefused; }
    void ForgetRefusal() { FRefused = nullptr; }

    void paint(QPainter *APainter, const QStyleOptionViewItem &AOption,
               const QModelIndex &AIndex) const override;
    QWidget *createEditor(QWidget *AParent, const QStyleOptionViewItem &AOption,
                          const QModelIndex &AIndex) const override;
    void setEditorData(QWidget *AEditor, const QModelIndex &AIndex) const override;
    void setModelData(QWidget *AEditor, QAbstractItemModel *AModel,
                      const QModelIndex &AIndex) const override;

protected:
    bool editorEvent(QEvent *AEvent, QAbstractItemModel *AModel,
                     const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) override;

private:
    // The frame of the current cell while the grid has the keyboard focus.
    void PaintFocus(QPainter *APainter, const QStyleOptionViewItem &AOption) const;
    // Shows why the table refused a value, once the event in hand is done and while AOwner's
    // window is open; then a refused cell's editor (AIndex, valid), kept open, has the focus
    // back (opened again with AText, should something have closed it).
    void ReportRefusal(const QWidget *AOwner, const QModelIndex &AIndex,
                       const QString &AText) const;

    TcxGridSortFilterModel *FModel;
    mutable QPointer<TcxGridTextEdit> FEditor;
    mutable QPointer<TcxGridTextEdit> FRefused;
    // A refusal's box is on its way.
    mutable bool FReporting = false;
};
