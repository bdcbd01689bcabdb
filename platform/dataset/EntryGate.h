#pragma once

#include "platform/dataset/FieldValue.h"

#include <QString>

class TField;

// An editor's text and its selection (anchor and caret position, in UTF-16 units).
struct TEntryState
{
    QString Text;
    int Anchor = 0;
    int Position = 0;

    friend bool operator==(const TEntryState &, const TEntryState &) = default;
};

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
//   - text is composed to NFC, so a letter and a combining mark arrive as the one character the
//     field holds;
//   - refused are control characters (a multi-line editor keeps its line breaks, CR LF and CR
//     each becoming one "\n"), noncharacters, halves of surrogate pairs, what the field's kind
//     cannot hold (for narrow text, what the code page lacks: entered text is never replaced by
//     a similar character; for an integer, anything but digits and signs), and what goes past
//     the field's Size; a letter and the combining marks on it are kept or refused together, so
//     that no other letter is stored than the one the clerk sees, and what is refused takes no
//     room;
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

    struct TResult
    {
        TEntryState State;      // what the editor shows now
        QString Refused;        // the characters that were refused, in the order they came
        bool Changed = false;   // State differs from what the editor showed after the action
    };

    // An editor went from ABefore to AAfter by one action of the user. What the action brought
    // in passes the gate; the rest of the text stays as it was and the caret keeps its place
    // relative to it. When everything the action brought in is refused, the editor goes back
    // to ABefore, its selection included.
    TResult Apply(const TEntryState &ABefore, const TEntryState &AAfter) const;

    // What may enter of AText where ARoom UTF-16 units are left (negative: no limit); the
    // refused characters are appended to ARefused.
    QString Filter(const QString &AText, qsizetype ARoom, QString *ARefused = nullptr) const;

    // Whether the character may stand in the field at all.
    bool Accepts(char32_t ACodePoint) const;

private:
    TFieldType FKind = TFieldType::ftWideString;
    int FSize = -1;
    bool FMultiLine = false;
};
