#pragma once

#include <QAccessibleTableInterface>
#include <QAccessibleWidget>
#include <QHash>
#include <QModelIndex>
#include <QObject>

#include <utility>

class QTableView;

// What assistive technology reads of a grid view: a table of the view's rows and of the columns
// the clerk sees, in the order shown. Column headers are the sections' captions, a cell's name
// is its text, a check box cell says whether it is checked; the selection is the view's and the
// focused cell its current one. Children: the column headers, then the cells row by row.
class TcxGridAccessible final : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    // Makes this table what assistive technology reads of every grid view; once is enough.
    static void Install();

    explicit TcxGridAccessible(QTableView *AView);
    ~TcxGridAccessible() override;

    QTableView *View() const;
    // The model columns shown, in the order shown.
    QList<int> Shown() const;
    // A cell of a model column (ARow -1: its header); the accessibility cache owns it.
    QAccessibleInterface *Cell(int ARow, int AColumn) const;

    void *interface_cast(QAccessible::InterfaceType AType) override;
    int childCount() const override;
    QAccessibleInterface *child(int AIndex) const override;
    int indexOfChild(const QAccessibleInterface *AChild) const override;
    QAccessibleInterface *childAt(int AX, int AY) const override;
    QAccessibleInterface *focusChild() const override;

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int ARow, int AColumn) const override;
    int selectedCellCount() const override { return int(selectedCells().size()); }
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int AColumn) const override;
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return int(Shown().size()); }
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int AColumn) const override;
    bool isRowSelected(int ARow) const override;
    // A row is selected by making it the current one; the current row stays selected, and
    // columns are not selected.
    bool selectRow(int ARow) override;
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *AEvent) override;

private:
    // Announces a change of the columns shown; cells handed out before are let go.
    void ColumnsChanged();
    // Sends an event about the cell of the first of these indexes whose column is shown.
    void Announce(QAccessible::Event AType, const QModelIndexList &AIndexes) const;
    void DropCells();

    // The cells handed out, by row (-1: header) and model column.
    mutable QHash<std::pair<int, int>, QAccessible::Id> FCells;
    QList<int> FShown;
    // The receiver of the view's signals, gone with this table.
    QObject FWatch;
};
