#include "platform/dataset/Field.h"

#include "platform/core/AnsiCodePage.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DatabaseError.h"

#include <algorithm>
#include <limits>

TField::TField(TFieldType type, int defaultSize, QObject *parent)
    : QObject(parent)
    , m_type(type)
    , m_size(defaultSize)
{
    if (auto *table = qobject_cast<TClientDataSet *>(parent))
        table->AddField(this);
}

TField::~TField()
{
    if (m_dataSet)
        m_dataSet->RemoveField(this);
}

void TField::setSize(int size)
{
    if (m_type == TFieldType::ftString || m_type == TFieldType::ftWideString)
        m_size = qMax(0, size);
}

int TField::Index() const
{
    return m_dataSet ? int(m_dataSet->Fields().indexOf(const_cast<TField *>(this))) : -1;
}

int TField::DisplayWidth() const
{
    return m_size;
}

bool TField::IsValidChar(QChar ch) const
{
    return ch.isPrint() || ch.isSpace();
}

bool TField::IsNull() const
{
    return std::holds_alternative<std::monostate>(Value());
}

TFieldValue TField::Value() const
{
    if (!m_dataSet)
        return {};
    return m_dataSet->CurrentValue(Index());
}

void TField::setAsString(const QString &text)
{
    SetValue(text.isEmpty() ? TFieldValue{} : ValueFromText(text));
}

void TField::Clear()
{
    SetValue({});
}

void TField::SetValue(TFieldValue value)
{
    if (!m_dataSet)
        throw EDatabaseError(QStringLiteral("Field '%1' has no dataset").arg(m_fieldName));
    m_dataSet->SetCurrentValue(this, std::move(value));
}

// Narrow text.

TStringField::TStringField(QObject *parent)
    : TField(TFieldType::ftString, 20, parent)
{
}

QByteArray TStringField::AsAnsiString() const
{
    const TFieldValue value = Value();
    const auto *bytes = std::get_if<QByteArray>(&value);
    return bytes ? *bytes : QByteArray();
}

void TStringField::setAsAnsiString(const QByteArray &bytes)
{
    const QByteArray fitted = Fit(bytes);
    SetValue(fitted.isEmpty() ? TFieldValue{} : TFieldValue(fitted));
}

QByteArray TStringField::Fit(QByteArray bytes) const
{
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    if (bytes.size() > Size())
        bytes.truncate(Size());
    return bytes;
}

QString TStringField::TextOf(const TFieldValue &value) const
{
    const auto *bytes = std::get_if<QByteArray>(&value);
    return bytes ? AnsiCodePage::ToUnicode(*bytes) : QString();
}

TFieldValue TStringField::ValueFromText(const QString &text) const
{
    const QByteArray bytes = Fit(AnsiCodePage::FromUnicode(text));
    return bytes.isEmpty() ? TFieldValue{} : TFieldValue(bytes);
}

// Wide text.

TWideStringField::TWideStringField(QObject *parent)
    : TField(TFieldType::ftWideString, 20, parent)
{
}

QString TWideStringField::TextOf(const TFieldValue &value) const
{
    const auto *text = std::get_if<QString>(&value);
    return text ? *text : QString();
}

TFieldValue TWideStringField::ValueFromText(const QString &text) const
{
    qsizetype length = qMin<qsizetype>(text.size(), Size());
    // Never keep half of a surrogate pair.
    if (length > 0 && length < text.size() && text.at(length - 1).isHighSurrogate())
        --length;
    if (length == 0)
        return {};
    return text.left(length);
}

// Integer.

TIntegerField::TIntegerField(QObject *parent)
    : TField(TFieldType::ftInteger, 0, parent)
{
}

bool TIntegerField::IsValidChar(QChar ch) const
{
    return (ch >= u'0' && ch <= u'9') || ch == u'+' || ch == u'-';
}

std::int32_t TIntegerField::AsInteger() const
{
    const TFieldValue value = Value();
    const auto *number = std::get_if<std::int32_t>(&value);
    return number ? *number : 0;
}

QString TIntegerField::TextOf(const TFieldValue &value) const
{
    const auto *number = std::get_if<std::int32_t>(&value);
    return number ? QString::number(*number) : QString();
}

TFieldValue TIntegerField::ValueFromText(const QString &text) const
{
    // An optional sign and decimal digits, within 32 bits; anything else is refused rather than
    // read in part or wrapped around.
    const qsizetype digitsFrom = text.startsWith(u'+') || text.startsWith(u'-') ? 1 : 0;
    const bool wellFormed = text.size() > digitsFrom
        && std::all_of(text.begin() + digitsFrom, text.end(),
                       [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
    bool ok = false;
    const qlonglong number = wellFormed ? text.toLongLong(&ok) : 0;
    if (!ok || number < std::numeric_limits<std::int32_t>::min()
        || number > std::numeric_limits<std::int32_t>::max()) {
        throw EDatabaseError(QStringLiteral("'%1' is not a valid integer value for field '%2'")
                                 .arg(text, DisplayName()));
    }
    return std::int32_t(number);
}

// Boolean.

TBooleanField::TBooleanField(QObject *parent)
    : TField(TFieldType::ftBoolean, 0, parent)
{
}

bool TBooleanField::AsBoolean() const
{
    const TFieldValue value = Value();
    const auto *flag = std::get_if<bool>(&value);
    return flag && *flag;
}

QString TBooleanField::TextOf(const TFieldValue &value) const
{
    const auto *flag = std::get_if<bool>(&value);
    if (!flag)
        return {};
    return *flag ? QStringLiteral("True") : QStringLiteral("False");
}

TFieldValue TBooleanField::ValueFromText(const QString &text) const
{
    if (text.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    throw EDatabaseError(QStringLiteral("'%1' is not a valid boolean value for field '%2'")
                             .arg(text, DisplayName()));
}
