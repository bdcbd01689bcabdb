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

QString TEntryGate::Filter(const QString &AText, qsizetype ARoom, QString *ARefused) const
{
    QString text = AText;
    if (FMultiLine) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        for (QChar &unit : text) {
            if (IsLineBreak(unit.unicode()))
                unit = u'\n';
        }
    }
    text = text.normalized(QString::NormalizationForm_C);

    QString kept;
    kept.reserve(ARoom >= 0 ? qMin(text.size(), ARoom) : text.size());
    QString refused;
    bool full = false;
    for (qsizetype at = 0; at < text.size();) {
        // One unit: a character and the combining marks on it. A control character, a half of
        // a pair and a mark with nothing to sit on each stand alone.
        const qsizetype start = at;
        const auto [codePoint, width] = CodePointAt(text, at);
        at += width;
        bool accepted = Accepts(codePoint);
        const bool carriesMarks = !QChar::isMark(codePoint) && !QChar::isSurrogate(codePoint)
            && QChar::category(codePoint) != QChar::Other_Control;
        while (carriesMarks && at < text.size() && QChar::isMark(CodePointAt(text, at).first)) {
            const auto [mark, markWidth] = CodePointAt(text, at);
            accepted = accepted && Accepts(mark);
            at += markWidth;
        }
        const QStringView unit = QStringView(text).mid(start, at - start);
        full = full || (accepted && ARoom >= 0 && kept.size() + unit.size() > ARoom);
        if (!accepted || full)
            refused.append(unit);
        else
            kept.append(unit);
    }
    if (refused.isEmpty())
        return kept;
    if (ARefused)
        ARefused->append(refused);
    // What is left around a refused character may compose anew; composing only shortens it.
    return kept.normalized(QString::NormalizationForm_C);
}

TEntryGate::TResult TEntryGate::Apply(const TEntryState &ABefore, const TEntryState &AAfter) const
{
    const QString &before = ABefore.Text;
    const QString &after = AAfter.Text;
    if (before == after)
        return {AAfter, {}, false};

    // The part of the text the action replaced: it starts no later than the selection did (a
    // run of equal letters must not move an insertion), and no pair is split at either end.
    const qsizetype shorter = qMin(before.size(), after.size());
    const qsizetype selectionStart = qBound(0, qMin(ABefore.Anchor, ABefore.Position),
                                            int(before.size()));
    qsizetype from = std::mismatch(before.begin(), before.begin() + shorter, after.begin()).first
        - before.begin();
    from = qMin(from, selectionStart);
    if (from > 0 && after.at(from - 1).isHighSurrogate())
        --from;
    // It ends no earlier than the selection did: text the action replaced is not kept as old
    // text where the new text happens to end as the old one did.
    const qsizetype selectionEnd = qBound(0, qMax(ABefore.Anchor, ABefore.Position),
                                          int(before.size()));
    const qsizetype untouched = qMin(shorter - from, before.size() - selectionEnd);
    qsizetype tail = 0;
    while (tail < untouched
           && before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    if (tail > 0 && after.at(after.size() - tail).isLowSurrogate())
        --tail;
    const qsizetype to = after.size() - tail;

    // A combining mark that arrives composes with the letter before it, when the two make one
    // character the field takes; otherwise the mark alone is judged and the letter stays.
    qsizetype marksEnd = from;
    while (marksEnd < to && QChar::isMark(CodePointAt(after, marksEnd).first))
        marksEnd += CodePointAt(after, marksEnd).second;
    if (marksEnd > from && from > 0) {
        const qsizetype base = StartBefore(after, from);
        const QString joined
            = after.mid(base, marksEnd - base).normalized(QString::NormalizationForm_C);
        const auto [codePoint, width] = CodePointAt(joined, 0);
        if (width == joined.size() && Accepts(codePoint))
            from = base;
    }

    const QString arrived = after.mid(from, to - from);
    const qsizetype room = Limit() >= 0 ? qMax<qsizetype>(0, Limit() - from - tail) : -1;
    QString refused;
    const QString kept = Filter(arrived, room, &refused);
    if (kept == arrived)
        return {AAfter, {}, false};
    if (kept.isEmpty() && !refused.isEmpty())
        return {ABefore, refused, true};

    const QString shown = after.left(from) + kept + after.right(tail);
    const auto place = [&](int ACaret) {
        const qsizetype caret = qBound(0, ACaret, int(after.size()));
        if (caret <= from)
            return int(caret);
        if (caret >= to)
            return int(caret - (after.size() - shown.size()));
        return int(from + kept.size());
    };
    return {{shown, place(AAfter.Anchor), place(AAfter.Position)}, refused, true};
}
