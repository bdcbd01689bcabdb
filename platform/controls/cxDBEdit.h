#pragma once

#include "platform/controls/DataBinding.h"
#include "platform/core/Component.h"

#include <QLineEdit>

class QToolButton;

// A single-line edit bound to a field of a table's current row, as a description declares it:
//   <property name="DataBindingDataSource"><string notr="true">dsIsik</string></property>
//   <property name="DataBindingDataField"><string notr="true">EPost</string></property>
//
// It shows the field's text and follows every change of it. Typing is limited to the field's
// Size. The user's first change puts the table into edit state through the link's auto-edit;
// leaving the control writes the text into the field (the row is not posted). Without a working
// binding it shows empty text and refuses every change, yet looks and takes the focus as usual.
// Entered by keyboard, it selects its whole text. Its height follows its font (AutoSize).
class TcxDBTextEdit : public QLineEdit, public TLoadedComponent
{
    Q_OBJECT
    Q_PROPERTY(QString DataBindingDataSource READ DataBindingDataSource
               WRITE setDataBindingDataSource)
    Q_PROPERTY(QString DataBindingDataField READ DataBindingDataField
               WRITE setDataBindingDataField)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(int FontHeight READ FontHeight WRITE setFontHeight)

public:
    explicit TcxDBTextEdit(QWidget *parent = nullptr);

    QString DataBindingDataSource() const { return m_binding->DataSourceName(); }
    void setDataBindingDataSource(const QString &name) { m_binding->setDataSourceName(name); }
    QString DataBindingDataField() const { return m_binding->DataField(); }
    void setDataBindingDataField(const QString &name) { m_binding->setDataField(name); }
    TcxDataBinding *DataBinding() const { return m_binding; }

    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);
    int FontHeight() const;
    void setFontHeight(int pixels);

    // Whether the user has changed the text since the field was last shown.
    bool Modified() const { return m_modified; }

    void Loaded() override;

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void DataChanged();
    void UserEdited();
    void UpdateRecord();
    void AdjustHeight();

    TcxDataBinding *m_binding;
    bool m_autoSize = true;
    bool m_modified = false;
    bool m_startingEdit = false;
    bool m_refused = false;
    int m_inputDepth = 0;
    bool m_entered = false;
};

// A bound edit with one button at its right end, showing an ellipsis. The button is the edit's
// default button: Ctrl+Enter presses it. Pressing it sends ButtonClick and nothing else.
class TcxDBButtonEdit : public TcxDBTextEdit
{
    Q_OBJECT

public:
    explicit TcxDBButtonEdit(QWidget *parent = nullptr);

    QToolButton *Button() const { return m_button; }

signals:
    void ButtonClick(int AButtonIndex);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void PlaceButton();

    QToolButton *m_button;
};
