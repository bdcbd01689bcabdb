#pragma once

#include "platform/controls/DataBinding.h"
#include "platform/core/Component.h"

#include <QPlainTextEdit>

// A multi-line edit bound to a field of a table's current row: word wrap, Enter starts a new
// line, Tab moves the focus on, no scroll bars, text at the top. Binding and editing follow the
// rules of TcxDataBinding, as in TcxDBTextEdit: typed keys, Enter, input methods and what is
// pasted or dropped (insertFromMimeData) pass the entry guard before the memo changes. A line
// break of any kind (CR LF, CR, LF, U+2028, U+2029) that arrives is the one "\n" it stores.
class TcxDBMemo : public QPlainTextEdit, public TLoadedComponent, protected TcxBoundControl
{
    Q_OBJECT
    Q_PROPERTY(QString DataBindingDataSource READ DataBindingDataSource
               WRITE setDataBindingDataSource)
    Q_PROPERTY(QString DataBindingDataField READ DataBindingDataField
               WRITE setDataBindingDataField)
    Q_PROPERTY(int FontHeight READ FontHeight WRITE setFontHeight)

public:
    explicit TcxDBMemo(QWidget *AParent = nullptr);

    QString DataBindingDataSource() const { return FBinding->DataSourceName(); }
    void setDataBindingDataSource(const QString &AName) { FBinding->setDataSourceName(AName); }
    QString DataBindingDataField() const { return FBinding->DataField(); }
    void setDataBindingDataField(const QString &AName) { FBinding->setDataField(AName); }
    TcxDataBinding *DataBinding() const { return FBinding; }

    int FontHeight() const;
    void setFontHeight(int APixels);

    // The most characters the memo takes; 0 for no limit.
    int MaxLength() const { return FBinding->MaxLength(); }
    bool Modified() const { return FBinding->Modified(); }
    TcxEntryGuard *EntryGuard() const { return FGuard; }
    // The text as it stands, line breaks as "\n" and every character kept (a no-break space
    // stays one, unlike toPlainText()).
    QString Text() const;

    void Loaded() override;

protected:
    bool event(QEvent *AEvent) override;
    void focusOutEvent(QFocusEvent *AEvent) override;
    void contextMenuEvent(QContextMenuEvent *AEvent) override;
    void insertFromMimeData(const QMimeData *ASource) override;
    void keyPressEvent(QKeyEvent *AEvent) override;
    void inputMethodEvent(QInputMethodEvent *AEvent) override;

    QString BoundText() const override { return Text(); }
    void ShowBoundText(const QString &AText) override;
    bool MultiLine() const override { return true; }

private:
    void PaintFrame();
    // Passes AArriving, put in place of the selection, through the guard; false when the memo
    // may put it in itself.
    bool Enter(const QString &AArriving);
    // Carries out an edit the guard changed, as one undo step.
    void Put(const TEntryGate::TEdit &AEdit);

    TcxDataBinding *FBinding;
    TcxEntryGuard *FGuard;
};
