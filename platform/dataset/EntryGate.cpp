#include "platform/dataset/EntryGate.h"

#include "platform/core/AnsiCodePage.h"
#include "platform/dataset/Field.h"

#include <algorithm>

namespace {

// The code point that starts at AAt and the number of UTF-16 units it takes; a half of a
// surrogate pair without its other half is returned as itself.
std::pair<char32_t, qsizetype> CodePointAt(QStringView AText, qsizetype AAt)
{
    const QChar unit = AText.at(AAt);
    if (unit.isHighSurrogate() && AAt + 1 < AText.size() && AText.at(AAt + 1).isLowSurrogate())
        return {QChar::surrogateToUcs4(unit, AText.at(AAt + 1)), 2};
    return {unit.unicode(), 1};
}

// Where the code point that ends just before AAt starts.
qsizetype StartBefore(QStringView AText, qsizetype AAt)
{
    if (AAt >= 2 && AText.at(AAt - 1).isLowSurrogate() && AText.at(AAt - 2).isHighSurrogate())
        return AAt - 2;
    return AAt - 1;
}

bool IsLineBreak(char32_t ACodePoint)
{
    return ACodePoint == u'\n' || ACodePoint == u'\r' || ACodePoint == QChar::LineSeparator
        || ACodePoint == QChar::ParagraphSeparator;
}

// Line breaks as an editor takes them: one "\n" each in a multi-line editor (CR LF is one),
// one space for each run of them in a one-line editor.
QString Breaks(const QString &AText, bool AMultiLine)
{
    const auto isBreak = [](QChar AUnit) { return IsLineBreak(AUnit.unicode()); };
    if (std::none_of(AText.begin(), AText.end(), isBreak))
        return AText;
    QString text;
    text.reserve(AText.size());
    for (qsizetype at = 0; at < AText.size(); ++at) {
        if (!isBreak(AText.at(at))) {
            text.append(AText.at(at));
        } else if (AMultiLine) {
            if (AText.at(at) == u'\r' && at + 1 < AText.size() && AText.at(at + 1) == u'\n')
                ++at;
            text.append(u'\n');
        } else {
            while (at + 1 < AText.size() && isBreak(AText.at(at + 1)))
                ++at;
            text.append(u' ');
        }
    }
    return text;
}

// Whether a character may compose with the one before it: a combining mark, or a Hangul vowel
// or final consonant jamo.
bool JoinsPrevious(char32_t ACodePoint)
{
    return QChar::isMark(ACodePoint) || QChar::combiningClass(ACodePoint) != 0
        || (ACodePoint >= 0x1160 && ACodePoint <= 0x11FF)
        || (ACodePoint >= 0xD7B0 && ACodePoint <= 0xD7FF);
}

// Where the character before AAt starts, with the marks (or jamo) after it up to AAt.
qsizetype LastStarter(QStringView AText, qsizetype AAt)
{
    qsizetype at = AAt;
    while (at > 0) {
        at = StartBefore(AText, at);
        if (!JoinsPrevious(CodePointAt(AText, at).first))
            break;
    }
    return at;
}

// Where the unit that starts at AAt (a character and the marks on it) ends.
qsizetype UnitEnd(QStringView AText, qsizetype AAt)
{
    qsizetype at = AAt + CodePointAt(AText, AAt).second;
    while (at < AText.size() && QChar::isMark(CodePointAt(AText, at).first))
        at += CodePointAt(AText, at).second;
    return at;
}

} // namespace

TEntryGate::TEntryGate(TFieldType AKind, int ASize, bool AMultiLine)
    : FKind(AKind)
    , FSize(ASize < 0 ? -1 : ASize)
    , FMultiLine(AMultiLine)
{
}

TEntryGate TEntryGate::For(const TField *AField, bool AMultiLine)
{
    if (!AField)
        return TEntryGate(TFieldType::ftWideString, -1, AMultiLine);
    return TEntryGate(AField->DataType(), AField->Size(), AMultiLine);
}

bool TEntryGate::Accepts(char32_t ACodePoint) const
{
    if (FKind == TFieldType::ftInteger)
        return (ACodePoint >= u'0' && ACodePoint <= u'9') || ACodePoint == u'+'
            || ACodePoint == u'-';
    if (IsLineBreak(ACodePoint))
        return FMultiLine && ACodePoint == u'\n';
    if (QChar::category(ACodePoint) == QChar::Other_Control || QChar::isNonCharacter(ACodePoint)
        || QChar::isSurrogate(ACodePoint) || ACodePoint > QChar::LastValidCodePoint)
        return false;
    if (FKind == TFieldType::ftString)
        return ACodePoint <= 0xFFFF && AnsiCodePage::Contains(char16_t(ACodePoint));
    return true;
}

qsizetype TEntryGate::Room(qsizetype AUsed) const
{
    return Limit() >= 0 ? qMax<qsizetype>(0, Limit() - AUsed) : -1;
}

