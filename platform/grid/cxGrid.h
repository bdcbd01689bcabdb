#pragma once

#include "platform/core/Component.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class TcxGridDBTableView;

// A level of a grid: shows one view. The grid shows the view of its first level; this grid has
// no detail levels.
class TcxGridLevel : public QObject, public TLoadedComponent
{
    Q_OBJECT
    Q_PROPERTY(QString GridView READ GridViewName WRITE setGridViewName)

public:
    explicit TcxGridLevel(QObject *parent = nullptr);

    TcxGridDBTableView *GridView() const { return m_view; }
    void setGridView(TcxGridDBTableView *view);
    void setGridView(const QString &name) { setGridViewName(name); }
    // The view by its object name, one of the grid's views.
    QString GridViewName() const;
    void setGridViewName(const QString &name);

    void Loaded() override;

private:
    class TcxGrid *Grid() const;

    QPointer<TcxGridDBTableView> m_view;
    QString m_viewName;
};

// The grid control: holds its views and levels and shows the view of its first level over its
// whole area. The focus given to the grid goes to that view.
class TcxGrid : public QWidget, public TLoadedComponent
{
    Q_OBJECT

public:
    explicit TcxGrid(QWidget *parent = nullptr);

    QList<TcxGridLevel *> Levels() const;
    // The view being shown, or nullptr.
    TcxGridDBTableView *ActiveView() const { return m_activeView; }

    void Loaded() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class TcxGridLevel;

    void UpdateActiveView();

    QPointer<TcxGridDBTableView> m_activeView;
};
