#include "platform/grid/cxGridDBTableView.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/grid/cxGridDataController.h"
#include "platform/grid/cxGridEditors.h"
#include "platform/grid/cxGridHeader.h"
#include "platform/grid/cxGridSortFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>

// Columns.

TcxGridDBColumn::TcxGridDBColumn(QObject *parent)
    : QObject(parent)
{
}

TcxGridDBTableView *TcxGridDBColumn::GridView() const
{
    return qobject_cast<TcxGridDBTableView *>(parent());
}

int TcxGridDBColumn::Index() const
{
    const TcxGridDBTableView *view = GridView();
    return view ? int(view->Columns().indexOf(const_cast<TcxGridDBColumn *>(this))) : -1;
}

void TcxGridDBColumn::setFieldName(const QString &name)
{
    m_fieldName = name;
    Changed();
}

void TcxGridDBColumn::setCaption(const QString &caption)
{
    m_caption = caption;
    Changed();
}

void TcxGridDBColumn::setWidth(int width)
{
    m_width = qMax(0, width);
    Changed();
}

void TcxGridDBColumn::setVisible(bool visible)
{
    m_visible = visible;
    Changed();
}

void TcxGridDBColumn::Changed()
{
    TcxGridDBTableView *view = GridView();
    if (view && view->m_loaded)
        view->RefreshColumns();
}

// The view.

TcxGridDBTableView::TcxGridDBTableView(QWidget *parent)
    : QTableView(parent)
    , m_controller(new TcxGridDataController(this))
    , m_sortFilter(new TcxGridSortFilterModel(m_controller, this))
    , m_header(new TcxGridHeader(this))
    , m_delegate(new TcxGridCellDelegate(m_controller, this))
{
    setHorizontalHeader(m_header);
    setItemDelegate(m_delegate);
    setModel(m_sortFilter);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A click opens the editor at once (see mouseReleaseEvent), so no delayed click trigger.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    // Tab moves on to the next control of the window, not to the next cell.
    setTabKeyNavigation(false);
    // No sort until a header is clicked: rows stand in the table's order.
    setSortingEnabled(true);

    connect(m_controller, &TcxGridDataController::currentRowChanged, this,
            &TcxGridDBTableView::SyncFocusedRow);
    connect(m_controller, &TcxGridDataController::updateRecord, this,
            &TcxGridDBTableView::CommitOpenEditor);
    // A reset rebuilds the header's sections; keep what the user did to them.
    connect(m_controller, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        if (m_header->count() == m_controller->columnCount() && m_header->count() > 0)
            m_savedHeader = m_header->saveState();
    });
    connect(m_controller, &QAbstractItemModel::modelReset, this, [this] {
        QList<TField *> fields;
        for (int column = 0; column < m_controller->columnCount(); ++column)
            fields.append(m_controller->ColumnField(column));
        if (fields != m_layoutFields || m_savedHeader.isEmpty()
            || !m_header->restoreState(m_savedHeader)) {
            ApplyColumnLayout();
        }
    });
    connect(qApp, &QApplication::focusChanged, this, &TcxGridDBTableView::FocusChanged);
}

TcxGridDBTableView::~TcxGridDBTableView()
{
    disconnect(qApp, nullptr, this, nullptr);
}

TDataSource *TcxGridDBTableView::DataSource() const
{
    return m_controller->DataSource();
}

void TcxGridDBTableView::setDataSource(TDataSource *link)
{
    m_controller->setDataSource(link);
    if (link)
        m_dataSourceName = link->objectName();
}

QString TcxGridDBTableView::DataSourceName() const
{
    return DataSource() ? DataSource()->objectName() : m_dataSourceName;
}

void TcxGridDBTableView::setDataSourceName(const QString &name)
{
    m_dataSourceName = name;
    if (TDataSource *link = ResolveDataSource())
        setDataSource(link);
}

TDataSource *TcxGridDBTableView::ResolveDataSource() const
{
    if (m_dataSourceName.isEmpty())
        return nullptr;
    // Look from the top of the object tree: the window that owns both.
    QObject *root = const_cast<TcxGridDBTableView *>(this);
    while (root->parent())
        root = root->parent();
    return root->findChild<TDataSource *>(m_dataSourceName);
}

QList<TcxGridDBColumn *> TcxGridDBTableView::Columns() const
{
    return findChildren<TcxGridDBColumn *>(Qt::FindDirectChildrenOnly);
}

TcxGridDBColumn *TcxGridDBTableView::ColumnByFieldName(const QString &name) const
{
    const QList<TcxGridDBColumn *> columns = Columns();
    for (TcxGridDBColumn *column : columns) {
        if (column->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return column;
    }
    return nullptr;
}

int TcxGridDBTableView::DefaultColumnWidth(const TcxGridDBColumn *column) const
{
    const TField *field = m_controller->ColumnField(column->Index());
    const int digits = field ? field->DisplayWidth() : 10;
    return qMax(20, fontMetrics().horizontalAdvance(QLatin1Char('0')) * digits + 4);
}

void TcxGridDBTableView::Loaded()
{
    if (!DataSource())
        setDataSource(ResolveDataSource());
    RefreshColumns();
}

void TcxGridDBTableView::RefreshColumns()
{
    m_loaded = true;
    const QList<TcxGridDBColumn *> columns = Columns();
    QStringList names;
    QStringList captions;
    for (const TcxGridDBColumn *column : columns) {
        names.append(column->FieldName());
        captions.append(column->Caption());
    }
    m_controller->setColumnFieldNames(names);
    m_controller->setColumnCaptions(captions);
    ApplyColumnLayout();
}

void TcxGridDBTableView::ApplyColumnLayout()
{
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    const QList<TcxGridDBColumn *> columns = Columns();
    m_layoutFields.clear();
    for (int i = 0; i < columns.size() && i < m_header->count(); ++i) {
        const TcxGridDBColumn *column = columns.at(i);
        m_layoutFields.append(m_controller->ColumnField(i));
        m_header->resizeSection(i, column->Width() > 0 ? column->Width()
                                                        : DefaultColumnWidth(column));
        setColumnHidden(i, !column->Visible());
    }
}

void TcxGridDBTableView::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange && m_loaded)
        ApplyColumnLayout();
}

