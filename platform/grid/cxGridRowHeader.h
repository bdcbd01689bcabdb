#pragma once

#include <QHeaderView>
#include <QList>
#include <QMetaObject>

// The row header of a grid view (hidden). Every row has the same height and none is hidden or
// moved, so the rows' sections are all alike: the header follows the number of rows by adding or
// dropping sections at the end. Qt's own header shifts a record per row (and asks each whether
// it is hidden) on every insert and removal, which takes milliseconds at a million rows.
class TcxGridRowHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit TcxGridRowHeader(QWidget *AParent = nullptr);

    void setModel(QAbstractItemModel *AModel) override;

private:
    void FollowRowCount();

    QList<QMetaObject::Connection> FConnections;
};
