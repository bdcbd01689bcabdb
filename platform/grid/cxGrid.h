#pragma once

#include "platform/core/Component.h"
#include "platform/grid/cxGridLevel.h"

#include <QPointer>
#include <QWidget>

class TcxGridDBTableView;

// The grid control: holds its views and levels and shows the view of its first level over its
// whole area. The focus given to the grid goes to that view.
class TcxGrid : public QWidget, public TLoadedComponent
{
    Q_OBJECT

public:
    explicit TcxGrid(QWidget *AParent = nullptr);

    QList<TcxGridLevel *> Levels() const;
    // The view being shown, or nullptr.
    TcxGridDBTableView *ActiveView() const { return FActiveView; }

    void Loaded() override;

protected:
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    friend class TcxGridLevel;

    void UpdateActiveView();

    QPointer<TcxGridDBTableView> FActiveView;
};
