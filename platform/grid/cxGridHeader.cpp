#include "platform/grid/cxGridHeader.h"

#include "platform/grid/cxGridSortFilter.h"

#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QStringListModel>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {

constexpr int kFixedEntries = 3;

} // namespace

TcxGridHeader::TcxGridHeader(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setSortIndicatorShown(true);
    setSortIndicator(-1, Qt::AscendingOrder);
    setHighlightSections(false);
    setStretchLastSection(false);
    setSectionResizeMode(QHeaderView::Interactive);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setMouseTracking(true);
}

TcxGridSortFilterModel *TcxGridHeader::SortFilter() const
{
    return qobject_cast<TcxGridSortFilterModel *>(model());
}

QRect TcxGridHeader::FilterButtonIn(const QRect &sectionRect) const
{
    const int side = qMin(16, sectionRect.height() - 4);
    return QRect(sectionRect.right() - side - 2, sectionRect.center().y() - side / 2 + 1, side,
                 side);
}

QRect TcxGridHeader::FilterButtonRect(int logicalIndex) const
{
    if (logicalIndex < 0 || logicalIndex >= count() || isSectionHidden(logicalIndex))
        return {};
    const QRect section(sectionViewportPosition(logicalIndex), 0, sectionSize(logicalIndex),
                        viewport()->height());
    return FilterButtonIn(section);
}

void TcxGridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
    const TcxGridSortFilterModel *sortFilter = SortFilter();
    const bool filtered = sortFilter && sortFilter->IsFiltered(logicalIndex);
    if (!filtered && logicalIndex != m_hotSection)
        return;
    const QRect button = FilterButtonIn(rect);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(palette().color(QPalette::Mid));
    painter->setBrush(palette().color(QPalette::Button));
    painter->drawRect(QRectF(button).adjusted(0.5, 0.5, -0.5, -0.5));
    // A downward triangle; a filtered column's is filled in the highlight colour.
    const QPointF c = QRectF(button).center();
    const qreal half = button.width() / 4.0;
    const QPointF arrow[] = {{c.x() - half, c.y() - half / 2}, {c.x() + half, c.y() - half / 2},
                             {c.x(), c.y() + half / 2 + 1}};
    painter->setPen(Qt::NoPen);
    painter->setBrush(filtered ? palette().color(QPalette::Highlight)
                               : palette().color(QPalette::ButtonText));
    painter->drawPolygon(arrow, 3);
    painter->restore();
}

void TcxGridHeader::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const int section = logicalIndexAt(event->position().toPoint());
        if (section >= 0 && FilterButtonRect(section).contains(event->position().toPoint())) {
            event->accept();
            ShowFilterPopup(section);
            return;
        }
        // Ctrl+click: no sort, the rows in the table's order again.
        if (section >= 0 && event->modifiers() == Qt::ControlModifier) {
            event->accept();
            setSortIndicator(-1, Qt::AscendingOrder);
            return;
        }
    }
    QHeaderView::mousePressEvent(event);
}

void TcxGridHeader::mouseMoveEvent(QMouseEvent *event)
{
    const int section = logicalIndexAt(event->position().toPoint());
    if (section != m_hotSection) {
        m_hotSection = section;
        viewport()->update();
    }
    QHeaderView::mouseMoveEvent(event);
}

void TcxGridHeader::leaveEvent(QEvent *event)
{
    m_hotSection = -1;
    viewport()->update();
    QHeaderView::leaveEvent(event);
}

void TcxGridHeader::ShowFilterPopup(int logicalIndex)
{
    TcxGridSortFilterModel *sortFilter = SortFilter();
    if (!sortFilter)
        return;
    delete m_popup;
    m_popup = new TcxGridFilterPopup(sortFilter, logicalIndex, this);
    connect(m_popup, &QObject::destroyed, this, [this] { viewport()->update(); });
    const QRect section(sectionViewportPosition(logicalIndex), 0, sectionSize(logicalIndex),
                        height());
    const QPoint below = viewport()->mapToGlobal(section.bottomLeft() + QPoint(0, 1));
    m_popup->resize(qMax(section.width(), 180), m_popup->PreferredHeight());
    m_popup->move(below);
    m_popup->show();
    m_popup->List()->setFocus(Qt::PopupFocusReason);
}

TcxGridFilterPopup::TcxGridFilterPopup(TcxGridSortFilterModel *model, int column, QWidget *parent)
    : QFrame(parent, Qt::Popup)
    , m_model(model)
    , m_column(column)
    , m_list(new QListView(this))
    , m_entries(new QStringListModel(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The list speaks in the grid's font, as the header does.
    setAttribute(Qt::WA_WindowPropagation);
    setFrameShape(QFrame::Box);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_list);
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setFrameShape(QFrame::NoFrame);

    QStringList entries{AllText(), BlanksText(), NonBlanksText()};
    entries += model->ColumnValues(column);
    m_entries->setStringList(entries);
    m_list->setModel(m_entries);

    // The entry that stands for the current filter is the current one in the list.
    const TcxGridColumnFilter current = model->ColumnFilter(column);
    int currentRow = 0;
    if (current.Kind == TcxGridColumnFilter::fkBlanks)
        currentRow = 1;
    else if (current.Kind == TcxGridColumnFilter::fkNonBlanks)
        currentRow = 2;
    else if (current.Kind == TcxGridColumnFilter::fkValue)
        currentRow = qMax(0, int(entries.indexOf(current.Text, kFixedEntries)));
    m_list->setCurrentIndex(m_entries->index(currentRow));

    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) {
        Choose(index.row());
    });
    connect(m_list, &QListView::activated, this, [this](const QModelIndex &index) {
        Choose(index.row());
    });
}

int TcxGridFilterPopup::PreferredHeight() const
{
    // Up to a dozen entries in sight; more scroll.
    const int rows = qMin(12, m_entries->rowCount());
    return rows * qMax(1, m_list->sizeHintForRow(0)) + 2 * m_list->frameWidth() + 4;
}

void TcxGridFilterPopup::Choose(int row)
{
    if (m_chosen)
        return;
    m_chosen = true;
    TcxGridColumnFilter filter;
    if (row == 1) {
        filter.Kind = TcxGridColumnFilter::fkBlanks;
    } else if (row == 2) {
        filter.Kind = TcxGridColumnFilter::fkNonBlanks;
    } else if (row >= kFixedEntries && row < m_entries->rowCount()) {
        filter.Kind = TcxGridColumnFilter::fkValue;
        filter.Text = m_entries->index(row).data().toString();
    }
    close();
    m_model->setColumnFilter(m_column, filter);
}