bool TEntryGate::AcceptsAll(QStringView AText) const
{
    for (qsizetype at = 0; at < AText.size();) {
        const auto [codePoint, width] = CodePointAt(AText, at);
        if (!Accepts(codePoint))
            return false;
        at += width;
    }
    return true;
}

QString TEntryGate::Keep(QStringView AText, qsizetype ARoom, QString *ARefused) const
{
    QString kept;
    kept.reserve(ARoom >= 0 ? qMin(AText.size(), ARoom) : AText.size());
    bool full = false;
    for (qsizetype at = 0; at < AText.size();) {
        // One unit: a character and the combining marks on it. A control character, a half of
        // a pair and a mark with nothing to sit on each stand alone.
        const qsizetype start = at;
        const auto [codePoint, width] = CodePointAt(AText, at);
        at += width;
        bool accepted = Accepts(codePoint);
        const bool carriesMarks = !QChar::isMark(codePoint) && !QChar::isSurrogate(codePoint)
            && QChar::category(codePoint) != QChar::Other_Control;
        while (carriesMarks && at < AText.size() && QChar::isMark(CodePointAt(AText, at).first)) {
            const auto [mark, markWidth] = CodePointAt(AText, at);
            accepted = accepted && Accepts(mark);
            at += markWidth;
        }
        const QStringView unit = AText.mid(start, at - start);
        full = full || (accepted && ARoom >= 0 && kept.size() + unit.size() > ARoom);
        if (!accepted || full)
            ARefused->append(unit);
        else
            kept.append(unit);
    }
    return kept;
}

bool TEntryGate::Holds(QStringView AText) const
{
    return (Limit() < 0 || AText.size() <= Limit()) && AcceptsAll(AText)
        && AText.toString().normalized(QString::NormalizationForm_C) == AText;
}

TEntryGate::TEdit TEntryGate::Enter(const QString &AText, int AFrom, int ATo,
                                     const QString &AArriving) const
{
    const qsizetype from = qBound(0, qMin(AFrom, ATo), int(AText.size()));
    const qsizetype to = qBound(int(from), qMax(AFrom, ATo), int(AText.size()));
    const qsizetype after = AText.size() - to;
    const QString arriving = Breaks(AArriving, FMultiLine);
    const auto composed = [](QStringView AComposing) {
        return AComposing.toString().normalized(QString::NormalizationForm_C);
    };

    // What arrives is composed with the character before it (and the marks on it) when the two
    // make a character that the field takes whole; otherwise it is judged alone and the
    // character before stays as it is.
    qsizetype start = from;
    QString kept;
    QString refused;
    const qsizetype segment = LastStarter(AText, from);
    if (segment < from && !arriving.isEmpty()) {
        const QStringView before = QStringView(AText).mid(segment, from - segment);
        const QString joined = composed(before.toString() + arriving);
        if (!joined.startsWith(before)) {
            QString joinedRefused;
            const QString joinedKept = Keep(joined, Room(segment + after), &joinedRefused);
            if (joinedKept.startsWith(QStringView(joined).left(UnitEnd(joined, 0)))) {
                start = segment;
                kept = joinedKept;
                refused = joinedRefused;
            }
        }
    }
    if (start == from)
        kept = Keep(composed(arriving), Room(from + after), &refused);

    const TEdit unchanged{int(from), int(from), {}, AArriving, false, false};
    if (!refused.isEmpty() && kept == QStringView(AText).mid(start, from - start))
        return {int(from), int(from), {}, refused, false, false};

    // What is left around a refused character, and the text after the caret, may compose anew;
    // composing only shortens the text.
    const QString result = composed(AText.left(start) + kept + AText.right(after));
    qsizetype same = 0;
    while (same < from && same < result.size() && AText.at(same) == result.at(same))
        ++same;
    if (same > 0 && result.at(same - 1).isHighSurrogate())
        --same;
    qsizetype tail = 0;
    while (tail < after && tail < result.size() - same
           && AText.at(AText.size() - 1 - tail) == result.at(result.size() - 1 - tail))
        ++tail;
    if (tail > 0 && result.at(result.size() - tail).isLowSurrogate())
        --tail;
    TEdit edit;
    edit.From = int(same);
    edit.To = int(AText.size() - tail);
    edit.Text = result.mid(same, result.size() - same - tail);
    edit.Refused = refused;

    // A composition that brought in what the field cannot hold, or made the text longer than
    // Size, is refused whole.
    const bool grows = Limit() >= 0 && result.size() > Limit() && result.size() > AText.size();
    if (grows || !AcceptsAll(edit.Text))
        return unchanged;
    // What was kept goes in even where it equals what it replaces: the selection it replaced
    // gives way to the caret after it, as typing over a selection does.
    edit.Changes = result != AText || edit.From != edit.To || !edit.Text.isEmpty();
    edit.Plain = edit.From == from && edit.To == to && edit.Text == AArriving;
    return edit;
}
