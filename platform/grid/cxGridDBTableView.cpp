#include "platform/grid/cxGridDBTableView.h"

#include "platform/application/Application.h"

#include "platform/dataset/DataSource.h"
#include "platform/dataset/DatabaseError.h"
#include "platform/dataset/Field.h"
#include "platform/grid/cxGridAccessible.h"
#include "platform/grid/cxGridCellDelegate.h"
#include "platform/grid/cxGridTextEdit.h"
#include "platform/grid/cxGridHeader.h"
#include "platform/grid/cxGridRowHeader.h"
#include "platform/grid/cxGridSortFilter.h"
#include "platform/grid/cxLinkedSelection.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

TcxGridDBTableView::TcxGridDBTableView(QWidget *AParent)
    : QTableView(AParent)
    , FSortFilter(new TcxGridSortFilterModel(this))
    , FHeader(new TcxGridHeader(this))
    , FDelegate(new TcxGridCellDelegate(FSortFilter, this))
    , FSelection(new TcxLinkedSelectionModel(FSortFilter, this))
{
    TcxGridAccessible::Install();
    setHorizontalHeader(FHeader);
    setVerticalHeader(new TcxGridRowHeader(this));
    setItemDelegate(FDelegate);
    setModel(FSortFilter);
    QItemSelectionModel *plain = selectionModel();
    setSelectionModel(FSelection);
    delete plain;
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A click opens the editor at once (see mouseReleaseEvent), so no delayed click trigger.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Without the keyboard focus the selection is drawn in the palette's inactive highlight;
    // where the style does not tell the two apart, that is a pale form of the active one.
    QPalette colours = palette();
    const QColor active = colours.color(QPalette::Active, QPalette::Highlight);
    if (colours.color(QPalette::Inactive, QPalette::Highlight) == active) {
        const QColor base = colours.color(QPalette::Active, QPalette::Base);
        const auto mix = [](int AHighlight, int ABase) { return (AHighlight * 2 + ABase * 3) / 5; };
        colours.setColor(QPalette::Inactive, QPalette::Highlight,
                         QColor(mix(active.red(), base.red()), mix(active.green(), base.green()),
                                mix(active.blue(), base.blue())));
        colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         colours.color(QPalette::Active, QPalette::Text));
        setPalette(colours);
    }
    setWordWrap(false);
    // Tab moves on to the next control of the window, not to the next cell.
    setTabKeyNavigation(false);
    // A click on a header leaves the row being edited, as a click elsewhere does: its change is
    // written (an untouched insert dropped) before the rows are sorted.
    connect(FHeader, &QHeaderView::sectionPressed, this, [this] {
        if (FDataSet && FDataSet->IsEditing())
            TApplication::Guard([this] { FDataSet->CheckBrowseMode(); }, this);
    });
    // No sort until a header is clicked: rows stand in the table's order.
    setSortingEnabled(true);
    // A table attached anew gives the header new sections: lay them out as the columns say.
    connect(FHeader, &QHeaderView::sectionCountChanged, this, [this] {
        if (FLoaded)
            RefreshColumns();
    });
    connect(qApp, &QApplication::focusChanged, this, &TcxGridDBTableView::FocusChanged);
    // Sorting, or placing a changed row anew, can move the focused row anywhere: it is kept in
    // sight, so that keys never act on a row the user cannot see. Only rows scroll; the columns
    // under the mouse stay where they are.
    connect(FSortFilter, &QAbstractItemModel::layoutChanged, this,
            &TcxGridDBTableView::KeepFocusedRowInSight);
    connect(FSortFilter, &QAbstractItemModel::rowsMoved, this,
            &TcxGridDBTableView::KeepFocusedRowInSight);
    // Rows coming back into view around the focused one push it out of sight: it is brought
    // back into sight, so that Delete never acts on a row the user cannot see.
    connect(FSortFilter, &TcxGridSortFilterModel::filterApplied, this, [this] {
        // The scroll range still fits the rows shown before: it is brought up to date first.
        updateGeometries();
        KeepFocusedRowInSight();
    });
}

