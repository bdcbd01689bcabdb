// Fuzz target for the places where outside text enters the data: text assigned to each kind of
// field, narrow bytes, and the narrow code page both ways. Besides "no crash, no undefined
// behaviour" it checks what must hold after every step:
// - a refused text leaves the old value; only texts that are no value of the kind are refused;
// - a stored value fits its field's kind and Size, and is what the cutting rules give;
// - a wide value is never cut inside a surrogate pair;
// - values survive being posted into the table;
// - narrow text round trips are stable;
// - what the entry gate lets in is NFC, holds only characters the field accepts, fits its Size,
//   and an editor's text after the gate is stored and read back exactly as it is shown.
//
// The input is a list of steps: a byte choosing the step, a byte with its length, the payload.

#include "platform/core/AnsiCodePage.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DatabaseError.h"
#include "platform/dataset/EntryGate.h"
#include "platform/dataset/BooleanField.h"
#include "platform/dataset/IntegerField.h"
#include "platform/dataset/StringField.h"
#include "platform/dataset/WideStringField.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

namespace {

[[noreturn]] void Fault(const char *AWhat, const QString &AInput)
{
    std::fprintf(stderr, "FAULT: %s\n  input (UTF-16 units):", AWhat);
    for (const QChar ch : AInput)
        std::fprintf(stderr, " %04X", unsigned(ch.unicode()));
    std::fprintf(stderr, "\n");
    std::abort();
}

void Require(bool ACondition, const char *AWhat, const QString &AInput)
{
    if (!ACondition)
        Fault(AWhat, AInput);
}

// The payload as UTF-16 code units, lone surrogates and all.
QString Utf16(const QByteArray &APayload)
{
    QString text;
    for (qsizetype i = 0; i + 1 < APayload.size(); i += 2) {
        text.append(QChar(char16_t(static_cast<unsigned char>(APayload[i])
                                   | static_cast<unsigned char>(APayload[i + 1]) << 8)));
    }
    return text;
}

// What an integer text means, worked out here on its own: an optional sign and ASCII digits,
// within 32 bits; nothing otherwise.
std::optional<std::int32_t> IntegerOf(const QString &AText)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < AText.size() && (AText[i] == u'+' || AText[i] == u'-'))
        negative = AText[i++] == u'-';
    if (i == AText.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < AText.size(); ++i) {
        const char16_t ch = AText[i].unicode();
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
        value = value * 10 + (ch - u'0');
        if (value > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return std::int32_t(value);
}

// What a Boolean text means: "True" or "False", letters in either case.
std::optional<bool> BooleanOf(const QString &AText)
{
    const auto asciiLower = [](const QString &AValue) {
        QString lower = AValue;
        for (QChar &ch : lower) {
            if (ch >= u'A' && ch <= u'Z')
                ch = QChar(ch.unicode() + 32);
        }
        return lower;
    };
    const QString lower = asciiLower(AText);
    if (lower == u"true")
        return true;
    if (lower == u"false")
        return false;
    return std::nullopt;
}

// Narrow bytes as a field keeps them: up to the first zero byte, at most Size bytes.
QByteArray CutNarrow(QByteArray ABytes, int ASize)
{
    const qsizetype zero = ABytes.indexOf('\0');
    if (zero >= 0)
        ABytes.truncate(zero);
    return ABytes.left(ASize);
}

bool HasLoneSurrogate(const QString &AText)
{
    for (qsizetype i = 0; i < AText.size(); ++i) {
        if (AText[i].isHighSurrogate()) {
            if (i + 1 == AText.size() || !AText[i + 1].isLowSurrogate())
                return true;
            ++i;
        } else if (AText[i].isLowSurrogate()) {
            return true;
        }
    }
    return false;
}

// The table the steps work on: a field of every kind, narrow and wide with the default Size and
// with a Size the input chooses.
struct TFuzzTable
{
    explicit TFuzzTable(int ANarrowSize, int AWideSize)
    {
        FNarrow = new TStringField(&FTable);
        FNarrow->setFieldName(u"Narrow"_qs);
        FNarrowSized = new TStringField(&FTable);
        FNarrowSized->setFieldName(u"NarrowSized"_qs);
        FNarrowSized->setSize(ANarrowSize);
        FWide = new TWideStringField(&FTable);
        FWide->setFieldName(u"Wide"_qs);
        FWideSized = new TWideStringField(&FTable);
        FWideSized->setFieldName(u"WideSized"_qs);
        FWideSized->setSize(AWideSize);
        FInteger = new TIntegerField(&FTable);
        FInteger->setFieldName(u"Integer"_qs);
        FBoolean = new TBooleanField(&FTable);
        FBoolean->setFieldName(u"Boolean"_qs);
        FTable.CreateDataSet();
        FTable.Insert();
    }

    TClientDataSet FTable;
    TStringField *FNarrow;
    TStringField *FNarrowSized;
    TWideStringField *FWide;
    TWideStringField *FWideSized;
    TIntegerField *FInteger;
    TBooleanField *FBoolean;
    // The text of a single-line and of a multi-line editor of each text or integer field, as the
    // entry gate left it.
    QString FEntered[5][2];
};

// Assigns text; returns whether the field took it. A refusal must leave the old value.
bool Assign(TField *AField, const QString &AText)
{
    const TFieldValue before = AField->Value();
    try {
        AField->setAsString(AText);
        return true;
    } catch (const EDatabaseError &) {
        Require(AField->Value() == before, "a refused text changed the value", AText);
        return false;
    }
}

void NarrowText(TStringField *AField, const QString &AText)
{
    Require(Assign(AField, AText), "narrow text refused", AText);
    const TFieldValue value = AField->Value();
    const QByteArray expected = CutNarrow(AnsiCodePage::FromUnicode(AText), AField->Size());
    if (expected.isEmpty()) {
        Require(AField->IsNull(), "narrow text with no bytes left is not null", AText);
        return;
    }
    const auto *bytes = std::get_if<QByteArray>(&value);
    Require(bytes, "narrow field holds no bytes", AText);
    Require(bytes->size() <= AField->Size(), "narrow value longer than Size", AText);
    Require(*bytes == expected, "narrow value is not the text's bytes cut to Size", AText);
    Require(AField->AsString() == AnsiCodePage::ToUnicode(expected), "narrow text reads back "
            "otherwise", AText);
}

void NarrowBytes(TStringField *AField, const QByteArray &ABytes)
{
    const QString shown = QString::fromLatin1(ABytes);
    try {
        AField->setAsAnsiString(ABytes);
    } catch (const EDatabaseError &) {
        Fault("narrow bytes refused", shown);
    }
    const QByteArray expected = CutNarrow(ABytes, AField->Size());
    Require(expected.isEmpty() ? AField->IsNull() : AField->AsAnsiString() == expected,
            "narrow bytes are not stored cut at zero and Size", shown);
}

void WideText(TWideStringField *AField, const QString &AText)
{
    Require(Assign(AField, AText), "wide text refused", AText);
    const QString stored = AField->AsString();
    const int size = AField->Size();
    Require(stored.size() <= size, "wide value longer than Size", AText);
    // The text's characters (whole pairs; a half that lost its other half is dropped), as many
    // as fit in Size units.
    QString expected;
    for (qsizetype i = 0; i < AText.size(); ++i) {
        QString character(AText[i]);
        if (AText[i].isHighSurrogate() && i + 1 < AText.size() && AText[i + 1].isLowSurrogate())
            character += AText[++i];
        else if (AText[i].isSurrogate())
            continue;
        if (expected.size() + character.size() > size)
            break;
        expected += character;
    }
    Require(stored == expected, "wide value cut at the wrong place", AText);
    Require(!HasLoneSurrogate(stored), "half a surrogate pair stored", AText);
    Require(stored.isEmpty() == AField->IsNull(), "empty wide value is not null", AText);
}

void IntegerText(TIntegerField *AField, const QString &AText)
{
    const bool taken = Assign(AField, AText);
    if (AText.isEmpty()) {
        Require(taken && AField->IsNull(), "empty integer text does not clear", AText);
        return;
    }
    const std::optional<std::int32_t> meant = IntegerOf(AText);
    Require(taken == meant.has_value(), taken ? "integer text taken that is no whole number"
                                              : "whole number refused", AText);
    if (taken) {
        Require(AField->AsInteger() == *meant, "integer stored otherwise", AText);
        Require(IntegerOf(AField->AsString()) == meant, "integer reads back otherwise", AText);
    }
}

void BooleanText(TBooleanField *AField, const QString &AText)
{
    const bool taken = Assign(AField, AText);
    if (AText.isEmpty()) {
        Require(taken && AField->IsNull(), "empty Boolean text does not clear", AText);
        return;
    }
    const std::optional<bool> meant = BooleanOf(AText);
    Require(taken == meant.has_value(), taken ? "Boolean text taken that is neither True nor "
                                                "False"
                                              : "True or False refused", AText);
    if (taken) {
        Require(AField->AsBoolean() == *meant, "Boolean stored otherwise", AText);
        Require(AField->AsString() == (*meant ? u"True" : u"False"), "Boolean reads back "
                "otherwise", AText);
    }
}

void CodePage(const QByteArray &APayload)
{
    const QString shown = QString::fromLatin1(APayload);
    // Bytes to text and back: one character per byte, and the same bytes again.
    const QString decoded = AnsiCodePage::ToUnicode(APayload);
    Require(decoded.size() == APayload.size(), "not one character per byte", shown);
    Require(AnsiCodePage::FromUnicode(decoded) == APayload, "bytes change on a round trip",
            shown);
    // Text to bytes: one byte per character (a surrogate pair is one), and stable after that.
    const QString text = Utf16(APayload);
    const QByteArray encoded = AnsiCodePage::FromUnicode(text);
    qsizetype characters = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++characters) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    Require(encoded.size() == characters, "not one byte per character", text);
    const QString again = AnsiCodePage::ToUnicode(encoded);
    Require(AnsiCodePage::FromUnicode(again) == encoded, "encoded text is not stable", text);
    Require(AnsiCodePage::ToUnicode(AnsiCodePage::FromUnicode(again)) == again,
            "decoded text is not stable", text);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        if (AnsiCodePage::Contains(ch)) {
            Require(AnsiCodePage::FromUnicode(QString(QChar(ch))).size() == 1
                        && AnsiCodePage::ToUnicode(AnsiCodePage::FromUnicode(QString(QChar(ch))))
                               == QString(QChar(ch)),
                    "a character the code page has does not survive", text);
        }
    }
}

