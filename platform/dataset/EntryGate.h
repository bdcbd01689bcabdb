#pragma once

#include "platform/dataset/FieldValue.h"

#include <QString>

class TField;

// The whole code points of AText that AKeep takes, in order, as long as they fit in ARoom UTF-16
// units (negative: no limit); once one that is taken does not fit, none after it is kept (one
// that is not taken takes no room). A half of a surrogate pair without its other half is never
// kept. What is not kept goes to ARefused when given.
template<typename TKeep>
QString KeepWhole(QStringView AText, qsizetype ARoom, TKeep AKeep, QString *ARefused = nullptr)
{
    QString kept;
    kept.reserve(ARoom >= 0 ? qMin(AText.size(), ARoom) : AText.size());
    bool full = false;
    for (qsizetype at = 0; at < AText.size();) {
        const QChar unit = AText.at(at);
        const bool pair = unit.isHighSurrogate() && at + 1 < AText.size()
            && AText.at(at + 1).isLowSurrogate();
        const qsizetype width = pair ? 2 : 1;
        const QStringView character = AText.mid(at, width);
        at += width;
        const char32_t codePoint = pair ? QChar::surrogateToUcs4(unit, character.at(1))
                                        : char32_t(unit.unicode());
        const bool taken = (pair || !unit.isSurrogate()) && AKeep(codePoint);
        full = full || (taken && ARoom >= 0 && kept.size() + width > ARoom);
        if (!taken || full) {
            if (ARefused)
                ARefused->append(character);
            continue;
        }
        kept.append(character);
    }
    return kept;
}

// What a user may enter into a field, whatever the way in (typing, paste, drop, input method)
// and whatever the editor, so that what an editor shows is exactly what the field will store:
//   - the editor's whole text stays composed (NFC): what arrives is composed with the text
//     around it, so a letter and a combining mark, or Hangul jamo, become the one character the
//     field holds, and marks stand in canonical order;
//   - line breaks (CR LF, CR, LF, U+2028, U+2029) become one "\n" each in a multi-line editor;
//     in a one-line editor a run of them becomes one space;
//   - refused are control characters, noncharacters, halves of surrogate pairs, what the
//     field's kind cannot hold (for narrow text, what the code page lacks: entered text is never
//     replaced by a similar character; for an integer, anything but digits and signs), and what
//     goes past the field's Size, judged on the composed text; a letter and the combining marks
//     on it are kept or refused together, and what is refused takes no room;
//   - everything else is kept, in its place.
// Text the program itself assigns to a field follows the field's own conversion instead.
class TEntryGate
{
public:
    // A gate that takes any text of one line.
    TEntryGate() = default;
    // ASize UTF-16 units limit narrow and wide text (negative: no limit); other kinds have none.
    TEntryGate(TFieldType AKind, int ASize, bool AMultiLine);
    // The gate of a field's kind and Size; without a field, one that takes any text.
    static TEntryGate For(const TField *AField, bool AMultiLine);

    TFieldType Kind() const { return FKind; }
    // The most UTF-16 units the field takes, or -1 for no limit.
    int Limit() const
    {
        return FKind == TFieldType::ftString || FKind == TFieldType::ftWideString ? FSize : -1;
    }
    bool MultiLine() const { return FMultiLine; }

    // What an action of the user comes to: the part [From, To) of the editor's text is replaced
    // by Text, after which the caret stands at From + Text.size().
    struct TEdit
    {
        int From = 0;
        int To = 0;
        QString Text;
        // The characters that were refused, in the order they came.
        QString Refused;
        // Whether the editor carries the edit out: not when everything that arrived was
        // refused, nor when nothing arrived and nothing was selected.
        bool Changes = false;
        // Whether the edit is exactly the action as asked, which an editor may carry out itself.
        bool Plain = false;
    };

    // The user puts AArriving in place of [AFrom, ATo) of an editor's text AText (a key, a
    // paste, a drop, an input method's text; empty to delete). When everything that arrives is
    // refused, nothing changes: the selection stays as it was.
    TEdit Enter(const QString &AText, int AFrom, int ATo, const QString &AArriving) const;

    // Whether a whole text may stand in an editor of the field: composed, of characters the
    // gate accepts, within Size.
    bool Holds(QStringView AText) const;

    // Whether the character may stand in the field at all.
    bool Accepts(char32_t ACodePoint) const;

private:
    // The units of AText (a character and the marks on it) that the field takes, as long as
    // they fit in ARoom UTF-16 units (negative: no limit); the rest goes to ARefused.
    QString Keep(QStringView AText, qsizetype ARoom, QString *ARefused) const;
    // The room left where AUsed UTF-16 units of the text stay (negative: no limit).
    qsizetype Room(qsizetype AUsed) const;
    bool AcceptsAll(QStringView AText) const;

    TFieldType FKind = TFieldType::ftWideString;
    int FSize = -1;
    bool FMultiLine = false;
};
