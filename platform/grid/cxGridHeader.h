#pragma once

#include <QFrame>
#include <QHeaderView>
#include <QPointer>

class QListView;
class QStringListModel;
class TcxGridSortFilterModel;

// The list a header's filter button opens: "(All)", "(Blanks)", "(NonBlanks)" and the column's
// distinct values. Choosing an entry filters the column by it and closes the list.
class TcxGridFilterPopup : public QFrame
{
    Q_OBJECT

public:
    TcxGridFilterPopup(TcxGridSortFilterModel *model, int column, QWidget *parent);

    QListView *List() const { return m_list; }
    // The height that shows the entries, at most a dozen of them.
    int PreferredHeight() const;
    // Filters the column by the entry in that row of the list and closes the list.
    void Choose(int row);

    static QString AllText() { return QStringLiteral("(All)"); }
    static QString BlanksText() { return QStringLiteral("(Blanks)"); }
    static QString NonBlanksText() { return QStringLiteral("(NonBlanks)"); }

private:
    TcxGridSortFilterModel *m_model;
    int m_column;
    QListView *m_list;
    QStringListModel *m_entries;
    bool m_chosen = false;
};

// The column header of a grid view: captions, the sort mark, and a filter button at the right
// end of a section, shown while the mouse is over the section or while its column is filtered.
// A click on a section sorts by its column (Ctrl+click: no sort); a click on its filter button
// opens the filter list.
class TcxGridHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit TcxGridHeader(QWidget *parent = nullptr);

    // The filter button of a section, in the header's viewport coordinates.
    QRect FilterButtonRect(int logicalIndex) const;
    // The filter list, while it is open.
    TcxGridFilterPopup *FilterPopup() const { return m_popup; }
    // Opens the filter list of a column below its section.
    void ShowFilterPopup(int logicalIndex);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    TcxGridSortFilterModel *SortFilter() const;
    QRect FilterButtonIn(const QRect &sectionRect) const;

    int m_hotSection = -1;
    QPointer<TcxGridFilterPopup> m_popup;
};
