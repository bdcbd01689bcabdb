#include "platform/core/AnsiCodePage.h"

#include <array>

namespace {

// Windows-1257 bytes 0x80 to 0xFF. Each byte the code page leaves undefined maps to a character
// that nobody types and that the code page lacks, so stored bytes survive being read and written
// back: the C1 control of the same value, as the system conversion does, and for 0xA1 and 0xA5
// (where the value would be the Latin-1 letters "¡" and "¥") the private-use U+F8A1 and U+F8A5.
constexpr std::array<char16_t, 128> HIGH_HALF = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x008A, 0x2039, 0x008C, 0x00A8, 0x02C7, 0x00B8,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x009A, 0x203A, 0x009C, 0x00AF, 0x02DB, 0x009F,
    0x00A0, 0xF8A1, 0x00A2, 0x00A3, 0x00A4, 0xF8A5, 0x00A6, 0x00A7,
    0x00D8, 0x00A9, 0x0156, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00C6,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00F8, 0x00B9, 0x0157, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00E6,
    0x0104, 0x012E, 0x0100, 0x0106, 0x00C4, 0x00C5, 0x0118, 0x0112,
    0x010C, 0x00C9, 0x0179, 0x0116, 0x0122, 0x0136, 0x012A, 0x013B,
    0x0160, 0x0143, 0x0145, 0x00D3, 0x014C, 0x00D5, 0x00D6, 0x00D7,
    0x0172, 0x0141, 0x015A, 0x016A, 0x00DC, 0x017B, 0x017D, 0x00DF,
    0x0105, 0x012F, 0x0101, 0x0107, 0x00E4, 0x00E5, 0x0119, 0x0113,
    0x010D, 0x00E9, 0x017A, 0x0117, 0x0123, 0x0137, 0x012B, 0x013C,
    0x0161, 0x0144, 0x0146, 0x00F3, 0x014D, 0x00F5, 0x00F6, 0x00F7,
    0x0173, 0x0142, 0x015B, 0x016B, 0x00FC, 0x017C, 0x017E, 0x02D9,
};

// The byte for a character, or -1 when the code page lacks it.
int ByteFor(char16_t AChar)
{
    if (AChar < 0x80)
        return AChar;
    for (int i = 0; i < 128; ++i) {
        if (HIGH_HALF[i] == AChar)
            return 0x80 + i;
    }
    return -1;
}

// A similar character the code page has: the base letter of a decomposable character whose
// other parts are all combining marks ("ñ", "ğ", the full-width "Ａ").
int BestFit(char16_t AChar)
{
    const QString decomposed = QString(QChar(AChar)).normalized(QString::NormalizationForm_KD);
    if (decomposed.isEmpty() || decomposed.at(0) == QChar(AChar))
        return -1;
    for (qsizetype i = 1; i < decomposed.size(); ++i) {
        if (!decomposed.at(i).isMark())
            return -1;
    }
    return ByteFor(decomposed.at(0).unicode());
}

} // namespace

namespace AnsiCodePage {

bool Contains(char16_t AChar)
{
    return ByteFor(AChar) >= 0;
}

QByteArray FromUnicode(const QString &AText)
{
    QByteArray out;
    out.reserve(AText.size());
    for (qsizetype i = 0; i < AText.size(); ++i) {
        const char16_t ch = AText.at(i).unicode();
        if (QChar::isHighSurrogate(ch) && i + 1 < AText.size()
            && QChar::isLowSurrogate(AText.at(i + 1).unicode())) {
            out.append('?');
            ++i;
            continue;
        }
        int byte = ByteFor(ch);
        if (byte < 0)
            byte = BestFit(ch);
        out.append(byte < 0 ? '?' : char(byte));
    }
    return out;
}

QString ToUnicode(const QByteArray &ABytes)
{
    QString out(ABytes.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (const char c : ABytes) {
        const auto byte = static_cast<unsigned char>(c);
        *dst++ = QChar(byte < 0x80 ? char16_t(byte) : HIGH_HALF[byte - 0x80]);
    }
    return out;
}

} // namespace AnsiCodePage
