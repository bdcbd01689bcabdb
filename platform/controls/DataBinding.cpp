#include "platform/controls/DataBinding.h"

#include "platform/application/Application.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/DatabaseError.h"
#include "platform/dataset/Field.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QWidget>

namespace {

// Drops the halves of surrogate pairs that lost their other half (a cut at the length limit, a
// stray code unit from an input method), moving the caret with the text.
bool DropLoneSurrogates(TcxBoundControl::TInputState &AState)
{
    QString kept;
    int anchor = AState.Anchor;
    int position = AState.Position;
    const QString &text = AState.Text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            kept += ch;
            kept += text.at(++i);
        } else if (ch.isSurrogate()) {
            const int at = int(kept.size());
            if (anchor > at)
                --anchor;
            if (position > at)
                --position;
        } else {
            kept += ch;
        }
    }
    if (kept.size() == text.size())
        return false;
    AState = {kept, anchor, position};
    return true;
}

} // namespace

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
    auto *link = FControl->window()->findChild<TDataSource *>(FDataSourceName);
    setDataSource(link);
    if (!link) {
        throw EDatabaseError(QStringLiteral("%1: data link '%2' not found")
                                 .arg(FControl->objectName(), FDataSourceName));
    }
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
        connect(table, &TClientDataSet::activeChanged, this, &TcxDataBinding::Refresh);
        connect(table, &TClientDataSet::dataSetChanged, this, &TcxDataBinding::Refresh);
        connect(table, &TClientDataSet::dataSetScrolled, this, &TcxDataBinding::Refresh);
        connect(table, &TClientDataSet::recordChanged, this, [this](TField *AField) {
            if (!AField || AField == FField)
                Refresh();
        });
        // The table is about to write its row: a pending change goes into the field first.
        connect(table, &TClientDataSet::updateRecord, this, [this] { TApplication::Guard([this] { WriteBack(); }); });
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
    const int maxLength = MaxLength();
    FBound->SetBoundMaxLength(maxLength);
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
    TApplication::Guard([&] { editing = FDataSource->Edit() && Field(); });
    return editing;
}

void TcxDataBinding::UserChanged()
{
    if (FShowing)
        return;
    const int maxLength = MaxLength();
    bool accepted = maxLength <= 0 || FBound->BoundText().size() <= maxLength;
    if (accepted && !FModified) {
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
    const TcxBoundControl::TInputState before = FBound->SaveInput();
    bool result = false;
    {
        ++FInputDepth;
        const auto leave = qScopeGuard([this] { --FInputDepth; });
        result = ADeliver();
    }
    if (FInputDepth > 0)
        return result;
    const bool modified = FModified;
    const QScopedValueRollback<bool> showing(FShowing, true);
    if (FRefused) {
        FRefused = false;
        FBound->RestoreInput(before);
    } else if (TcxBoundControl::TInputState after = FBound->SaveInput();
               DropLoneSurrogates(after)) {
        FBound->RestoreInput(after);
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

void TcxDataBinding::Leave()
{
    if (!TApplication::Guard([this] { WriteBack(); }))
        Refresh();
}
