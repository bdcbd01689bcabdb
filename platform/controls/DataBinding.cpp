/*
 * Binds one control to one field through a link (TDataSource). Resolve looks the link up by name,
 * and setDataSource watches it for linkChanged. Reconnect then rewires the binding to the link's
 * active table, finds the field again and refreshes the shown text on a model reset, on a change
 * to the field's cell in the current row, or on a cursor move. FModified marks text the user
 * changed but has not written. StartEdit puts the table into edit state, and WriteBack copies the
 * control's text into the field on Leave or when the table is about to write its row; both run
 * inside TApplication::Guard.
 */
#include "platform/controls/DataBinding.h"

#include "platform/application/Application.h"
#include "platform/core/Component.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/DatabaseError.h"
#include "platform/dataset/Field.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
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
    // A link that is not found leaves FDataSource null and so FField null too, so a missing link
    // and a missing field both end in this one error.
    if (!FField) {
        throw EDatabaseError(QStringLiteral("%1: Field '%2' not found")
                                 .arg(FControl->objectName(), FDataField));
    }
}

void TcxDataBinding::setDataSource(TDataSource *ADataSource)
{
    // Only a different link is rewired, but Reconnect runs in every case, so passing the current
    // link finds the field and reads the text again.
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
    // The field is looked up in the link's table whether or not it is open; Field() later decides
    // whether it may be used.
    FField = table && !FDataField.isEmpty() ? table->FindField(FDataField) : nullptr;
}

void TcxDataBinding::Reconnect()
{
    // Every connection from the previous table to this object is dropped first, so a table that is
    // met again is never connected twice.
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
                    // Without a field the column is -1, which no changed range contains, so only
                    // resets and row moves refresh then.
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
    // The field stays resolved while the link is inactive and is only hidden here, so the binding
    // works again as soon as the state leaves dsInactive.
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
    // Size is read as a length only for string types; every other type reports no limit.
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
    const QString shown = DisplayText();
    if (FBound->BoundText() != shown)
        FBound->ShowBoundText(shown);
    // The control now matches the field, so no change is pending.
    FModified = false;
}

TEntryGate TcxDataBinding::EntryGate() const
{
    return TEntryGate::For(Field(), FBound->MultiLine());
}

bool TcxDataBinding::CanChange() const
{
    // A change is allowed while one is already pending, while the table is editing or inserting,
    // or when the link may start the edit itself (AutoEdit).
    return Field()
        && (FModified || FDataSource->State() == TClientDataSet::dsEdit
            || FDataSource->State() == TClientDataSet::dsInsert || FDataSource->AutoEdit());
}

bool TcxDataBinding::BeginChange()
{
    return FModified || StartEdit();
}

bool TcxDataBinding::StartEdit()
{
    if (!Field())
        return false;
    bool editing = false;
    // If Edit raises inside Guard, editing stays false; Field() is asked again after Edit, so the
    // result is true only while the binding still works.
    TApplication::Guard([&] { editing = FDataSource->Edit() && Field(); }, FControl);
    return editing;
}

void TcxDataBinding::UserChanged()
{
    // A change that did not pass the guard (a deletion) starts the edit now: in a table with
    // rows that changes no text.
    if (!FModified)
        FModified = StartEdit();
    // When the edit could not start, the field's text is put back on a later turn of the event
    // loop, after the control has finished its own change.
    if (!FModified)
        QMetaObject::invokeMethod(this, &TcxDataBinding::Refresh, Qt::QueuedConnection);
}

void TcxDataBinding::WriteBack()
{
    if (!FModified)
        return;
    // Cleared before the write: if setAsString raises, Leave sets it again, so a failed write
    // stays pending.
    FModified = false;
    if (TField *field = Field())
        field->setAsString(FBound->BoundText());
}

bool TcxDataBinding::Revert()
{
    if (!FModified)
        return false;
    // Refresh both shows the field's text and clears FModified.
    Refresh();
    return true;
}

bool TcxDataBinding::RevertOnEscape(QKeyEvent *AEvent)
{
    // Any modifier, Shift included, lets Escape pass on to the window.
    if (AEvent->key() != Qt::Key_Escape || AEvent->modifiers() != Qt::NoModifier || !Revert())
        return false;
    AEvent->accept();
    return true;
}

bool TcxDataBinding::Leave()
{
    const QPointer<QWidget> control(FControl);
    // The third callable runs when the write fails and puts the focus back on this control, which
    // keeps the refused text.
    const bool written = TApplication::Guard([this] { WriteBack(); }, FControl, [control] {
        // The clerk corrects the text where it stands.
        control->activateWindow();
        control->setFocus(Qt::OtherFocusReason);
    });
    // The text stays the change still to be written.
    if (!written)
        FModified = true;
    return written;
}
