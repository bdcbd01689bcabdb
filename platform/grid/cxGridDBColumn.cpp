/*
 * Each column reaches its view only through its QObject parent: its position, its field and its
 * change notices all go through that parent, and each setter asks the view to lay its columns out
 * again. The field is looked up by name in the data source's table on every call.
 */
#include "platform/grid/cxGridDBColumn.h"

#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/grid/cxGridDBTableView.h"

TcxGridDBColumn::TcxGridDBColumn(QObject *AParent)
    : QObject(AParent)
{
}

TcxGridDBTableView *TcxGridDBColumn::GridView() const
{
    // With no parent of this view type the result is nullptr: Index is then -1, Field is nullptr,
    // and Changed does nothing.
    return qobject_cast<TcxGridDBTableView *>(parent());
}

int TcxGridDBColumn::Index() const
{
    const TcxGridDBTableView *view = GridView();
    return view ? int(view->Columns().indexOf(const_cast<TcxGridDBColumn *>(this))) : -1;
}

TField *TcxGridDBColumn::Field() const
{
    const TcxGridDBTableView *view = GridView();
    const TDataSource *link = view ? view->DataSource() : nullptr;
    return link && link->DataSet() ? link->DataSet()->FindField(FFieldName) : nullptr;
}

void TcxGridDBColumn::setFieldName(const QString &AName)
{
    FFieldName = AName;
    Changed();
}

void TcxGridDBColumn::setWidth(int AWidth)
{
    // A negative width becomes 0, which means the default width.
    FWidth = qMax(0, AWidth);
    Changed();
}

void TcxGridDBColumn::setVisible(bool AVisible)
{
    FVisible = AVisible;
    Changed();
}

void TcxGridDBColumn::Changed()
{
    if (TcxGridDBTableView *view = GridView())
        view->ColumnChanged();
}
