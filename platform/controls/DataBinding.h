#pragma once

#include "platform/controls/EntryInput.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QKeyEvent;
class QWidget;

// What a bound control tells its binding about itself.
class TcxBoundControl
{
public:
    virtual ~TcxBoundControl() = default;
    // The text as the user sees it.
    virtual QString BoundText() const = 0;
    // Shows a text without counting it as a change of the user's.
    virtual void ShowBoundText(const QString &AText) = 0;
    // Whether the control takes line breaks.
    virtual bool MultiLine() const { return false; }
};

// Ties a control to one field of the current row of a table, and holds the rules every bound
// control follows:
//   - it shows the field's text in the current row and follows every change of it;
//   - what the user enters passes the field's entry gate (the control's TcxEntryGuard asks the
//     binding for it): what the field cannot hold, or what goes past its Size, is refused with
//     the system beep before the control changes, so the control shows exactly what the field
//     will store;
//   - the user's first change puts the table into edit state through the link's auto-edit,
//     before the change is made; a change no table can take is not made;
//   - leaving the control, or the table writing its row, writes the text into the field; a
//     text the field refuses when the control is left stays, and the focus comes back to it
//     after the error box;
//   - Escape (Revert) puts the field's text back, dropping the change not yet written.
// The description names the link and the field (DataSourceName, DataField); both are looked
// up once, when the window is built (Resolve). Without a working binding the control is empty
// and takes no change. Errors stop at this object's edge and go to the application's error box.
class TcxDataBinding final : public QObject, public TcxEntrySubject
{
    Q_OBJECT

public:
    TcxDataBinding(QWidget *AControl, TcxBoundControl *ABound);

    QString DataSourceName() const { return FDataSourceName; }
    void setDataSourceName(const QString &AName) { FDataSourceName = AName; }
    QString DataField() const { return FDataField; }
    void setDataField(const QString &AName) { FDataField = AName; }

    // Finds the named link among the components of the control's window and the named field
    // in its table. Raises EDatabaseError, naming the control, when a link is named but either
    // cannot be found; a control that names no link is unbound by design.
    void Resolve();
    TDataSource *DataSource() const { return FDataSource; }
    // Binds to a link and its field of DataField's name (no error when there is none).
    void setDataSource(TDataSource *ADataSource);

    // The bound field while the binding works (link enabled, table open), else nullptr.
    TField *Field() const;
    // The field's text in the current row; empty without a working binding.
    QString DisplayText() const;
    // The most UTF-16 units a text field takes; 0 for no limit.
    int MaxLength() const;
    // Whether the user has changed the text since the field was last shown.
    bool Modified() const { return FModified; }

    TEntryGate EntryGate() const override;
    bool CanChange() const override;
    bool BeginChange() override;

    // The user changed the control's text (each accepted change, once).
    void UserChanged();
    // The control lost the focus to another control: the text goes into the field. False when
    // the field refused it: the text stays, and the focus comes back after the error box.
    bool Leave();
    // Shows the field's current text again, dropping the user's change.
    void Refresh();
    // Drops the user's change not yet written, showing the field's text; false when there is
    // none.
    bool Revert();
    // Escape alone reverts a change (Revert) and is taken; false for any other key, or when
    // there is nothing to revert, so that Escape goes on to the window.
    bool RevertOnEscape(QKeyEvent *AEvent);

private:
    void Reconnect();
    void ResolveField();
    void WriteBack();
    bool StartEdit();

    QWidget *FControl;
    TcxBoundControl *FBound;
    QPointer<TDataSource> FDataSource;
    QPointer<TClientDataSet> FConnectedTable;
    QPointer<TField> FField;
    QString FDataSourceName;
    QString FDataField;
    bool FModified = false;
};
