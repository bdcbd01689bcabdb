/*
 * Draws a horizontal grid header whose sections carry a filter button, and opens the column's
 * filter popup from that button. Painting and mouse handling find the button in the same place
 * through FilterButtonIn. FHotSection is set by mouse moves and cleared on leave or when the popup
 * goes; together with the model's IsFiltered, it decides whether a button is drawn. The popup is
 * held in a guarded pointer, so a closed popup reads as null.
 */
#include "platform/grid/cxGridHeader.h"

#include "platform/grid/cxGridFilterPopup.h"
#include "platform/grid/cxGridSortFilter.h"

#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

TcxGridHeader::TcxGridHeader(QWidget *AParent)
    : QHeaderView(Qt::Horizontal, AParent)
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

QSize TcxGridHeader::sizeHint() const
{
    for (int visual = 0; visual < count(); ++visual) {
        const int logical = logicalIndex(visual);
        if (isSectionHidden(logical))
            continue;
        // Measured again only when something the measure depends on has changed.
        const auto data = [&](int ARole) {
            return model()->headerData(logical, orientation(), ARole);
        };
        TSizeHintKey key{logical,
                         {data(Qt::DisplayRole), data(Qt::FontRole), data(Qt::DecorationRole),
                          data(Qt::SizeHintRole)},
                         font(),
                         style(),
                         isSortIndicatorShown()};
        // Each new key is measured once, and an unchanged key returns the stored size without
        // asking the style again.
        if (!(key == FSizeHintKey)) {
            FSizeHint = sectionSizeFromContents(logical);
            FSizeHintKey = std::move(key);
        }
        return FSizeHint;
    }
    // When every section is hidden, or there are none, Qt's own measure stands.
    return QHeaderView::sizeHint();
}

TcxGridSortFilterModel *TcxGridHeader::SortFilter() const
{
    return qobject_cast<TcxGridSortFilterModel *>(model());
}

QRect TcxGridHeader::FilterButtonIn(const QRect &ASectionRect, int ALogicalIndex) const
{
    // The button is a square of at most 16 pixels, 2 pixels in from the right edge and vertically
    // centred. For a section at x 100 to 199 and 24 high, the side is 16 and the button spans x
    // 181 to 196, y 4 to 19.
    const int side = qMin(16, ASectionRect.height() - 4);
    QRect button(ASectionRect.right() - side - 2, ASectionRect.center().y() - side / 2 + 1, side,
                 side);
    // The sort mark stays visible: the button stands left of it.
    if (isSortIndicatorShown() && sortIndicatorSection() == ALogicalIndex) {
        QStyleOptionHeader option;
        initStyleOption(&option);
        initStyleOptionForIndex(&option, ALogicalIndex);
        option.rect = ASectionRect;
        const QRect arrow = style()->subElementRect(QStyle::SE_HeaderArrow, &option, this);
        if (arrow.isValid() && arrow.intersects(button))
            button.moveRight(arrow.left() - 2);
    }
    return button;
}

QRect TcxGridHeader::FilterButtonRect(int ALogicalIndex) const
{
    if (ALogicalIndex < 0 || ALogicalIndex >= count() || isSectionHidden(ALogicalIndex))
        return {};
    const QRect section(sectionViewportPosition(ALogicalIndex), 0, sectionSize(ALogicalIndex),
                        viewport()->height());
    return FilterButtonIn(section, ALogicalIndex);
}