TcxGridDBTableView::~TcxGridDBTableView()
{
    disconnect(qApp, nullptr, this, nullptr);
}

void TcxGridDBTableView::setDataSource(TDataSource *ADataSource)
{
    if (FDataSource == ADataSource)
        return;
    if (FDataSource)
        disconnect(FDataSource, nullptr, this, nullptr);
    FDataSource = ADataSource;
    if (ADataSource) {
        FDataSourceName = ADataSource->objectName();
        connect(ADataSource, &TDataSource::linkChanged, this, &TcxGridDBTableView::Relink);
        connect(ADataSource, &QObject::destroyed, this, &TcxGridDBTableView::Relink);
    }
    Relink();
}

QString TcxGridDBTableView::DataSourceName() const
{
    return FDataSource ? FDataSource->objectName() : FDataSourceName;
}

void TcxGridDBTableView::setDataSourceName(const QString &AName)
{
    FDataSourceName = AName;
    if (FDataSource && FDataSource->objectName() != AName)
        setDataSource(nullptr);
}

void TcxGridDBTableView::Relink()
{
    TClientDataSet *table = FDataSource ? FDataSource->ActiveDataSet() : nullptr;
    // A table going away (FDataSet already cleared) is let go by the sort model itself.
    if (table == FDataSet)
        return;
    if (FDataSet)
        disconnect(FDataSet, nullptr, this, nullptr);
    FDataSet = table;
    FSortFilter->setSourceModel(table);
    if (table) {
        connect(table, &TClientDataSet::updateRecord, this,
                &TcxGridDBTableView::CommitOpenEditor);
        connect(table, &QObject::destroyed, this, &TcxGridDBTableView::Relink);
    }
    if (FLoaded)
        RefreshColumns();
    FSelection->setLinkedModel(table ? table->Cursor() : nullptr);
}

QList<TcxGridDBColumn *> TcxGridDBTableView::Columns() const
{
    return findChildren<TcxGridDBColumn *>(Qt::FindDirectChildrenOnly);
}

int TcxGridDBTableView::DefaultColumnWidth(const TcxGridDBColumn *AColumn) const
{
    const TField *field = AColumn->Field();
    const int digits = field ? field->DisplayWidth() : 10;
    return qMax(20, fontMetrics().horizontalAdvance(QLatin1Char('0')) * digits + 4);
}

bool TcxGridDBTableView::CanEdit() const
{
    return FDataSet && FDataSet->Active()
        && (FDataSet->IsEditing() || (FDataSource && FDataSource->AutoEdit()));
}

void TcxGridDBTableView::Loaded()
{
    FLoaded = true;
    if (!FDataSource && !FDataSourceName.isEmpty())
        setDataSource(FindComponent<TDataSource>(this, FDataSourceName));
    RefreshColumns();
    const TClientDataSet *table = FDataSource ? FDataSource->DataSet() : nullptr;
    const QList<TcxGridDBColumn *> columns = Columns();
    for (const TcxGridDBColumn *column : columns) {
        if (table && !column->Field()) {
            throw EDatabaseError(QStringLiteral("%1: Field '%2' not found in %3")
                                     .arg(column->objectName(), column->FieldName(),
                                          table->objectName()));
        }
    }
}

