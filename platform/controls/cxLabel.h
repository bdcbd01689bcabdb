#pragma once

#include "platform/controls/DataBinding.h"
#include "platform/core/Component.h"
#include "platform/graphics/Graphics.h"

#include <QLabel>

// A fixed caption on one line. It sizes itself to its caption (AutoSize), shows its parent's
// background and never takes the focus. FontHeight sets its own font height in 96-DPI pixels,
// FontColor its own text colour (clRed, say).
class TcxLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(int FontHeight READ FontHeight WRITE setFontHeight)
    Q_PROPERTY(TColor FontColor READ FontColor WRITE setFontColor)

public:
    using enum TColorName;

    explicit TcxLabel(QWidget *parent = nullptr);

    void setText(const QString &text);
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);
    int FontHeight() const;
    void setFontHeight(int pixels);
    TColor FontColor() const;
    void setFontColor(TColor color);

protected:
    bool event(QEvent *event) override;

private:
    void AdjustSize();

    bool m_autoSize = true;
};

// Shows the text of one field of a table's current row on one line, in a fixed box, through
// a data link the description names (DataBindingDataSource, DataBindingDataField). It never
// takes the focus and cannot be edited; without a working binding it is empty.
class TcxDBLabel : public QLabel, public TLoadedComponent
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

    explicit TcxDBLabel(QWidget *parent = nullptr);

    QString DataBindingDataSource() const { return m_binding->DataSourceName(); }
    void setDataBindingDataSource(const QString &name) { m_binding->setDataSourceName(name); }
    QString DataBindingDataField() const { return m_binding->DataField(); }
    void setDataBindingDataField(const QString &name) { m_binding->setDataField(name); }
    TcxDataBinding *DataBinding() const { return m_binding; }

    int FontHeight() const;
    void setFontHeight(int pixels);
    TColor FontColor() const;
    void setFontColor(TColor color);

    void Loaded() override;

private:
    void DataChanged();

    TcxDataBinding *m_binding;
};