// Every code point of a text is whole and one the gate accepts.
bool OnlyAccepted(const TEntryGate &AGate, const QString &AText)
{
    for (qsizetype i = 0; i < AText.size(); ++i) {
        char32_t codePoint = AText[i].unicode();
        if (AText[i].isHighSurrogate() && i + 1 < AText.size() && AText[i + 1].isLowSurrogate())
            codePoint = QChar::surrogateToUcs4(AText[i], AText[++i]);
        if (!AGate.Accepts(codePoint))
            return false;
    }
    return true;
}

// Text entered into an editor of a field: the payload's first byte chooses the field, whether
// the editor takes several lines and where the caret stands; the second how much of the text
// after the caret is selected; the rest arrives in place of the selection.
void Entry(TFuzzTable &ATable, const QByteArray &APayload)
{
    if (APayload.size() < 2)
        return;
    const auto choice = static_cast<unsigned char>(APayload[0]);
    const auto selecting = static_cast<unsigned char>(APayload[1]);
    TField *const fields[] = {ATable.FNarrow, ATable.FNarrowSized, ATable.FWide,
                              ATable.FWideSized, ATable.FInteger};
    const int which = choice % 5;
    TField *field = fields[which];
    const TEntryGate gate = TEntryGate::For(field, choice & 0x80);
    const QString arrived = Utf16(APayload.mid(2));

    QString &editor = ATable.FEntered[which][(choice & 0x80) ? 1 : 0];
    const auto whole = [&](qsizetype AAt) {
        return AAt > 0 && AAt < editor.size() && editor[AAt].isLowSurrogate() ? AAt - 1 : AAt;
    };
    const qsizetype caret = whole(editor.size() * ((choice >> 3) & 0x0F) / 15);
    const qsizetype selected = whole(caret + (editor.size() - caret) * (selecting % 16) / 15);
    const TEntryGate::TEdit edit = gate.Enter(editor, int(caret), int(selected), arrived);
    Require(edit.From >= 0 && edit.From <= edit.To && edit.To <= editor.size(),
            "an edit outside the text", arrived);
    const QString shown = editor.left(edit.From) + edit.Text + editor.mid(edit.To);
    // An edit that changes the text says so; one that says so changes it, or puts what was kept
    // of the arrival over a selection of the same text (the caret then stands after it).
    Require(edit.Changes || shown == editor, "a change the edit does not report", arrived);
    Require(!edit.Changes || shown != editor || !edit.Text.isEmpty(),
            "an edit reported that does nothing", arrived);
    Require(!edit.Plain || shown == editor.left(caret) + arrived + editor.mid(selected),
            "a plain edit is not the action as asked", arrived);
    Require(shown == shown.normalized(QString::NormalizationForm_C),
            "an editor's text is not NFC after an entry", arrived);
    Require(OnlyAccepted(gate, shown), "an editor shows a character the gate refuses", arrived);
    Require(gate.Limit() < 0 || shown.size() <= gate.Limit(), "an editor shows more than Size",
            arrived);
    Require(gate.Holds(shown), "the gate does not hold what it let in", arrived);
    // An editor undoes an edit by putting back the part it replaced: that must give the text
    // before the entry, whatever was refused.
    const QString undone = shown.left(edit.From) + editor.mid(edit.From, edit.To - edit.From)
        + shown.mid(edit.From + edit.Text.size());
    Require(undone == editor, "undo after an entry does not give back the text before it",
            arrived);
    // A refused input changes nothing: nothing of it can stand in the field, alone or with
    // what is around it.
    const QString composed = arrived.normalized(QString::NormalizationForm_C);
    bool refusedWhole = !composed.isEmpty();
    for (qsizetype i = 0; i < composed.size() && refusedWhole; ++i) {
        char32_t codePoint = composed[i].unicode();
        if (composed[i].isHighSurrogate() && i + 1 < composed.size()
            && composed[i + 1].isLowSurrogate())
            codePoint = QChar::surrogateToUcs4(composed[i], composed[++i]);
        refusedWhole = !gate.Accepts(codePoint) && !QChar::isMark(codePoint)
            && QChar::combiningClass(codePoint) == 0
            && !(codePoint >= 0x1100 && codePoint <= 0x11FF)
            && codePoint != u'\n' && codePoint != u'\r' && codePoint != QChar::LineSeparator
            && codePoint != QChar::ParagraphSeparator;
    }
    Require(!refusedWhole || !edit.Changes, "a refused input changed the text", arrived);
    editor = shown;
    if (field == ATable.FInteger)
        return;
    Require(Assign(field, shown), "entered text refused", shown);
    Require(field->AsString() == shown, "entered text is stored otherwise than shown", shown);
}

