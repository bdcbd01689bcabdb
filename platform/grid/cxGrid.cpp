#include "platform/grid/cxGrid.h"

#include "platform/grid/cxGridDBTableView.h"


TcxGridLevel::TcxGridLevel(QObject *parent)
    : QObject(parent)
{
}

TcxGrid *TcxGridLevel::Grid() const
{
    return qobject_cast<TcxGrid *>(parent());
}

void TcxGridLevel::setGridView(TcxGridDBTableView *view)
{
    m_view = view;
    if (view)
        m_viewName = view->objectName();
    if (TcxGrid *grid = Grid())
        grid->UpdateActiveView();
}

QString TcxGridLevel::GridViewName() const
{
    return m_view ? m_view->objectName() : m_viewName;
}

void TcxGridLevel::setGridViewName(const QString &name)
{
    m_viewName = name;
    const TcxGrid *grid = Grid();
    setGridView(grid ? grid->findChild<TcxGridDBTableView *>(name, Qt::FindDirectChildrenOnly)
                     : nullptr);
}

void TcxGridLevel::Loaded()
{
    if (!m_view && !m_viewName.isEmpty())
        setGridViewName(m_viewName);
}

TcxGrid::TcxGrid(QWidget *parent)
    : QWidget(parent)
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
    m_activeView = active;
    setFocusProxy(active);
    if (active)
        active->setGeometry(rect());
}

void TcxGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_activeView)
        m_activeView->setGeometry(rect());
}
