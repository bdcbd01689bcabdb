#include "platform/dataset/FieldValue.h"

#include <cstring>

namespace {

int BitmapSize(int fieldCount)
{
    return (fieldCount + 7) / 8;
}

bool IsNull(const QByteArray &row, int field)
{
    return (static_cast<unsigned char>(row.at(field / 8)) & (1u << (field % 8))) == 0;
}

void PutLength(QByteArray &out, std::uint32_t length)
{
    while (length >= 0x80) {
        out.append(char(0x80 | (length & 0x7F)));
        length >>= 7;
    }
    out.append(char(length));
}

std::uint32_t TakeLength(const char *&p)
{
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*p++);
        length |= std::uint32_t(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            return length;
    }
}

// Reads the value at p of the given type and moves p past it.
TFieldValue Take(TFieldType type, const char *&p)
{
    switch (type) {
    case TFieldType::ftString: {
        const std::uint32_t length = TakeLength(p);
        QByteArray bytes(p, qsizetype(length));
        p += length;
        return bytes;
    }
    case TFieldType::ftWideString: {
        const std::uint32_t length = TakeLength(p);
        QString text(qsizetype(length), Qt::Uninitialized);
        std::memcpy(text.data(), p, length * sizeof(char16_t));
        p += length * sizeof(char16_t);
        return text;
    }
    case TFieldType::ftInteger: {
        std::int32_t value;
        std::memcpy(&value, p, sizeof value);
        p += sizeof value;
        return value;
    }
    case TFieldType::ftBoolean:
        return *p++ != 0;
    }
    return {};
}

void Skip(TFieldType type, const char *&p)
{
    switch (type) {
    case TFieldType::ftString:
        p += TakeLength(p);
        break;
    case TFieldType::ftWideString:
        p += TakeLength(p) * sizeof(char16_t);
        break;
    case TFieldType::ftInteger:
        p += sizeof(std::int32_t);
        break;
    case TFieldType::ftBoolean:
        ++p;
        break;
    }
}

} // namespace

namespace RowCodec {

QByteArray Empty(int fieldCount)
{
    return QByteArray(BitmapSize(fieldCount), '\0');
}

QByteArray Encode(const std::vector<TFieldType> &types, const std::vector<TFieldValue> &values)
{
    const int count = int(types.size());
    QByteArray out = Empty(count);
    for (int i = 0; i < count; ++i) {
        const TFieldValue &value = values[size_t(i)];
        if (std::holds_alternative<std::monostate>(value))
            continue;
        out[i / 8] = char(static_cast<unsigned char>(out[i / 8]) | (1u << (i % 8)));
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

std::vector<TFieldValue> Decode(const std::vector<TFieldType> &types, const QByteArray &row)
{
    const int count = int(types.size());
    std::vector<TFieldValue> values(types.size());
    const char *p = row.constData() + BitmapSize(count);
    for (int i = 0; i < count; ++i) {
        if (!IsNull(row, i))
            values[size_t(i)] = Take(types[size_t(i)], p);
    }
    return values;
}

TFieldValue DecodeField(const std::vector<TFieldType> &types, const QByteArray &row, int field)
{
    if (IsNull(row, field))
        return {};
    const char *p = row.constData() + BitmapSize(int(types.size()));
    for (int i = 0; i < field; ++i) {
        if (!IsNull(row, i))
            Skip(types[size_t(i)], p);
    }
    return Take(types[size_t(field)], p);
}

} // namespace RowCodec