void TcxGridDBTableView::RefreshColumns()
{
    FLoaded = true;
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The header has a section per field of the table; the columns pick theirs, in their order.
    const int count = FHeader->count();
    QList<bool> shown(count, false);
    QList<std::pair<const TcxGridDBColumn *, int>> placed;
    const QList<TcxGridDBColumn *> columns = Columns();
    for (const TcxGridDBColumn *column : columns) {
        const TField *field = column->Field();
        const int section = field ? field->Index() : -1;
        if (section >= 0 && section < count)
            placed.append({column, section});
    }
    {
        // Each move would have the view lay itself out again; it does so once, below.
        const QSignalBlocker quiet(FHeader);
        for (int visual = 0; visual < placed.size(); ++visual) {
            const int from = FHeader->visualIndex(placed.at(visual).second);
            if (from != visual)
                FHeader->moveSection(from, visual);
        }
    }
    for (const auto &[column, section] : std::as_const(placed)) {
        FHeader->resizeSection(section, column->Width() > 0 ? column->Width()
                                                            : DefaultColumnWidth(column));
        shown[section] = column->Visible();
    }
    for (int section = 0; section < count; ++section)
        FHeader->setSectionHidden(section, !shown.at(section));
    FSelection->setDefaultColumn(qMax(0, FirstShownColumn()));
    updateGeometries();
    viewport()->update();
}

void TcxGridDBTableView::changeEvent(QEvent *AEvent)
{
    QTableView::changeEvent(AEvent);
    if (AEvent->type() == QEvent::FontChange && FLoaded)
        RefreshColumns();
}

void TcxGridDBTableView::KeepFocusedRowInSight()
{
    if (!currentIndex().isValid())
        return;
    const int columns = horizontalScrollBar()->value();
    scrollTo(currentIndex());
    horizontalScrollBar()->setValue(columns);
}

bool TcxGridDBTableView::FocusedRowInView() const
{
    const QModelIndex focused = currentIndex();
    if (!focused.isValid())
        return false;
    const int top = rowViewportPosition(focused.row());
    return top < viewport()->height() && top + rowHeight(focused.row()) > 0;
}

int TcxGridDBTableView::FirstShownColumn() const
{
    for (int visual = 0; visual < FHeader->count(); ++visual) {
        if (!FHeader->isSectionHidden(FHeader->logicalIndex(visual)))
            return FHeader->logicalIndex(visual);
    }
    return -1;
}

bool TcxGridDBTableView::OwnsWidget(const QWidget *AWidget) const
{
    return AWidget && (AWidget == this || isAncestorOf(AWidget));
}

void TcxGridDBTableView::FocusChanged(QWidget *AOld, QWidget *ANow)
{
    // The focus going to another control of the window leaves the row too: post its change,
    // drop an untouched insert. Dialogs and popups (the error box, the delete question, a
    // filter list) do not.
    if (!OwnsWidget(AOld) || !ANow || OwnsWidget(ANow) || ANow->window() != window())
        return;
    // A refused text holds the row; the focus comes back to its editor after the box.
    if (FDelegate->Refused(AOld))
        return;
    if (FDataSet && FDataSet->IsEditing())
        TApplication::Guard([this] { FDataSet->CheckBrowseMode(); }, this);
}

void TcxGridDBTableView::CommitOpenEditor()
{
    if (!IsEditing())
        return;
    // An editor being closed is hidden first, and may hand the focus on (and so ask for its
    // text) before the view has let it go: it wrote its text already.
    TcxGridTextEdit *editor = FDelegate->OpenEditor();
    if (editor && editor->isVisible())
        commitData(editor);
}

void TcxGridDBTableView::ConfirmDelete()
{
    // The focused row is the table's current row; it is deleted only while it is in view: with
    // none shown (a filter hides every row) or the row scrolled away there is nothing to ask.
    const QModelIndex focused = currentIndex();
    if (!FDataSet || FDataSet->IsEmpty() || !FocusedRowInView())
        return;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), DeleteQuestion(),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Ok);
    const int answer = box.exec();
    // The keyboard comes back to the grid, also where no window manager gives the window back
    // its focus after the box.
    activateWindow();
    setFocus(Qt::OtherFocusReason);
    if (answer != QMessageBox::Ok || currentIndex() != focused)
        return;
    // The row that takes the deleted one's place in the view, or the new last row, becomes the
    // table's current row, also where a sort or a filter makes it another than the table's next.
    const int rows = model()->rowCount();
    const int next = focused.row() + 1 < rows ? focused.row() + 1 : focused.row() - 1;
    const int nextRow = next >= 0 ? FSortFilter->mapToSource(model()->index(next, 0)).row() : -1;
    TApplication::Guard([this, nextRow] { FDataSet->Delete(nextRow); }, this);
    KeepFocusedRowInSight();
}

