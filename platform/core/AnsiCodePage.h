#pragma once

#include <QByteArray>
#include <QString>

// Narrow text: single bytes in Windows-1257, the Baltic code page of the Estonian locale. It is
// used on every machine, whatever its locale, so stored narrow values read the same everywhere.
namespace AnsiCodePage {

// Unicode text to narrow bytes. A character the code page lacks becomes its base letter where
// one exists in the code page ("ñ" gives "n"), else "?"; a surrogate pair gives one "?".
QByteArray FromUnicode(const QString &AText);

// Narrow bytes to Unicode text. A byte the code page leaves undefined gives a character that
// converts back to the same byte.
QString ToUnicode(const QByteArray &ABytes);

// Whether the character can be stored as itself.
bool Contains(char16_t AChar);

} // namespace AnsiCodePage
