/*
 * Gives assistive tools a table model of a grid view that lists only its shown columns, in the
 * order they appear on screen, with the header as row -1. TcxGridAccessible numbers its children
 * row by row, header row first, and creates one TCell per model row and column on demand, caching
 * its registered id so repeated lookups return the same object. Any change to the rows or to the
 * shown columns drops every cached cell. Focus and selection changes from the view are announced
 * again with this numbering, and Install must run for the factory to build these interfaces.
 */
#include "platform/grid/cxGridAccessible.h"

#include "platform/grid/cxGridDBTableView.h"

#include <QHeaderView>
#include <QTableView>

namespace {

// A cell of a grid's table, or (row -1) the header of its column. It holds the model's row and
// column, so it stays itself when its column is moved.
class TCell final : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    TCell(const TcxGridAccessible *ATable, int ARow, int AColumn)
        : FTable(ATable)
        , FRow(ARow)
        , FColumn(AColumn)
    {
    }

    const TcxGridAccessible *Table() const { return FTable; }
    int Row() const { return FRow; }
    int Column() const { return FColumn; }

    bool isValid() const override
    {
        // Row -1, the header, passes the row test; a cell goes invalid once its row is gone or its
        // column is hidden.
        return FTable->View() && FRow < FTable->rowCount() && FTable->Shown().contains(FColumn);
    }
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return const_cast<TcxGridAccessible *>(FTable);
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text AText) const override
    {
        if (AText != QAccessible::Name || !isValid())
            return {};
        // Header cells take the model's horizontal header text for their column.
        if (FRow < 0)
            return FTable->View()->model()->headerData(FColumn, Qt::Horizontal).toString();
        return Index().data(Qt::DisplayRole).toString();
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QTableView *view = FTable->View();
        if (FRow < 0) {
            const QHeaderView *header = view->horizontalHeader();
            // Runs from the section's position in the header viewport, mapped to screen
            // coordinates, for the section's width and the viewport's full height.
            return {header->viewport()->mapToGlobal(
                        QPoint(header->sectionViewportPosition(FColumn), 0)),
                    QSize(header->sectionSize(FColumn), header->viewport()->height())};
        }
        // visualRect is in viewport coordinates, so it is moved to the screen as accessibility
        // rectangles are.
        const QRect cell = view->visualRect(Index());
        return {view->viewport()->mapToGlobal(cell.topLeft()), cell.size()};
    }

    QAccessible::Role role() const override
    {
        return FRow < 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        // A header cell reports no state at all.
        if (FRow < 0 || !isValid())
            return state;
        const QModelIndex index = Index();
        const Qt::ItemFlags flags = index.flags();
        // A cell that cannot be selected cannot take focus either.
        state.selectable = state.focusable = flags.testFlag(Qt::ItemIsSelectable);
        state.selected = isSelected();
        state.focused = index == FTable->View()->currentIndex();
        state.editable = flags.testFlag(Qt::ItemIsEditable);
        const QVariant check = index.data(Qt::CheckStateRole);
        // Checkable only when the model both allows checking and gives a check state.
        if (flags.testFlag(Qt::ItemIsUserCheckable) && check.isValid()) {
            state.checkable = true;
            state.checked = check.toInt() == Qt::Checked;
            state.checkStateMixed = check.toInt() == Qt::PartiallyChecked;
        }
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType AType) override
    {
        // Header cells give no table cell interface, so a reader treats them only as headers.
        return AType == QAccessible::TableCellInterface && FRow >= 0
            ? static_cast<QAccessibleTableCellInterface *>(this)
            : nullptr;
    }

    bool isSelected() const override
    {
        if (!isValid())
            return false;
        const QItemSelectionModel *selection = FTable->View()->selectionModel();
        return selection && selection->isSelected(Index());
    }
    QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        // The same cached header object for every cell of the column.
        return {FTable->Cell(-1, FColumn)};
    }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    // Position among the shown columns, not the model column; -1 once the column is hidden.
    int columnIndex() const override { return int(FTable->Shown().indexOf(FColumn)); }
    int rowIndex() const override { return FRow; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    QModelIndex Index() const
    {
        const QTableView *view = FTable->View();
        // Built against the view's root index, as every row count here is.
        return view->model()->index(FRow, FColumn, view->rootIndex());
    }

    const TcxGridAccessible *FTable;
    int FRow;
    int FColumn;
};

