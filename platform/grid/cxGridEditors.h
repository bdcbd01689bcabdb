#pragma once

#include "platform/dataset/Field.h"

#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>

class TcxGridSortFilterModel;

// The in-place text editor of a grid cell. It takes a character only when the field accepts it
// (an integer field: digits, plus and minus), whether typed, pasted, dropped or composed by an
// input method; any other is dropped with the system beep. A text field's editor holds at most
// the field's Size characters and never half of a surrogate pair.
class TcxGridTextEdit : public QLineEdit
{
    Q_OBJECT

public:
    TcxGridTextEdit(TField *field, QWidget *parent);

    TField *Field() const { return m_field; }

signals:
    // A typed character was dropped.
    void charRefused(QChar ch);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FilterEdited();

    QPointer<TField> m_field;
};

// Draws and edits the cells of a grid view: texts as text, Booleans as a centred check box
// (checked, unchecked, or checked and greyed for null), which a click or the space bar
// changes: unchecked or greyed becomes checked, checked becomes unchecked.
class TcxGridCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TcxGridCellDelegate(TcxGridSortFilterModel *AModel, QObject *AParent = nullptr);

    // The field shown in a view index's column.
    TField *FieldOf(const QModelIndex &index) const;
    bool IsCheckColumn(const QModelIndex &index) const;
    // Where the check box of a Boolean cell is drawn.
    QRect CheckBoxRect(const QStyleOptionViewItem &option) const;
    // The editor most recently opened, while it is open.
    TcxGridTextEdit *OpenEditor() const { return m_editor; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    TcxGridSortFilterModel *m_model;
    mutable QPointer<TcxGridTextEdit> m_editor;
};
