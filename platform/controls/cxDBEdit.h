#pragma once

#include "platform/controls/DataBinding.h"
#include "platform/controls/cxTextEdit.h"
#include "platform/core/Component.h"

// A single-line edit bound to a field of a table's current row, as a description declares it:
//   <property name="DataBindingDataSource"><string notr="true">dsIsik</string></property>
//   <property name="DataBindingDataField"><string notr="true">EPost</string></property>
//
// It follows the rules of TcxDataBinding: shows the field, lets in only what the field can hold
// (its entry gate, Size included), starts editing on the first change, writes the text into the
// field when left (the row is not posted) and puts the field's text back on Escape. Without a
// working binding it is empty and refuses every change, yet looks and takes the focus as usual.
// Entered by keyboard, it selects its whole text. Its height follows its font (AutoSize).
class TcxDBTextEdit : public TcxTextEdit, public TLoadedComponent, protected TcxBoundControl
{
    Q_OBJECT
    Q_PROPERTY(QString DataBindingDataSource READ DataBindingDataSource
               WRITE setDataBindingDataSource)
    Q_PROPERTY(QString DataBindingDataField READ DataBindingDataField
               WRITE setDataBindingDataField)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(int FontHeight READ FontHeight WRITE setFontHeight)

public:
    explicit TcxDBTextEdit(QWidget *AParent = nullptr);

    QString DataBindingDataSource() const { return FBinding->DataSourceName(); }
    void setDataBindingDataSource(const QString &AName) { FBinding->setDataSourceName(AName); }
    QString DataBindingDataField() const { return FBinding->DataField(); }
    void setDataBindingDataField(const QString &AName) { FBinding->setDataField(AName); }
    TcxDataBinding *DataBinding() const { return FBinding; }

    bool AutoSize() const { return FAutoSize; }
    void setAutoSize(bool AAutoSize);
    int FontHeight() const;
    void setFontHeight(int APixels);

    // The most characters the field takes; 0 for no limit.
    int MaxLength() const { return FBinding->MaxLength(); }
    // Whether the user has changed the text since the field was last shown.
    bool Modified() const { return FBinding->Modified(); }

    void Loaded() override;

protected:
    bool event(QEvent *AEvent) override;
    void changeEvent(QEvent *AEvent) override;
    void focusInEvent(QFocusEvent *AEvent) override;
    void focusOutEvent(QFocusEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;

    QString BoundText() const override { return text(); }
    void ShowBoundText(const QString &AText) override { setText(AText); }

private:
    void AdjustHeight();

    TcxDataBinding *FBinding;
    bool FAutoSize = true;
    bool FEntered = false;
};