void TcxGridDBTableView::SyncFocusedRow()
{
    if (m_syncing)
        return;
    const int row = m_controller->CurrentRow();
    if (row < 0 || m_controller->columnCount() == 0)
        return;
    int column = currentIndex().isValid() ? currentIndex().column() : -1;
    for (int visual = 0; column < 0 && visual < m_header->count(); ++visual) {
        if (!m_header->isSectionHidden(m_header->logicalIndex(visual)))
            column = m_header->logicalIndex(visual);
    }
    const QModelIndex focused = m_sortFilter->mapFromSource(m_controller->index(row, column));
    if (!focused.isValid() || (currentIndex().isValid() && focused.row() == currentIndex().row()))
        return;
    QScopedValueRollback guard(m_syncing, true);
    selectionModel()->setCurrentIndex(focused, QItemSelectionModel::ClearAndSelect
                                                   | QItemSelectionModel::Rows);
}

void TcxGridDBTableView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    TClientDataSet *table = m_controller->DataSet();
    if (m_syncing || !current.isValid() || !table)
        return;
    const int row = m_sortFilter->mapToSource(current).row();
    if (row < 0 || row == table->CurrentRow())
        return;
    {
        // Leaving a row posts its change (or drops an insert nothing was typed into).
        QScopedValueRollback guard(m_syncing, true);
        try {
            table->MoveTo(row);
        } catch (const std::exception &error) {
            ShowGridError(error);
        }
    }
    SyncFocusedRow();
}

bool TcxGridDBTableView::OwnsWidget(const QWidget *widget) const
{
    return widget && (widget == this || isAncestorOf(widget));
}

void TcxGridDBTableView::FocusChanged(QWidget *old, QWidget *now)
{
    // The focus going to another control of the window leaves the row too: post its change.
    // Dialogs and popups (the error box, the delete question, a filter list) do not.
    if (!OwnsWidget(old) || !now || OwnsWidget(now) || now->window() != window())
        return;
    TClientDataSet *table = m_controller->DataSet();
    if (!table || !table->IsEditing() || !table->Modified())
        return;
    try {
        table->Post();
    } catch (const std::exception &error) {
        ShowGridError(error);
    }
}

void TcxGridDBTableView::CommitOpenEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (TcxGridTextEdit *editor = m_delegate->OpenEditor())
        commitData(editor);
}

void TcxGridDBTableView::ConfirmDelete()
{
    TClientDataSet *table = m_controller->DataSet();
    if (!table || table->IsEmpty())
        return;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), DeleteQuestion(),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Ok);
    if (box.exec() != QMessageBox::Ok)
        return;
    try {
        table->Delete();
    } catch (const std::exception &error) {
        ShowGridError(error);
    }
}

void TcxGridDBTableView::keyPressEvent(QKeyEvent *event)
{
    TClientDataSet *table = m_controller->DataSet();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (table && state() != QAbstractItemView::EditingState) {
        if (event->key() == Qt::Key_Insert && modifiers == Qt::NoModifier) {
            event->accept();
            try {
                table->Insert();
            } catch (const std::exception &error) {
                ShowGridError(error);
            }
            return;
        }
        if (event->key() == Qt::Key_Delete
            && (modifiers == Qt::NoModifier || modifiers == Qt::ControlModifier)) {
            event->accept();
            ConfirmDelete();
            return;
        }
        if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier
            && table->IsEditing()) {
            event->accept();
            table->Cancel();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void TcxGridDBTableView::mouseReleaseEvent(QMouseEvent *event)
{
    QTableView::mouseReleaseEvent(event);
    // A click on a cell opens its editor at once, with the caret where the click was.
    if (event->button() != Qt::LeftButton || state() == QAbstractItemView::EditingState)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || index != currentIndex() || !(index.flags() & Qt::ItemIsEditable))
        return;
    if (!edit(index, QAbstractItemView::AllEditTriggers, nullptr))
        return;
    if (TcxGridTextEdit *editor = m_delegate->OpenEditor()) {
        editor->deselect();
        editor->setCursorPosition(
            editor->cursorPositionAt(editor->mapFrom(viewport(), event->position().toPoint())));
    }
}

void TcxGridDBTableView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    if (model()->rowCount() > 0)
        return;
    QPainter painter(viewport());
    const QRect band(0, 0, viewport()->width(), verticalHeader()->defaultSectionSize());
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(band, Qt::AlignCenter, NoDataText());
}
