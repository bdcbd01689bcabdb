#pragma once

#include "platform/controls/DataBinding.h"
#include "platform/core/Component.h"
#include "platform/graphics/Graphics.h"

#include <QLabel>

// Shows the text of one field of a table's current row on one line, in a fixed box, through
// a data link the description names (DataBindingDataSource, DataBindingDataField). It never
// takes the focus and cannot be edited; without a working binding it is empty.
class TcxDBLabel : public QLabel, public TLoadedComponent, protected TcxBoundControl
{
    Q_OBJECT
    Q_PROPERTY(QString DataBindingDataSource READ DataBindingDataSource
               WRITE setDataBindingDataSource)
    Q_PROPERTY(QString DataBindingDataField READ DataBindingDataField
               WRITE setDataBindingDataField)
    Q_PROPERTY(int FontHeight READ FontHeight WRITE setFontHeight)
    Q_PROPERTY(TColor FontColor READ FontColor WRITE setFontColor)

public:
    using enum TColorName;

    explicit TcxDBLabel(QWidget *AParent = nullptr);

    QString DataBindingDataSource() const { return FBinding->DataSourceName(); }
    void setDataBindingDataSource(const QString &AName) { FBinding->setDataSourceName(AName); }
    QString DataBindingDataField() const { return FBinding->DataField(); }
    void setDataBindingDataField(const QString &AName) { FBinding->setDataField(AName); }
    TcxDataBinding *DataBinding() const { return FBinding; }

    int FontHeight() const;
    void setFontHeight(int APixels);
    TColor FontColor() const;
    void setFontColor(TColor AColor);

    void Loaded() override;

protected:
    QString BoundText() const override { return text(); }
    void ShowBoundText(const QString &AText) override { setText(AText); }

private:
    TcxDataBinding *FBinding;
};
