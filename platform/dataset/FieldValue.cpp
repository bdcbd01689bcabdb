/*
 * Packs a row's values into one byte array and reads them back, whole or one field at a time. A
 * row is a bitmap with one bit set per non-null field, followed by the non-null values in field
 * order. Nothing records where a value starts, so reading a field walks past every earlier
 * non-null value, and the reader must pass the same type list the row was encoded with.
 */
#include "platform/dataset/FieldValue.h"

#include <cstring>

namespace {

int BitmapSize(int AFieldCount)
{
    // Rounded up to whole bytes: 10 fields take 2.
    return (AFieldCount + 7) / 8;
}

bool IsNull(const QByteArray &ARow, int AField)
{
    // Field 10 is bit 2 of byte 1; a clear bit means null.
    return (static_cast<unsigned char>(ARow.at(AField / 8)) & (1u << (AField % 8))) == 0;
}

void PutLength(QByteArray &AOut, std::uint32_t ALength)
{
    // Seven bits per byte, lowest first, with the top bit set on all but the last: 300 is written
    // as 0xAC, 0x02.
    while (ALength >= 0x80) {
        AOut.append(char(0x80 | (ALength & 0x7F)));
        ALength >>= 7;
    }
    AOut.append(char(ALength));
}

std::uint32_t TakeLength(const char *&AP)
{
    std::uint32_t length = 0;
    // Reading 0xAC, 0x02 gives 44 + (2 << 7) = 300.
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*AP++);
        length |= std::uint32_t(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            return length;
    }
}

// Reads the value at p of the given type and moves p past it.
TFieldValue Take(TFieldType AType, const char *&AP)
{
    switch (AType) {
    case TFieldType::ftString: {
        const std::uint32_t length = TakeLength(AP);
        QByteArray bytes(AP, qsizetype(length));
        AP += length;
        return bytes;
    }
    case TFieldType::ftWideString: {
        const std::uint32_t length = TakeLength(AP);
        QString text(qsizetype(length), Qt::Uninitialized);
        // The length counts UTF-16 units, so twice as many bytes are copied.
        std::memcpy(text.data(), AP, length * sizeof(char16_t));
        AP += length * sizeof(char16_t);
        return text;
    }
    case TFieldType::ftInteger: {
        std::int32_t value;
        // Copied rather than read through a cast, as a value may start at any byte offset.
        std::memcpy(&value, AP, sizeof value);
        AP += sizeof value;
        return value;
    }
    case TFieldType::ftBoolean:
        return *AP++ != 0;
    }
    return {};
}

void Skip(TFieldType AType, const char *&AP)
{
    switch (AType) {
    case TFieldType::ftString:
        // Must move p exactly as Take does for the same type, or every later field is read from
        // the wrong place.
        AP += TakeLength(AP);
        break;
    case TFieldType::ftWideString:
        AP += TakeLength(AP) * sizeof(char16_t);
        break;
    case TFieldType::ftInteger:
        AP += sizeof(std::int32_t);
        break;
    case TFieldType::ftBoolean:
        ++AP;
        break;
    }
}

} // namespace

namespace RowCodec {

QByteArray Empty(int AFieldCount)
{
    return QByteArray(BitmapSize(AFieldCount), '\0');
}

QByteArray Encode(const std::vector<TFieldType> &ATypes, const std::vector<TFieldValue> &AValues)
{
    const int count = int(ATypes.size());
    QByteArray out = Empty(count);
    for (int i = 0; i < count; ++i) {
        const TFieldValue &value = AValues[size_t(i)];
        if (std::holds_alternative<std::monostate>(value))
            continue;
        out[i / 8] = char(static_cast<unsigned char>(out[i / 8]) | (1u << (i % 8)));
        // The value's own alternative picks the encoding while Decode reads by ATypes, so each
        // value must be of the alternative its field's type stands for.
        if (const auto *bytes = std::get_if<QByteArray>(&value)) {
            PutLength(out, std::uint32_t(bytes->size()));
            out.append(*bytes);
        } else if (const auto *text = std::get_if<QString>(&value)) {
            PutLength(out, std::uint32_t(text->size()));
            out.append(reinterpret_cast<const char *>(text->utf16()),
                       text->size() * qsizetype(sizeof(char16_t)));
        } else if (const auto *number = std::get_if<std::int32_t>(&value)) {
            out.append(reinterpret_cast<const char *>(number), sizeof *number);
        } else {
            out.append(char(std::get<bool>(value) ? 1 : 0));
        }
    }
    out.squeeze();
    return out;
}

std::vector<TFieldValue> Decode(const std::vector<TFieldType> &ATypes, const QByteArray &ARow)
{
    const int count = int(ATypes.size());
    std::vector<TFieldValue> values(ATypes.size());
    const char *p = ARow.constData() + BitmapSize(count);
    for (int i = 0; i < count; ++i) {
        if (!IsNull(ARow, i))
            values[size_t(i)] = Take(ATypes[size_t(i)], p);
    }
    return values;
}

TFieldValue DecodeField(const std::vector<TFieldType> &ATypes, const QByteArray &ARow, int AField)
{
    if (IsNull(ARow, AField))
        return {};
    const char *p = ARow.constData() + BitmapSize(int(ATypes.size()));
    // Reading field n costs a walk over all n earlier fields.
    for (int i = 0; i < AField; ++i) {
        if (!IsNull(ARow, i))
            Skip(ATypes[size_t(i)], p);
    }
    return Take(ATypes[size_t(AField)], p);
}

} // namespace RowCodec
