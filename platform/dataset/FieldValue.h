#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <variant>
#include <vector>

// One field's value: null, narrow bytes, wide text, a 32-bit integer or a Boolean.
using TFieldValue = std::variant<std::monostate, QByteArray, QString, std::int32_t, bool>;

enum class TFieldType : std::uint8_t { ftString, ftWideString, ftInteger, ftBoolean };

// A row packed into one byte array: a null bitmap, then each non-null value in field order
// (integers as 4 bytes, Booleans as 1, texts as a length and their bytes or UTF-16 units).
// Packing keeps a table of many short rows small: one allocation per row, no per-cell objects.
namespace RowCodec {

QByteArray Encode(const std::vector<TFieldType> &ATypes, const std::vector<TFieldValue> &AValues);
std::vector<TFieldValue> Decode(const std::vector<TFieldType> &ATypes, const QByteArray &ARow);
TFieldValue DecodeField(const std::vector<TFieldType> &ATypes, const QByteArray &ARow, int AField);
// A row with every field null.
QByteArray Empty(int AFieldCount);

} // namespace RowCodec
