#pragma once

#include "platform/core/Component.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/grid/cxGridDBColumn.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>

class TField;
class TcxGridCellDelegate;
class TcxGridHeader;
class TcxGridSortFilterModel;
class TcxLinkedSelectionModel;

// A table view of rows and columns over the table of a data link, through a sort and filter
// model. It shows the fields its TcxGridDBColumn children name, in their order. The focused and
// highlighted row is the table's current row (its selection model is linked to the table's
// cursor); editing a cell edits the table's current row, which is posted when the focus leaves
// the row or the grid (an untouched insert is dropped).
// Insert adds a row before the focused one, Delete (or Ctrl+Delete) deletes the focused row after
// confirmation, Escape cancels the row's change. Tab and Shift+Tab leave the grid for the next or
// previous control, whether or not a cell editor is open (its text is handed in first).
class TcxGridDBTableView : public QTableView, public TLoadedComponent
{
    Q_OBJECT
    Q_PROPERTY(QString DataSource READ DataSourceName WRITE setDataSourceName)
    Q_PROPERTY(bool GroupByBox READ GroupByBox WRITE setGroupByBox)

public:
    explicit TcxGridDBTableView(QWidget *AParent = nullptr);
    ~TcxGridDBTableView() override;

    TDataSource *DataSource() const { return FDataSource; }
    void setDataSource(TDataSource *ADataSource);
    // The setter uic calls for the DataSource property of a window description.
    void setDataSource(const QString &AName) { setDataSourceName(AName); }
    // The data link by its object name, resolved among the window's children in Loaded().
    QString DataSourceName() const;
    void setDataSourceName(const QString &AName);
    // The box for grouping by dragged column headers. This view has none; it is kept for the
    // description's sake and must stay false.
    bool GroupByBox() const { return FGroupByBox; }
    void setGroupByBox(bool AShow) { FGroupByBox = AShow; }

    // The table shown: the link's table while the link is enabled, else nullptr.
    TClientDataSet *DataSet() const { return FDataSet; }
    QList<TcxGridDBColumn *> Columns() const;
    // A column's width when its Width is not set, in logical pixels of the cell font.
    int DefaultColumnWidth(const TcxGridDBColumn *AColumn) const;
    // Whether a cell may be changed now: the table is open and being edited, or the link's
    // auto-edit lets a change start.
    bool CanEdit() const;

    TcxGridSortFilterModel *SortFilter() const { return FSortFilter; }
    TcxGridHeader *Header() const { return FHeader; }

    // The text shown in place of rows when there are none.
    static QString NoDataText() { return QStringLiteral("<No data to display>"); }
    // The question asked before a row is deleted.
    static QString DeleteQuestion() { return QStringLiteral("Delete record?"); }

    // Whether a cell editor is open.
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }

    // Applies the columns' fields, order, widths and visibility to the header.
    void RefreshColumns();
    // Applies them again after a column changed, once the view has laid its columns out.
    void ColumnChanged()
    {
        if (FLoaded)
            RefreshColumns();
    }
    // Resolves the data link by name; raises EDatabaseError when it or a column's field does
    // not exist.
    void Loaded() override;

protected:
    bool edit(const QModelIndex &AIndex, EditTrigger ATrigger, QEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    void paintEvent(QPaintEvent *AEvent) override;
    void initViewItemOption(QStyleOptionViewItem *AOption) const override;
    void focusInEvent(QFocusEvent *AEvent) override;
    void focusOutEvent(QFocusEvent *AEvent) override;
    void changeEvent(QEvent *AEvent) override;
    void commitData(QWidget *AEditor) override;
    // The current cell and the selection are announced to assistive technology by the grid's
    // own accessible table, numbered by the columns shown; Qt's table view would number them
    // among every model column.
    void currentChanged(const QModelIndex &ACurrent, const QModelIndex &APrevious) override
    {
        QAbstractItemView::currentChanged(ACurrent, APrevious);
    }
    void selectionChanged(const QItemSelection &ASelected,
                          const QItemSelection &ADeselected) override
    {
        QAbstractItemView::selectionChanged(ASelected, ADeselected);
    }
    void closeEditor(QWidget *AEditor, QAbstractItemDelegate::EndEditHint AHint) override;

private:
    void Relink();
    // Scrolls the rows (not the columns) so that the focused row is in sight.
    void KeepFocusedRowInSight();
    // Whether the focused row (the table's current row) is at least partly in the viewport.
    bool FocusedRowInView() const;
    // The column of the first section shown, or -1.
    int FirstShownColumn() const;
    void FocusChanged(QWidget *AOld, QWidget *ANow);
    void CommitOpenEditor();
    void ConfirmDelete();
    bool OwnsWidget(const QWidget *AWidget) const;

    TcxGridSortFilterModel *FSortFilter;
    TcxGridHeader *FHeader;
    TcxGridCellDelegate *FDelegate;
    TcxLinkedSelectionModel *FSelection;
    QPointer<TDataSource> FDataSource;
    QPointer<TClientDataSet> FDataSet;
    QString FDataSourceName;
    QPersistentModelIndex FPressed;
    // Where the pressed cell was when it was pressed.
    QRect FPressedRect;
    // The rows in sight by their tops in the viewport, taken before an editor's text is written
    // and kept until the event in hand is done: a click that closed the editor means the row
    // that was under it, wherever writing the text moved that row.
    QList<std::pair<int, QPersistentModelIndex>> FRowsBeforeCommit;
    bool FGroupByBox = false;
    bool FLoaded = false;
};