bool TcxGridDBTableView::edit(const QModelIndex &AIndex, EditTrigger ATrigger, QEvent *AEvent)
{
    return CanEdit() && QTableView::edit(AIndex, ATrigger, AEvent);
}

void TcxGridDBTableView::keyPressEvent(QKeyEvent *AEvent)
{
    const Qt::KeyboardModifiers modifiers = AEvent->modifiers() & ~Qt::KeypadModifier;
    if (FDataSet && FDataSet->Active() && !IsEditing()) {
        if (AEvent->key() == Qt::Key_Insert && modifiers == Qt::NoModifier) {
            AEvent->accept();
            TApplication::Guard([this] { FDataSet->Insert(); }, this);
            return;
        }
        if (AEvent->key() == Qt::Key_Delete
            && (modifiers == Qt::NoModifier || modifiers == Qt::ControlModifier)) {
            AEvent->accept();
            ConfirmDelete();
            return;
        }
        if (AEvent->key() == Qt::Key_Escape && modifiers == Qt::NoModifier
            && FDataSet->IsEditing()) {
            AEvent->accept();
            TApplication::Guard([this] { FDataSet->Cancel(); }, this);
            return;
        }
    }
    QTableView::keyPressEvent(AEvent);
}

namespace {

// A mouse event like the given one, at another place in the viewport.
QMouseEvent MovedTo(const QMouseEvent *AEvent, QPoint APosition)
{
    return QMouseEvent(AEvent->type(), APosition, AEvent->scenePosition(),
                       AEvent->globalPosition(), AEvent->button(), AEvent->buttons(),
                       AEvent->modifiers());
}

} // namespace

void TcxGridDBTableView::commitData(QWidget *AEditor)
{
    // Only text that changes the cell can move rows.
    const auto *edit = qobject_cast<const QLineEdit *>(AEditor);
    if (FRowsBeforeCommit.isEmpty() && edit && edit->isModified()) {
        const int last = model()->rowCount() - 1;
        const int bottom = rowAt(viewport()->height() - 1);
        for (int row = qMax(0, rowAt(0)); row <= (bottom < 0 ? last : bottom); ++row)
            FRowsBeforeCommit.append({rowViewportPosition(row), model()->index(row, 0)});
        QMetaObject::invokeMethod(this, [this] { FRowsBeforeCommit.clear(); },
                                  Qt::QueuedConnection);
    }
    QTableView::commitData(AEditor);
}

void TcxGridDBTableView::closeEditor(QWidget *AEditor, QAbstractItemDelegate::EndEditHint AHint)
{
    // A text the table refused keeps its editor open (Tab, Enter, a click or a key that leaves
    // it go nowhere) until it is taken or Escape drops it.
    if (AHint != QAbstractItemDelegate::RevertModelCache && FDelegate->Refused(AEditor))
        return;
    FDelegate->ForgetRefusal();
    // An editor closed by Tab or Shift+Tab (its text already handed in) means what Tab means
    // without one: on to the next or previous control of the window, not to another cell.
    const bool forward = AHint == QAbstractItemDelegate::EditNextItem;
    const bool backward = AHint == QAbstractItemDelegate::EditPreviousItem;
    if (!forward && !backward) {
        QTableView::closeEditor(AEditor, AHint);
        return;
    }
    QTableView::closeEditor(AEditor, QAbstractItemDelegate::NoHint);
    focusNextPrevChild(forward);
}

