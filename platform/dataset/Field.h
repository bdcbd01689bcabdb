#pragma once

#include "platform/dataset/FieldValue.h"

#include <QObject>
#include <QString>

class TClientDataSet;

// A column of a table. A field holds no value itself: it reads and writes the table's current
// row. Fields are declared as children of their table, in column order.
class TField : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString FieldName READ FieldName WRITE setFieldName)
    Q_PROPERTY(int Size READ Size WRITE setSize)
    Q_PROPERTY(bool Visible READ Visible WRITE setVisible)

public:
    ~TField() override;

    // The name the table and its data-aware controls know the field by.
    QString FieldName() const { return FFieldName; }
    // Renames the field.
    void setFieldName(const QString &AName) { FFieldName = AName; }
    // The greatest number of bytes (narrow text) or UTF-16 units (wide text); 0 for other kinds.
    int Size() const { return FSize; }
    // Sets the size of a text field; other kinds keep 0.
    void setSize(int ASize);
    // Whether a control that shows all of a table's fields by itself would show this one.
    bool Visible() const { return FVisible; }
    // Shows or hides the field in such a control.
    void setVisible(bool AVisible) { FVisible = AVisible; }

    // The kind of value the field holds.
    TFieldType DataType() const { return FDataType; }
    // The table the field belongs to, or nullptr.
    TClientDataSet *DataSet() const { return FDataSet; }
    // Position among the table's fields (its model column); -1 without a table.
    int Index() const;
    // The caption a grid shows for the field: its name, as no field has a display label.
    QString DisplayName() const { return FFieldName; }
    // Characters the field's text takes when shown in full.
    virtual int DisplayWidth() const;

    // Whether the current row's value is null.
    bool IsNull() const;
    // The current row's value.
    TFieldValue Value() const;
    // The current row's value as text (null reads as empty text).
    QString AsString() const { return TextOf(Value()); }
    // Assigns text, converted to the field's kind; raises EDatabaseError when the text is no
    // value of that kind or the table is not in edit or insert state. Empty text is null.
    void setAsString(const QString &AText);
    // Makes the current row's value null.
    void Clear();

    // The text form of a value of this field's kind (null reads as empty text).
    virtual QString TextOf(const TFieldValue &AValue) const = 0;
    // The value that assigning the text stores; raises EDatabaseError for text that is no value.
    virtual TFieldValue ValueFromText(const QString &AText) const = 0;

protected:
    TField(TFieldType ADataType, int ADefaultSize, QObject *AParent);
    void SetValue(TFieldValue AValue);

private:
    friend class TClientDataSet;

    TFieldType FDataType;
    QString FFieldName;
    int FSize;
    bool FVisible = true;
    TClientDataSet *FDataSet = nullptr;
};
