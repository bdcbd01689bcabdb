#include "platform/controls/DataBinding.h"

#include "platform/application/Application.h"
#include "platform/core/Component.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/DatabaseError.h"
#include "platform/dataset/Field.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QWidget>

TcxDataBinding::TcxDataBinding(QWidget *AControl, TcxBoundControl *ABound)
    : QObject(AControl)
    , FControl(AControl)
    , FBound(ABound)
{
}

void TcxDataBinding::Resolve()
{
    if (FDataSourceName.isEmpty()) {
        setDataSource(nullptr);
        return;
    }
    setDataSource(nullptr);
    setDataSource(FindComponent<TDataSource>(FControl, FDataSourceName));
    if (!FField) {
        throw EDatabaseError(QStringLiteral("%1: Field '%2' not found")
                                 .arg(FControl->objectName(), FDataField));
    }
}

void TcxDataBinding::setDataSource(TDataSource *ADataSource)
{
    if (FDataSource != ADataSource) {
        if (FDataSource)
            disconnect(FDataSource, nullptr, this, nullptr);
        FDataSource = ADataSource;
        if (ADataSource)
            connect(ADataSource, &TDataSource::linkChanged, this, &TcxDataBinding::Reconnect);
    }
    Reconnect();
}

void TcxDataBinding::ResolveField()
{
    const TClientDataSet *table = FDataSource ? FDataSource->DataSet() : nullptr;
    FField = table && !FDataField.isEmpty() ? table->FindField(FDataField) : nullptr;
}

void TcxDataBinding::Reconnect()
{
    if (FConnectedTable)
        disconnect(FConnectedTable, nullptr, this, nullptr);
    ResolveField();
    FConnectedTable = FDataSource ? FDataSource->ActiveDataSet() : nullptr;
    if (TClientDataSet *table = FConnectedTable) {
        // As QDataWidgetMapper does: the model's reset, a change of this field's cell in the
        // current row, and the cursor's move to another row.
        connect(table, &QAbstractItemModel::modelReset, this, &TcxDataBinding::Refresh);
        connect(table, &QAbstractItemModel::dataChanged, this,
                [this, table](const QModelIndex &ATopLeft, const QModelIndex &ABottomRight) {
                    const int row = table->CurrentRow();
                    const int column = FField ? FField->Index() : -1;
                    if (row >= ATopLeft.row() && row <= ABottomRight.row()
                        && column >= ATopLeft.column() && column <= ABottomRight.column()) {
                        Refresh();
                    }
                });
        connect(table->Cursor(), &QItemSelectionModel::currentRowChanged, this,
                &TcxDataBinding::Refresh);
        // The table is about to write its row: a pending change goes into the field first.
        connect(table, &TClientDataSet::updateRecord, this,
                [this] { TApplication::Guard([this] { WriteBack(); }, FControl); });
    }
    Refresh();
}

TField *TcxDataBinding::Field() const
{
    if (!FField || !FDataSource || FDataSource->State() == TClientDataSet::dsInactive)
        return nullptr;
    return FField;
}

QString TcxDataBinding::DisplayText() const
{
    const TField *field = Field();
    return field ? field->AsString() : QString();
}

int TcxDataBinding::MaxLength() const
{
    const TField *field = Field();
    if (!field)
        return 0;
    switch (field->DataType()) {
    case TFieldType::ftString:
    case TFieldType::ftWideString:
        return field->Size();
    default:
        return 0;
    }
}

void TcxDataBinding::Refresh()
{
    if (FStartingEdit)
        return;
    const QString shown = DisplayText();
    if (FBound->BoundText() != shown) {
        const QScopedValueRollback<bool> showing(FShowing, true);
        FBound->ShowBoundText(shown);
    }
    FModified = false;
}

bool TcxDataBinding::StartEdit()
{
    if (!Field())
        return false;
    // Putting the table into edit state announces a state change; the text the user has just
    // typed must survive it.
    const QScopedValueRollback<bool> starting(FStartingEdit, true);
    bool editing = false;
    TApplication::Guard([&] { editing = FDataSource->Edit() && Field(); }, FControl);
    return editing;
}

void TcxDataBinding::UserChanged()
{
    if (FShowing)
        return;
    bool accepted = FModified;
    if (!accepted) {
        accepted = StartEdit();
        FModified = accepted;
    }
    if (accepted)
        return;
    if (FInputDepth > 0)
        FRefused = true;
    else if (!FModified)
        QMetaObject::invokeMethod(this, &TcxDataBinding::Refresh, Qt::QueuedConnection);
}

bool TcxDataBinding::GuardInput(const std::function<bool()> &ADeliver)
{
    const TEntryState before = FBound->SaveInput();
    const bool modifiedBefore = FModified;
    bool result = false;
    {
        ++FInputDepth;
        const auto leave = qScopeGuard([this] { --FInputDepth; });
        result = ADeliver();
    }
    if (FInputDepth > 0)
        return result;
    bool modified = FModified;
    const QScopedValueRollback<bool> showing(FShowing, true);
    if (FRefused) {
        FRefused = false;
        FBound->RestoreInput(before);
    } else if (FModified) {
        const QString refused
            = EntryInput::Pass(TEntryGate::For(Field(), FBound->MultiLine()), before, *FBound);
        // Everything the first change brought in was refused: there is no change.
        if (FBound->BoundText() == before.Text)
            modified = modifiedBefore;
        if (!refused.isEmpty())
            emit entryRefused(refused);
    }
    FModified = modified;
    return result;
}

void TcxDataBinding::WriteBack()
{
    if (!FModified)
        return;
    FModified = false;
    if (TField *field = Field())
        field->setAsString(FBound->BoundText());
}

bool TcxDataBinding::Revert()
{
    if (!FModified)
        return false;
    Refresh();
    return true;
}

bool TcxDataBinding::RevertOnEscape(QKeyEvent *AEvent)
{
    if (AEvent->key() != Qt::Key_Escape || AEvent->modifiers() != Qt::NoModifier || !Revert())
        return false;
    AEvent->accept();
    return true;
}

void TcxDataBinding::Leave()
{
    if (!TApplication::Guard([this] { WriteBack(); }, FControl))
        Refresh();
}