QAccessibleInterface *GridFactory(const QString &, QObject *AObject)
{
    if (auto *view = qobject_cast<TcxGridDBTableView *>(AObject))
        return new TcxGridAccessible(view);
    // The viewport, where cell editors open, is a plain part of the table, not a second table
    // of every model column.
    auto *widget = qobject_cast<QWidget *>(AObject);
    const auto *view = widget ? qobject_cast<QTableView *>(widget->parentWidget()) : nullptr;
    // Only the viewport of a grid view gets this plain client; returning nullptr leaves every
    // other object to the other factories and Qt's own interfaces.
    if (qobject_cast<const TcxGridDBTableView *>(view) && view->viewport() == widget)
        return new QAccessibleWidget(widget, QAccessible::Client);
    return nullptr;
}

} // namespace

void TcxGridAccessible::Install()
{
    // The static initialiser runs once, so the factory is installed a single time however often
    // Install is called.
    static const bool installed = [] {
        QAccessible::installFactory(GridFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

TcxGridAccessible::TcxGridAccessible(QTableView *AView)
    : QAccessibleWidget(AView, QAccessible::Table)
{
    // Kept so ColumnsChanged can tell a real change from a signal that left the columns as they
    // were.
    FShown = Shown();
    // The header tells of a section hidden before it is marked hidden: the columns are looked
    // at once it is done.
    const auto columns = [this] { ColumnsChanged(); };
    const QHeaderView *header = AView->horizontalHeader();
    // FWatch is the context object, so these connections end when this object is destroyed.
    QObject::connect(header, &QHeaderView::sectionMoved, &FWatch, columns, Qt::QueuedConnection);
    QObject::connect(header, &QHeaderView::sectionResized, &FWatch, columns,
                     Qt::QueuedConnection);
    QObject::connect(header, &QHeaderView::sectionCountChanged, &FWatch, columns,
                     Qt::QueuedConnection);
    // The table view announces its focused and selected cells numbered among every model
    // column; each is announced again as numbered here, and that is what a reader keeps.
    const QItemSelectionModel *selection = AView->selectionModel();
    if (!selection)
        return;
    QObject::connect(selection, &QItemSelectionModel::currentChanged, &FWatch,
                     [this](const QModelIndex &ACurrent) {
                         Announce(QAccessible::Focus, QModelIndexList{ACurrent});
                     });
    QObject::connect(selection, &QItemSelectionModel::selectionChanged, &FWatch,
                     [this](const QItemSelection &ASelected, const QItemSelection &ADeselected) {
                         Announce(QAccessible::SelectionAdd, ASelected.indexes());
                         Announce(QAccessible::SelectionRemove, ADeselected.indexes());
                     });
}

TcxGridAccessible::~TcxGridAccessible()
{
    // Unregisters every cached cell, which deletes it; the cells point back at this table.
    DropCells();
}

QTableView *TcxGridAccessible::View() const
{
    return qobject_cast<QTableView *>(object());
}

QList<int> TcxGridAccessible::Shown() const
{
    QList<int> shown;
    const QTableView *view = View();
    if (!view || !view->model())
        return shown;
    const QHeaderView *header = view->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        // Walks visual positions, so the list is in screen order and holds model columns.
        const int column = header->logicalIndex(visual);
        if (!header->isSectionHidden(column))
            shown.append(column);
    }
    return shown;
}

QAccessibleInterface *TcxGridAccessible::Cell(int ARow, int AColumn) const
{
    const std::pair key(ARow, AColumn);
    // An absent key reads as 0, taken as no cell yet.
    if (const QAccessible::Id id = FCells.value(key))
        return QAccessible::accessibleInterface(id);
    auto *cell = new TCell(this, ARow, AColumn);
    // Registering hands the cell to QAccessible; DropCells or the destructor deletes it through
    // its id.
    FCells.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

void *TcxGridAccessible::interface_cast(QAccessible::InterfaceType AType)
{
    if (AType == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(AType);
}

int TcxGridAccessible::rowCount() const
{
    const QTableView *view = View();
    return view && view->model() ? view->model()->rowCount(view->rootIndex()) : 0;
}

int TcxGridAccessible::childCount() const
{
    // One header row plus each model row, times the shown columns: 4 rows and 3 shown columns give
    // 15 children.
    return (rowCount() + 1) * int(Shown().size());
}

QAccessibleInterface *TcxGridAccessible::child(int AIndex) const
{
    const QList<int> shown = Shown();
    if (AIndex < 0 || AIndex >= (rowCount() + 1) * shown.size())
        return nullptr;
    // Index 8 with 3 shown columns: 8 / 3 - 1 gives row 1, and position 8 % 3 = 2 maps to that
    // shown column's model column.
    return Cell(AIndex / int(shown.size()) - 1, shown.at(AIndex % shown.size()));
}

int TcxGridAccessible::indexOfChild(const QAccessibleInterface *AChild) const
{
    const auto *cell = dynamic_cast<const TCell *>(AChild);
    if (!cell || cell->Table() != this || !cell->isValid())
        return -1;
    const QList<int> shown = Shown();
    // The inverse of child: row 1 at position 2 of 3 shown columns gives (1 + 1) * 3 + 2 = 8.
    return (cell->Row() + 1) * int(shown.size()) + int(shown.indexOf(cell->Column()));
}

QAccessibleInterface *TcxGridAccessible::childAt(int AX, int AY) const
{
    const QTableView *view = View();
    if (!view)
        return nullptr;
    const QPoint inCells = view->viewport()->mapFromGlobal(QPoint(AX, AY));
    const QModelIndex index = view->indexAt(inCells);
    // A point inside the viewport never falls through to the header, even when it is on no cell.
    if (view->viewport()->rect().contains(inCells))
        return index.isValid() ? Cell(index.row(), index.column()) : nullptr;
    const QHeaderView *header = view->horizontalHeader();
    const QPoint inHeader = header->viewport()->mapFromGlobal(QPoint(AX, AY));
    const int column = header->logicalIndexAt(inHeader);
    // A hidden header answers no hit test.
    if (header->isVisible() && header->viewport()->rect().contains(inHeader) && column >= 0)
        return Cell(-1, column);
    return nullptr;
}

QAccessibleInterface *TcxGridAccessible::focusChild() const
{
    const QTableView *view = View();
    const QModelIndex current = view ? view->currentIndex() : QModelIndex();
    // A current cell in a hidden column gives no focus child.
    return current.isValid() && Shown().contains(current.column())
        ? Cell(current.row(), current.column())
        : nullptr;
}

QAccessibleInterface *TcxGridAccessible::cellAt(int ARow, int AColumn) const
{
    const QList<int> shown = Shown();
    // AColumn is a position among the shown columns, and the header row is not reachable here.
    if (ARow < 0 || ARow >= rowCount() || AColumn < 0 || AColumn >= shown.size())
        return nullptr;
    return Cell(ARow, shown.at(AColumn));
}

QList<QAccessibleInterface *> TcxGridAccessible::selectedCells() const
{
    QList<QAccessibleInterface *> cells;
    const QTableView *view = View();
    if (!view || !view->selectionModel())
        return cells;
    const QList<int> shown = Shown();
    const QModelIndexList indexes = view->selectionModel()->selectedIndexes();
    for (const QModelIndex &index : indexes) {
        // Selected indexes in hidden columns are left out.
        if (shown.contains(index.column()))
            cells.append(Cell(index.row(), index.column()));
    }
    return cells;
}

QString TcxGridAccessible::columnDescription(int AColumn) const
{
    const QList<int> shown = Shown();
    if (AColumn < 0 || AColumn >= shown.size())
        return {};
    return View()->model()->headerData(shown.at(AColumn), Qt::Horizontal).toString();
}

QList<int> TcxGridAccessible::selectedColumns() const
{
    QList<int> columns;
    for (int column = 0; column < columnCount(); ++column) {
        if (isColumnSelected(column))
            columns.append(column);
    }
    return columns;
}

QList<int> TcxGridAccessible::selectedRows() const
{
    QList<int> rows;
    const QTableView *view = View();
    if (!view || !view->selectionModel() || Shown().isEmpty())
        return rows;
    // Qt's selectedRows lists only rows whose every column is selected.
    const QModelIndexList selected = view->selectionModel()->selectedRows();
    for (const QModelIndex &index : selected)
        rows.append(index.row());
    return rows;
}

bool TcxGridAccessible::isColumnSelected(int AColumn) const
{
    const QTableView *view = View();
    const QList<int> shown = Shown();
    return view && view->selectionModel() && AColumn >= 0 && AColumn < shown.size()
        && view->selectionModel()->isColumnSelected(shown.at(AColumn), view->rootIndex());
}

bool TcxGridAccessible::isRowSelected(int ARow) const
{
    const QTableView *view = View();
    // ARow is a model row; the shown-column check makes a table with nothing shown report no
    // selected rows.
    return view && view->selectionModel() && !Shown().isEmpty()
        && view->selectionModel()->isRowSelected(ARow, view->rootIndex());
}

bool TcxGridAccessible::selectRow(int ARow)
{
    QTableView *view = View();
    const QList<int> shown = Shown();
    if (!view || ARow < 0 || ARow >= rowCount() || shown.isEmpty())
        return false;
    const QModelIndex current = view->currentIndex();
    // Keeps the focused column when it is shown, otherwise moves to the first shown one.
    const int column = current.isValid() && shown.contains(current.column()) ? current.column()
                                                                             : shown.first();
    view->setCurrentIndex(view->model()->index(ARow, column, view->rootIndex()));
    // Success is read back from the view, which may not move to the new index.
    return view->currentIndex().row() == ARow;
}

void TcxGridAccessible::modelChange(QAccessibleTableModelChangeEvent *AEvent)
{
    // Cells know their place by row: rows coming, going or moving make them others.
    if (AEvent->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
        DropCells();
}

void TcxGridAccessible::ColumnsChanged()
{
    const QList<int> shown = Shown();
    // Header signals fire for resizes too; only a change in which columns show, or in their order,
    // goes on to reset.
    if (shown == FShown)
        return;
    FShown = shown;
    DropCells();
    // A model reset is sent, since the child number of every cell may have moved.
    QAccessibleTableModelChangeEvent event(View(), QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&event);
}

void TcxGridAccessible::Announce(QAccessible::Event AType, const QModelIndexList &AIndexes) const
{
    const QList<int> shown = Shown();
    for (const QModelIndex &index : AIndexes) {
        // Only the first index in a shown column is announced; the rest of the list goes
        // unannounced.
        if (index.isValid() && shown.contains(index.column())) {
            QAccessibleEvent event(View(), AType);
            // The child number is this table's, counted over shown columns, not the view's model
            // column.
            event.setChild(indexOfChild(Cell(index.row(), index.column())));
            QAccessible::updateAccessibility(&event);
            return;
        }
    }
}

void TcxGridAccessible::DropCells()
{
    for (const QAccessible::Id id : std::as_const(FCells))
        QAccessible::deleteAccessibleInterface(id);
    // Cleared so later lookups create and register fresh cells.
    FCells.clear();
}