void TcxGridDBTableView::mousePressEvent(QMouseEvent *AEvent)
{
    const QPoint at = AEvent->position().toPoint();
    FPressed = indexAt(at);
    FPressedRect = visualRect(FPressed);
    // The click closed an editor whose text moved the row under it: the press is for that row,
    // where it is now.
    const int column = columnAt(at.x());
    for (const auto &[top, row] : std::exchange(FRowsBeforeCommit, {})) {
        if (at.y() < top || at.y() >= top + rowHeight(0) || !row.isValid() || column < 0
            || row.row() == FPressed.row()) {
            continue;
        }
        FPressed = model()->index(row.row(), column);
        FPressedRect = QRect(columnViewportPosition(column), top, columnWidth(column),
                             rowHeight(row.row()));
        scrollTo(FPressed);
        QMouseEvent press =
            MovedTo(AEvent, at - FPressedRect.topLeft() + visualRect(FPressed).topLeft());
        QTableView::mousePressEvent(&press);
        return;
    }
    // A press on no cell (below the last row) changes neither the focused row nor the highlight.
    if (!FPressed.isValid()) {
        AEvent->accept();
        return;
    }
    QTableView::mousePressEvent(AEvent);
}

void TcxGridDBTableView::mouseReleaseEvent(QMouseEvent *AEvent)
{
    const QPersistentModelIndex pressed = std::exchange(FPressed, {});
    const QPoint at = AEvent->position().toPoint();
    const QRect now = visualRect(pressed);
    // The press may have moved the pressed row: leaving a row posts it (a sorted view places it
    // anew) or drops an untouched insert, and the editor the click closed wrote its text. The
    // release is taken where it fell on the pressed cell, where that cell is now, so the click
    // still selects that row and changes its check box.
    if (pressed.isValid() && now.topLeft() != FPressedRect.topLeft()
        && FPressedRect.contains(at)) {
        QMouseEvent release = MovedTo(AEvent, at - FPressedRect.topLeft() + now.topLeft());
        QTableView::mouseReleaseEvent(&release);
    } else {
        QTableView::mouseReleaseEvent(AEvent);
    }
    // A click on a cell opens its editor at once, with the caret where the click was; a click
    // with Ctrl only moves the current cell.
    if (AEvent->button() != Qt::LeftButton || (AEvent->modifiers() & Qt::ControlModifier)
        || IsEditing() || !pressed.isValid()
        || pressed != currentIndex() || !(pressed.flags() & Qt::ItemIsEditable)) {
        return;
    }
    const bool stayed = now.contains(at);
    scrollTo(pressed);
    if (!edit(pressed, QAbstractItemView::AllEditTriggers, nullptr))
        return;
    if (TcxGridTextEdit *editor = FDelegate->OpenEditor()) {
        editor->deselect();
        if (stayed)
            editor->setCursorPosition(editor->cursorPositionAt(editor->mapFrom(viewport(), at)));
    }
}

void TcxGridDBTableView::initViewItemOption(QStyleOptionViewItem *AOption) const
{
    QTableView::initViewItemOption(AOption);
    // The selection shows the active highlight only while the grid (or its cell editor) has the
    // keyboard focus, so the clerk sees where typing goes.
    const QWidget *focused = QApplication::focusWidget();
    if (!focused || !OwnsWidget(focused)) {
        AOption->state &= ~QStyle::State_Active;
        AOption->palette.setCurrentColorGroup(QPalette::Inactive);
    }
}

void TcxGridDBTableView::focusInEvent(QFocusEvent *AEvent)
{
    QTableView::focusInEvent(AEvent);
    viewport()->update();
}

void TcxGridDBTableView::focusOutEvent(QFocusEvent *AEvent)
{
    QTableView::focusOutEvent(AEvent);
    viewport()->update();
}

void TcxGridDBTableView::paintEvent(QPaintEvent *AEvent)
{
    QTableView::paintEvent(AEvent);
    if (model()->rowCount() > 0)
        return;
    QPainter painter(viewport());
    const QRect band(0, 0, viewport()->width(), verticalHeader()->defaultSectionSize());
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(band, Qt::AlignCenter, NoDataText());
}
