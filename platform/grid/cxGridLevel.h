#pragma once

#include "platform/core/Component.h"

#include <QObject>
#include <QPointer>

class TcxGrid;
class TcxGridDBTableView;

// A level of a grid: shows one view. The grid shows the view of its first level; this grid has
// no detail levels.
class TcxGridLevel : public QObject, public TLoadedComponent
{
    Q_OBJECT
    Q_PROPERTY(QString GridView READ GridViewName WRITE setGridViewName)

public:
    // A level of the grid given as parent.
    explicit TcxGridLevel(QObject *AParent = nullptr);

    TcxGridDBTableView *GridView() const { return FGridView; }
    void setGridView(TcxGridDBTableView *AView);
    void setGridView(const QString &AName) { setGridViewName(AName); }
    // The view by its object name, one of the grid's views.
    QString GridViewName() const;
    void setGridViewName(const QString &AName);

    void Loaded() override;

private:
    TcxGrid *Grid() const;

    QPointer<TcxGridDBTableView> FGridView;
    QString FGridViewName;
};
