/*
 * Shows the view of the grid's first level over the whole grid, hides every other direct child
 * view, and routes focus to the shown view.
 */
#include "platform/grid/cxGrid.h"

#include "platform/grid/cxGridDBTableView.h"

TcxGrid::TcxGrid(QWidget *AParent)
    : QWidget(AParent)
{
    setFocusPolicy(Qt::StrongFocus);
}

QList<TcxGridLevel *> TcxGrid::Levels() const
{
    return findChildren<TcxGridLevel *>(Qt::FindDirectChildrenOnly);
}

void TcxGrid::Loaded()
{
    UpdateActiveView();
}

void TcxGrid::UpdateActiveView()
{
    const QList<TcxGridLevel *> levels = Levels();
    TcxGridDBTableView *active = levels.isEmpty() ? nullptr : levels.first()->GridView();
    const QList<TcxGridDBTableView *> views =
        findChildren<TcxGridDBTableView *>(Qt::FindDirectChildrenOnly);
    for (TcxGridDBTableView *view : views)
        view->setVisible(view == active);
    FActiveView = active;
    // With no level there is no focus proxy, and the grid keeps focus itself.
    setFocusProxy(active);
    if (active)
        active->setGeometry(rect());
}

void TcxGrid::resizeEvent(QResizeEvent *AEvent)
{
    QWidget::resizeEvent(AEvent);
    // FActiveView reads as null once its view is deleted, so a removed view is not resized.
    if (FActiveView)
        FActiveView->setGeometry(rect());
}
