#pragma once

#include "platform/controls/DataBinding.h"
#include "platform/core/Component.h"

#include <QPlainTextEdit>

// A multi-line edit bound to a field of a table's current row: word wrap, Enter starts a new
// line, Tab moves the focus on, no scroll bars, text at the top. Binding and editing behave as
// in TcxDBTextEdit: typing is limited to the field's Size, the first change starts editing the
// row through auto-edit and leaving the control writes the text into the field.
class TcxDBMemo : public QPlainTextEdit, public TLoadedComponent
{
    Q_OBJECT
    Q_PROPERTY(QString DataBindingDataSource READ DataBindingDataSource
               WRITE setDataBindingDataSource)
    Q_PROPERTY(QString DataBindingDataField READ DataBindingDataField
               WRITE setDataBindingDataField)
    Q_PROPERTY(int FontHeight READ FontHeight WRITE setFontHeight)

public:
    explicit TcxDBMemo(QWidget *parent = nullptr);

    QString DataBindingDataSource() const { return m_binding->DataSourceName(); }
    void setDataBindingDataSource(const QString &name) { m_binding->setDataSourceName(name); }
    QString DataBindingDataField() const { return m_binding->DataField(); }
    void setDataBindingDataField(const QString &name) { m_binding->setDataField(name); }
    TcxDataBinding *DataBinding() const { return m_binding; }

    int FontHeight() const;
    void setFontHeight(int pixels);

    // The most characters the memo takes; 0 for no limit.
    int MaxLength() const { return m_binding->MaxLength(); }
    bool Modified() const { return m_modified; }

    void Loaded() override;

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    bool GuardedEvent(QEvent *event, bool viewport);
    void PaintFrame();
    void DataChanged();
    void UserEdited();
    void UpdateRecord();
    void ShowText(const QString &text);

    TcxDataBinding *m_binding;
    bool m_modified = false;
    bool m_startingEdit = false;
    bool m_loading = false;
    bool m_refused = false;
    int m_inputDepth = 0;
};
