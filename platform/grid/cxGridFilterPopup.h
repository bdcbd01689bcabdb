#pragma once

#include <QFrame>

class QListView;
class QStringListModel;
class TcxGridSortFilterModel;

// The list a header's filter button opens: "(All)", "(Blanks)", "(NonBlanks)" and the column's
// distinct values. Choosing an entry filters the column by it and closes the list.
class TcxGridFilterPopup : public QFrame
{
    Q_OBJECT

public:
    TcxGridFilterPopup(TcxGridSortFilterModel *AModel, int AColumn, QWidget *AParent);

    QListView *List() const { return FList; }
    // The height that shows the entries, at most a dozen of them.
    int PreferredHeight() const;
    // Filters the column by the entry in that row of the list and closes the list.
    void Choose(int ARow);

    static QString AllText() { return QStringLiteral("(All)"); }
    static QString BlanksText() { return QStringLiteral("(Blanks)"); }
    static QString NonBlanksText() { return QStringLiteral("(NonBlanks)"); }

private:
    TcxGridSortFilterModel *FModel;
    int FColumn;
    QListView *FList;
    QStringListModel *FEntries;
    bool FChosen = false;
};
