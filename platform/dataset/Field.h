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

    QString FieldName() const { return m_fieldName; }
    void setFieldName(const QString &name) { m_fieldName = name; }
    // The greatest number of bytes (narrow text) or UTF-16 units (wide text); 0 for other kinds.
    int Size() const { return m_size; }
    void setSize(int size);
    bool Visible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    TFieldType DataType() const { return m_type; }
    TClientDataSet *DataSet() const { return m_dataSet; }
    // Position among the table's fields.
    int Index() const;
    // The caption a grid shows for the field: its name, as no field has a display label.
    QString DisplayName() const { return m_fieldName; }
    // Characters the field's text takes when shown in full.
    virtual int DisplayWidth() const;
    // Whether a text editor for the field accepts the character as it is typed.
    virtual bool IsValidChar(QChar ch) const;

    // The current row's value.
    bool IsNull() const;
    TFieldValue Value() const;
    QString AsString() const { return TextOf(Value()); }
    // Assigns text, converted to the field's kind; raises EDatabaseError when the text is no
    // value of that kind or the table is not in edit or insert state. Empty text is null.
    void setAsString(const QString &text);
    void Clear();

    // The text form of a value of this field's kind (null reads as empty text).
    virtual QString TextOf(const TFieldValue &value) const = 0;
    // The value that assigning the text stores; raises EDatabaseError for text that is no value.
    virtual TFieldValue ValueFromText(const QString &text) const = 0;

protected:
    TField(TFieldType type, int defaultSize, QObject *parent);
    void SetValue(TFieldValue value);

private:
    friend class TClientDataSet;

    TFieldType m_type;
    QString m_fieldName;
    int m_size;
    bool m_visible = true;
    TClientDataSet *m_dataSet = nullptr;
};

// Narrow text: single bytes in the ANSI code page, at most Size bytes (20 unless set).
class TStringField final : public TField
{
    Q_OBJECT

public:
    explicit TStringField(QObject *parent = nullptr);

    QByteArray AsAnsiString() const;
    // Stores narrow bytes as they are, cut at the first zero byte and at Size.
    void setAsAnsiString(const QByteArray &bytes);

    QString TextOf(const TFieldValue &value) const override;
    TFieldValue ValueFromText(const QString &text) const override;
    // The bytes that assigning them stores: cut at the first zero byte and at Size.
    QByteArray Fit(QByteArray bytes) const;
};

// Wide text: UTF-16, at most Size code units (20 unless set), never cut inside a surrogate pair.
class TWideStringField final : public TField
{
    Q_OBJECT

public:
    explicit TWideStringField(QObject *parent = nullptr);

    QString TextOf(const TFieldValue &value) const override;
    TFieldValue ValueFromText(const QString &text) const override;
};

// A 32-bit signed whole number.
class TIntegerField final : public TField
{
    Q_OBJECT

public:
    explicit TIntegerField(QObject *parent = nullptr);

    int DisplayWidth() const override { return 10; }
    bool IsValidChar(QChar ch) const override;
    std::int32_t AsInteger() const;
    void setAsInteger(std::int32_t value) { SetValue(value); }

    QString TextOf(const TFieldValue &value) const override;
    TFieldValue ValueFromText(const QString &text) const override;
};

// True or false; its text forms are "True" and "False".
class TBooleanField final : public TField
{
    Q_OBJECT

public:
    explicit TBooleanField(QObject *parent = nullptr);

    int DisplayWidth() const override { return 5; }
    bool AsBoolean() const;
    void setAsBoolean(bool value) { SetValue(value); }

    QString TextOf(const TFieldValue &value) const override;
    TFieldValue ValueFromText(const QString &text) const override;
};