void TcxGridHeader::paintSection(QPainter *APainter, const QRect &ARect, int ALogicalIndex) const
{
    // Drawing a caption, the style puts back the painter's clip region as it found it; with no
    // clip set before, that is an empty region, which would clip the button away.
    APainter->save();
    QHeaderView::paintSection(APainter, ARect, ALogicalIndex);
    APainter->restore();
    const TcxGridSortFilterModel *sortFilter = SortFilter();
    const bool filtered = sortFilter && sortFilter->IsFiltered(ALogicalIndex);
    // The button shows only on the hovered section or on a filtered column.
    if (!filtered && ALogicalIndex != FHotSection)
        return;
    const QRect button = FilterButtonIn(ARect, ALogicalIndex);
    APainter->save();
    APainter->setRenderHint(QPainter::Antialiasing);
    APainter->setPen(palette().color(QPalette::Mid));
    APainter->setBrush(palette().color(QPalette::Button));
    // Insetting by half a pixel puts the one-pixel antialiased pen on pixel centres, so the box
    // edges stay sharp.
    APainter->drawRect(QRectF(button).adjusted(0.5, 0.5, -0.5, -0.5));
    // A downward triangle; a filtered column's is filled in the highlight colour.
    const QPointF c = QRectF(button).center();
    const qreal half = button.width() / 4.0;
    const QPointF arrow[] = {{c.x() - half, c.y() - half / 2}, {c.x() + half, c.y() - half / 2},
                             {c.x(), c.y() + half / 2 + 1}};
    APainter->setPen(Qt::NoPen);
    APainter->setBrush(filtered ? palette().color(QPalette::Highlight)
                               : palette().color(QPalette::ButtonText));
    APainter->drawPolygon(arrow, 3);
    APainter->restore();
}

void TcxGridHeader::mousePressEvent(QMouseEvent *AEvent)
{
    if (AEvent->button() == Qt::LeftButton) {
        const int section = logicalIndexAt(AEvent->position().toPoint());
        // The button is tested before Qt's handling, so a press on it opens the list and neither
        // sorts nor starts a section drag.
        if (section >= 0 && FilterButtonRect(section).contains(AEvent->position().toPoint())) {
            AEvent->accept();
            ShowFilterPopup(section);
            return;
        }
        // Ctrl+click: no sort, the rows in the table's order again.
        if (section >= 0 && AEvent->modifiers() == Qt::ControlModifier) {
            AEvent->accept();
            emit sectionPressed(section);
            // A sort indicator at section -1 is what a sorting view passes on to the model, whose
            // sort reads a column out of range as the source order.
            setSortIndicator(-1, Qt::AscendingOrder);
            return;
        }
    }
    QHeaderView::mousePressEvent(AEvent);
}

void TcxGridHeader::mouseMoveEvent(QMouseEvent *AEvent)
{
    const int section = logicalIndexAt(AEvent->position().toPoint());
    // Only a change of hovered section repaints. The whole viewport is updated because both the
    // old section and the new one must redraw.
    if (section != FHotSection) {
        FHotSection = section;
        viewport()->update();
    }
    QHeaderView::mouseMoveEvent(AEvent);
}

void TcxGridHeader::leaveEvent(QEvent *AEvent)
{
    FHotSection = -1;
    viewport()->update();
    QHeaderView::leaveEvent(AEvent);
}

TcxGridHeader::~TcxGridHeader()
{
    // An open filter list goes while the header is still whole: its going redraws the header.
    delete FPopup;
}

void TcxGridHeader::ShowFilterPopup(int ALogicalIndex)
{
    TcxGridSortFilterModel *sortFilter = SortFilter();
    if (!sortFilter)
        return;
    // At most one list is open at a time. Deleting through the guarded pointer does nothing when
    // the last list has already gone.
    delete FPopup;
    FPopup = new TcxGridFilterPopup(sortFilter, ALogicalIndex, this);
    // The list took the mouse while it was open: the button is drawn as hovered again only when
    // the mouse moves over it.
    connect(FPopup, &QObject::destroyed, this, [this] {
        FHotSection = -1;
        viewport()->update();
    });
    const QRect section(sectionViewportPosition(ALogicalIndex), 0, sectionSize(ALogicalIndex),
                        height());
    const QPoint below = viewport()->mapToGlobal(section.bottomLeft() + QPoint(0, 1));
    // The list is at least 180 pixels wide even under a narrow section and as high as
    // PreferredHeight. It is placed one pixel below the section's bottom-left corner, in screen
    // coordinates.
    FPopup->resize(qMax(section.width(), 180), FPopup->PreferredHeight());
    FPopup->move(below);
    FPopup->show();
    // Focus goes to the list so that the arrow keys, and Enter (which raises activated), work at
    // once.
    FPopup->List()->setFocus(Qt::PopupFocusReason);
}
