#pragma once

#include "platform/grid/cxGridFilterPopup.h"

#include <QFont>
#include <QHeaderView>
#include <QPointer>
#include <QVariant>

class TcxGridSortFilterModel;

// The column header of a grid view: captions, the sort mark, and a filter button at the right
// end of a section (left of the sort mark, which stays visible), shown while the mouse is over
// the section or while its column is filtered.
// A click on a section sorts by its column (Ctrl+click: no sort); a click on its filter button
// opens the filter list.
class TcxGridHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit TcxGridHeader(QWidget *AParent = nullptr);
    ~TcxGridHeader() override;

    // The filter button of a section, in the header's viewport coordinates.
    QRect FilterButtonRect(int ALogicalIndex) const;
    // The filter list, while it is open.
    TcxGridFilterPopup *FilterPopup() const { return FPopup; }
    // Opens the filter list of a column below its section.
    void ShowFilterPopup(int ALogicalIndex);
    // The size the first shown caption asks for. Every caption is one line in the header's
    // font, so one tells the header's height (all the view asks of it); Qt measures every
    // caption, also those out of sight, which made the window slower to show. The view asks
    // often, so the measure is kept until the section, its header data, the font, the style or
    // the sort mark's showing changes.
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *APainter, const QRect &ARect, int ALogicalIndex) const override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void leaveEvent(QEvent *AEvent) override;

private:
    TcxGridSortFilterModel *SortFilter() const;
    QRect FilterButtonIn(const QRect &ASectionRect, int ALogicalIndex) const;

    int FHotSection = -1;
    QPointer<TcxGridFilterPopup> FPopup;

    // What the size hint was last measured from, and the measure.
    struct TSizeHintKey
    {
        int Section = -1;
        QVariant Data[4];
        QFont Font;
        const QStyle *Style = nullptr;
        bool SortIndicator = false;
        bool operator==(const TSizeHintKey &) const = default;
    };
    mutable TSizeHintKey FSizeHintKey;
    mutable QSize FSizeHint;
};
