/*
 * Ties a grid level to one table view, either by pointer or by object name, and asks the grid to
 * refresh its active view on each change.
 */
#include "platform/grid/cxGridLevel.h"

#include "platform/grid/cxGrid.h"
#include "platform/grid/cxGridDBTableView.h"

TcxGridLevel::TcxGridLevel(QObject *AParent)
    : QObject(AParent)
{
}

TcxGrid *TcxGridLevel::Grid() const
{
    return qobject_cast<TcxGrid *>(parent());
}

void TcxGridLevel::setGridView(TcxGridDBTableView *AView)
{
    FGridView = AView;
    if (AView)
        FGridViewName = AView->objectName();
    if (TcxGrid *grid = Grid())
        grid->UpdateActiveView();
}

QString TcxGridLevel::GridViewName() const
{
    return FGridView ? FGridView->objectName() : FGridViewName;
}

void TcxGridLevel::setGridViewName(const QString &AName)
{
    FGridViewName = AName;
    const TcxGrid *grid = Grid();
    setGridView(grid ? grid->findChild<TcxGridDBTableView *>(AName, Qt::FindDirectChildrenOnly)
                     : nullptr);
}

void TcxGridLevel::Loaded()
{
    // A name set before the grid's views existed is looked up again once loading has finished.
    if (!FGridView && !FGridViewName.isEmpty())
        setGridViewName(FGridViewName);
}