// Posting writes the row into the table; every value must read back as it was.
void PostAndEdit(TFuzzTable &ATable)
{
    std::vector<TFieldValue> before;
    for (const TField *field : ATable.FTable.Fields())
        before.push_back(field->Value());
    ATable.FTable.Post();
    for (qsizetype i = 0; i < ATable.FTable.Fields().size(); ++i) {
        Require(ATable.FTable.Fields()[i]->Value() == before[std::size_t(i)],
                "a value changed when posted", ATable.FTable.Fields()[i]->FieldName());
    }
    ATable.FTable.Edit();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    if (ASize < 2)
        return 0;
    TFuzzTable table(AData[0], AData[1] % 64);
    std::size_t at = 2;
    while (at + 2 <= ASize) {
        const std::uint8_t step = AData[at];
        const std::size_t length = std::min<std::size_t>(AData[at + 1], ASize - at - 2);
        const QByteArray payload(reinterpret_cast<const char *>(AData + at + 2),
                                 qsizetype(length));
        at += 2 + length;
        switch (step % 14) {
        case 0: NarrowText(table.FNarrow, Utf16(payload)); break;
        case 1: NarrowText(table.FNarrowSized, Utf16(payload)); break;
        case 2: NarrowText(table.FNarrowSized, QString::fromUtf8(payload)); break;
        case 3: NarrowBytes(table.FNarrowSized, payload); break;
        case 4: WideText(table.FWide, Utf16(payload)); break;
        case 5: WideText(table.FWideSized, Utf16(payload)); break;
        case 6: WideText(table.FWideSized, QString::fromUtf8(payload)); break;
        case 7: IntegerText(table.FInteger, QString::fromLatin1(payload)); break;
        case 8: IntegerText(table.FInteger, Utf16(payload)); break;
        case 9: BooleanText(table.FBoolean, QString::fromLatin1(payload)); break;
        case 10: CodePage(payload); break;
        case 11: PostAndEdit(table); break;
        case 12: BooleanText(table.FBoolean, Utf16(payload)); break;
        case 13: Entry(table, payload); break;
        }
    }
    return 0;
}
