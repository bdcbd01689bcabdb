// The rule for text a user enters: what each kind of field lets in, where the caret goes, and
// that what passes is stored exactly as it is shown.

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/EntryGate.h"
#include "platform/dataset/StringField.h"
#include "platform/dataset/WideStringField.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Drives TEntryGate through table-driven cases for narrow, wide and integer fields. Each Enter
// case parses an editor's text with its caret or selection, calls Enter with what arrives, and
// rebuilds the text from the returned edit. It then checks the result against the expected text,
// caret, refused characters and the Changes and Plain flags, and requires the result to be
// composed and to pass Holds. The holds cases call Holds on whole texts. The last test writes gate
// output into string fields of a client dataset and reads it back. TFieldType is registered as a
// metatype here so it can be a QTest data column.
Q_DECLARE_METATYPE(TFieldType)

namespace {

// An editor's text written with "|" for the caret or "[" ... "]" around a selection.
struct Marked
{
    QString Text;
    // Start of the selection, or the caret when From equals To; Parse leaves it at -1 when the
    // string has no marker.
    int From = 0;
    // End of the selection; for "a[bc]d" Parse gives Text "abcd", From 1 and To 3.
    int To = 0;
};

// Walks the string once and records each marker as an offset into the text built so far, so
// markers never count as characters; a caret sets both ends, "[" only From and "]" only To.
Marked Parse(const QString &AMarked)
{
    Marked marked;
    int from = -1;
    for (const QChar ch : AMarked) {
        if (ch == u'|') {
            from = marked.To = int(marked.Text.size());
        } else if (ch == u'[') {
            from = int(marked.Text.size());
        } else if (ch == u']') {
            marked.To = int(marked.Text.size());
        } else {
            marked.Text += ch;
        }
    }
    marked.From = from;
    return marked;
}

} // namespace

// Each test slot has a matching _data slot that fills QTest's table, and QTest runs the slot once
// per row.
class tst_EntryGate : public QObject
{
    Q_OBJECT

private slots:
    void enter_data();
    void enter();
    void holds_data();
    void holds();
    void passedTextIsStoredAsShown_data();
    void passedTextIsStoredAsShown();
};

void tst_EntryGate::enter_data()
{
    // The editor's text before (with its caret or selection), what arrives in place of the
    // selection, and the text after with the caret (or, when nothing changes, the selection as
    // it was).
    QTest::addColumn<TFieldType>("kind");
    // In the wide rows Size counts UTF-16 units: an emoji is a surrogate pair of two, so "xyz"
    // plus an emoji needs 5 and is refused at Size 4.
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("arriving");
    QTest::addColumn<QString>("shown");
    // The characters of the arriving text that were dropped, in order; for "Иванов 😀 שלום" in a
    // narrow field it is "Иванов😀שלום", because the spaces are kept.
    QTest::addColumn<QString>("refused");

    const auto narrow = TFieldType::ftString;
    const auto wide = TFieldType::ftWideString;
    const auto integer = TFieldType::ftInteger;
    // o, a and S followed by a combining tilde, diaeresis and caron, which compose to õ, ä and Š.
    const QString decomposed = u"Po\u0303ld Pa\u0308rnu S\u030Cokk"_s;

    QTest::newRow("narrow: decomposed Estonian letters compose")
        << narrow << 255 << false << u"|"_s << decomposed << u"Põld Pärnu Šokk|"_s << "";
    QTest::newRow("narrow: a mark typed after its letter composes with it")
        << narrow << 255 << false << u"Po|ld"_s << u"\u0303"_s << u"Põ|ld"_s << "";
    QTest::newRow("narrow: a mark whose letter the code page lacks composed is refused alone")
        << narrow << 255 << false << u"n|"_s << u"\u0303"_s << u"n|"_s << u"\u0303"_s;
    QTest::newRow("narrow: Cyrillic, emoji and Hebrew are refused, the spaces kept")
        << narrow << 255 << false << u"|"_s << u"Иванов 😀 שלום"_s << u"  |"_s
        << u"Иванов😀שלום"_s;
    QTest::newRow("narrow: no similar letter in place of a missing one")
        << narrow << 255 << false << u"|"_s << u"ñ ğ"_s << u" |"_s << u"ñğ"_s;
    QTest::newRow("narrow: the soft hyphen is in the code page")
        << narrow << 255 << false << u"|"_s << u"Mari\u00ADAnn"_s << u"Mari\u00ADAnn|"_s << "";
    QTest::newRow("narrow: zero-width joiners are not")
        << narrow << 255 << false << u"|"_s << u"a\u200Cb\u200Dc"_s << u"abc|"_s
        << u"\u200C\u200D"_s;
    QTest::newRow("wide: any script is kept")
        << wide << 200 << false << u"|"_s << u"Иванов 😀 שלום"_s << u"Иванов 😀 שלום|"_s << "";
    QTest::newRow("wide: zero-width joiners and the soft hyphen are kept")
        << wide << 200 << false << u"|"_s << u"a\u200Cb\u200Dc\u00ADd"_s
        << u"a\u200Cb\u200Dc\u00ADd|"_s << "";
    QTest::newRow("wide: decomposed letters compose")
        << wide << 200 << false << u"|"_s << decomposed << u"Põld Pärnu Šokk|"_s << "";
    QTest::newRow("wide: a final jamo composes with the syllable before")
        << wide << 200 << false << u"\uAC00|"_s << u"\u11A8"_s << u"\uAC01|"_s << "";
    // U+AC00 plus U+11A8 composes to the single unit U+AC01, so it fits even at Size 1; the limit
    // is checked after composing.
    QTest::newRow("wide: a final jamo composes at Size 1")
        << wide << 1 << false << u"\uAC00|"_s << u"\u11A8"_s << u"\uAC01|"_s << "";
    QTest::newRow("wide: a vowel jamo after a leading one makes a syllable")
        << wide << 200 << false << u"x\u1100|"_s << u"\u1161"_s << u"x\uAC00|"_s << "";
    QTest::newRow("wide: a composition that makes the text fit")
        << wide << 3 << false << u"ab\uAC00|"_s << u"\u11A8"_s << u"ab\uAC01|"_s << "";
    // é plus a dot below is put in canonical order and composes to U+1EB9 then U+0301, and the
    // next row gets the same result when the marks arrive in the other order.
    QTest::newRow("wide: a mark below after a precomposed letter")
        << wide << 200 << false << u"\u00E9|"_s << u"\u0323"_s << u"\u1EB9\u0301|"_s << "";
    QTest::newRow("wide: marks arriving out of canonical order")
        << wide << 200 << false << u"e|"_s << u"\u0301\u0323"_s << u"\u1EB9\u0301|"_s << "";
    // The same composition needs two units, more than Size 1, so the mark is refused and é stays
    // as it was.
    QTest::newRow("wide: a mark that does not fit after composing is refused")
        << wide << 1 << false << u"\u00E9|"_s << u"\u0323"_s << u"\u00E9|"_s << u"\u0323"_s;
    QTest::newRow("wide: a letter before a lone mark composes with it")
        << wide << 200 << false << u"|\u0301x"_s << u"e"_s << u"\u00E9|x"_s << "";
    QTest::newRow("wide: what is left around a refused character composes")
        << wide << 200 << false << u"|"_s << u"e\u0007\u0301"_s << u"\u00E9|"_s << u"\u0007"_s;
    QTest::newRow("narrow: a mark after a precomposed letter the code page lacks composed")
        << narrow << 200 << false << u"\u00E9|"_s << u"\u0323"_s << u"\u00E9|"_s << u"\u0323"_s;
    QTest::newRow("a NUL in the middle is refused, the rest kept")
        << narrow << 500 << true << u"|"_s << u"line1\nabc\0def\nline3"_s
        << u"line1\nabcdef\nline3|"_s << u"\0"_s;
    QTest::newRow("a memo keeps line breaks, CR LF and CR each one")
        << narrow << 500 << true << u"|"_s << u"a\r\nb\rc\u2028d\u2029e"_s
        << u"a\nb\nc\nd\ne|"_s << "";
    QTest::newRow("a single line takes a line break as a space")
        << narrow << 255 << false << u"|"_s << u"a\r\nb"_s << u"a b|"_s << "";
    QTest::newRow("a single line takes a run of line breaks as one space")
        << narrow << 255 << false << u"|"_s << u"a\r\n\n\u2028\rb\u2029"_s << u"a b |"_s << "";
    QTest::newRow("a memo refuses tabs and other controls")
        << wide << 200 << true << u"|"_s << u"a\tb\u0007c\u0085"_s << u"abc|"_s
        << u"\t\u0007\u0085"_s;
    QTest::newRow("noncharacters are refused")
        << wide << 200 << false << u"|"_s << u"a\uFFFFb\uFDD0"_s << u"ab|"_s << u"\uFFFF\uFDD0"_s;
    QTest::newRow("a lone half of a pair is refused")
        << wide << 200 << false << u"ab|"_s << u"\xD83D"_s << u"ab|"_s << u"\xD83D"_s;
    QTest::newRow("a paste over Size is cut, caret after what was kept")
        << narrow << 5 << false << u"abc|"_s << u"defgh"_s << u"abcde|"_s << u"fgh"_s;
    // Trace: the text "ab" leaves 5 - 2 = 3 units of room, so "wxy" is kept between a and b and
    // "z" is refused.
    QTest::newRow("a paste over Size in the middle keeps the text after it")
        << narrow << 5 << false << u"a|b"_s << u"wxyz"_s << u"awxy|b"_s << u"z"_s;
    QTest::newRow("a pair that does not fit whole is refused whole")
        << wide << 4 << false << u"xyz|"_s << u"😀"_s << u"xyz|"_s << u"😀"_s;
    QTest::newRow("composed letters count once against Size")
        << narrow << 3 << false << u"|"_s << u"o\u0303a\u0308u\u0308"_s << u"õäü|"_s << "";
    // Once anything is kept, the whole selection goes; the selection stays only when the whole
    // paste is refused, as in the integer and zero-width joiner rows.
    QTest::newRow("replacing a whole selection keeps nothing of it")
        << narrow << 20 << false << u"[Tallinn]"_s << u"Жn"_s << u"n|"_s << u"Ж"_s;
    // Removing the selected x frees one unit, so 25 of the 30 a's fit, and the last five a's and
    // the x are refused.
    QTest::newRow("a cut at Size where the new text ends as the old did")
        << narrow << 25 << false << u"[x]"_s << QString(30, u'a') + u"x"_s
        << QString(25, u'a') + u"|"_s << QString(5, u'a') + u"x"_s;
    // The refused emoji takes no room, so b still fits in the one unit left at Size 3.
    QTest::newRow("what is refused takes no room")
        << narrow << 3 << false << u"aa|"_s << u"😀b"_s << u"aab|"_s << u"😀"_s;
    QTest::newRow("a letter whose mark the code page cannot hold is refused with it")
        << narrow << 20 << false << u"|"_s << u"ax\u0303b"_s << u"ab|"_s << u"x\u0303"_s;
    QTest::newRow("a wide field keeps a letter with any mark")
        << wide << 20 << false << u"|"_s << u"ax\u0303b"_s << u"ax\u0303b|"_s << "";
    QTest::newRow("a field of Size 0 takes nothing")
        << narrow << 0 << false << u"|"_s << u"ø"_s << u"|"_s << u"ø"_s;
    QTest::newRow("typing at Size is refused")
        << narrow << 3 << false << u"abc|"_s << u"d"_s << u"abc|"_s << u"d"_s;
    // A paste that is refused entirely leaves the selected 7 in place instead of deleting it.
    QTest::newRow("integer: a paste of letters over a selection changes nothing")
        << integer << 0 << false << u"[7]"_s << u"abc"_s << u"[7]"_s << u"abc"_s;
    QTest::newRow("integer: the digits of a mixed paste replace the selection")
        << integer << 0 << false << u"[7]"_s << u"12abc"_s << u"12|"_s << u"abc"_s;
    QTest::newRow("integer: digits and signs pass")
        << integer << 0 << false << u"|"_s << u"+1-2"_s << u"+1-2|"_s << "";
    QTest::newRow("integer: full-width digits are refused")
        << integer << 0 << false << u"|"_s << u"１２"_s << u"|"_s << u"１２"_s;
    // The caret must land after x at 2, so the edit has to sit where the caret was and not at the
    // other place that gives the same text.
    QTest::newRow("an insertion among equal letters stays where it was made")
        << narrow << 20 << false << u"a|a"_s << u"x\0"_s << u"ax|a"_s << u"\0"_s;
    QTest::newRow("a refused paste leaves the selection as it was")
        << narrow << 20 << false << u"a[bc]d"_s << u"\u200C"_s << u"a[bc]d"_s << u"\u200C"_s;
    // The text stays "abc" but the selection 0..3 becomes a caret at 3, so Changes is true; the
    // kept text "abc" differs from the arriving text, so Plain is false.
    QTest::newRow("what is kept of a paste replaces a selection of the same text")
        << narrow << 20 << false << u"[abc]"_s << u"abcЯ"_s << u"abc|"_s << u"Я"_s;
    // Empty arriving text removes the selection: the edit spans 1..3 with empty text, which
    // matches the arriving text, so Plain holds.
    QTest::newRow("deleting a selection passes")
        << narrow << 20 << false << u"a[bc]"_s << u""_s << u"a|"_s << "";
}

void tst_EntryGate::enter()
{
    QFETCH(TFieldType, kind);
    QFETCH(int, size);
    QFETCH(bool, multiLine);
    QFETCH(QString, before);
    QFETCH(QString, arriving);
    QFETCH(QString, shown);
    QFETCH(QString, refused);

    const TEntryGate gate(kind, size, multiLine);
    const Marked was = Parse(before);
    const TEntryGate::TEdit edit = gate.Enter(was.Text, was.From, was.To, arriving);
    const Marked expected = Parse(shown);
    QCOMPARE(edit.Refused, refused);
    // Changes must be true exactly when the text, caret or selection differs from before, so a
    // fully refused paste reports no change.
    QCOMPARE(edit.Changes, expected.Text != was.Text || expected.From != was.From
                               || expected.To != was.To);
    // With no change, the expected markers must equal the old ones, and the edit's span and text
    // are not checked.
    if (!edit.Changes) {
        QCOMPARE(expected.From, was.From);
        QCOMPARE(expected.To, was.To);
        return;
    }
    QVERIFY(edit.From <= edit.To);
    // Applies the edit as an editor would: the span From..To of the old text is replaced by
    // edit.Text. For "a|b" plus "wxyz" at Size 5, From and To are 1 and Text is "wxy", giving
    // "awxyb".
    const QString text = was.Text.left(edit.From) + edit.Text + was.Text.mid(edit.To);
    QCOMPARE(text, expected.Text);
    // The caret ends after the inserted text; in that trace 1 + 3 = 4, matching "awxy|b".
    QCOMPARE(edit.From + int(edit.Text.size()), expected.To);
    // The result must already be in Normalization Form C and must satisfy Holds, so Enter never
    // leaves text the gate itself would reject.
    QCOMPARE(text, text.normalized(QString::NormalizationForm_C));
    QVERIFY(gate.Holds(text));
    // Plain means the arriving text went in unchanged over exactly the old selection; a dropped,
    // composed or moved character makes it false.
    QCOMPARE(edit.Plain, edit.From == was.From && edit.To == was.To && edit.Text == arriving);
}

// Holds judges a whole text against Size, composed form, the code page of a narrow field and, in
// one-line mode, the absence of line breaks.
void tst_EntryGate::holds_data()
{
    QTest::addColumn<TFieldType>("kind");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("holds");

    QTest::newRow("within Size") << TFieldType::ftString << 3 << u"abc"_s << true;
    QTest::newRow("past Size") << TFieldType::ftString << 3 << u"abcd"_s << false;
    QTest::newRow("not composed") << TFieldType::ftWideString << 9 << u"e\u0301"_s << false;
    QTest::newRow("a letter the code page lacks") << TFieldType::ftString << 9 << u"Ж"_s
                                                  << false;
    QTest::newRow("a line break in one line") << TFieldType::ftWideString << 9 << u"a\nb"_s
                                              << false;
    // A surrogate pair counts as two units and fits Size 2, while one half alone is never held.
    QTest::newRow("a pair") << TFieldType::ftWideString << 2 << u"😀"_s << true;
    QTest::newRow("a lone half") << TFieldType::ftWideString << 2 << u"\xD83D"_s << false;
}

void tst_EntryGate::holds()
{
    QFETCH(TFieldType, kind);
    QFETCH(int, size);
    QFETCH(QString, text);
    QFETCH(bool, holds);
    // Holds is asked in one-line mode, so the line-break row fails on that rule and not on Size.
    QCOMPARE(TEntryGate(kind, size, false).Holds(text), holds);
}

// The entered texts mix characters the gate keeps and drops, and some are longer than the field
// sizes set below (50 narrow, 10 wide).
void tst_EntryGate::passedTextIsStoredAsShown_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("entered");

    QTest::newRow("narrow, Estonian") << "Narrow" << u"Šokk Žanna Õun Äri Öö Üle õäöüšž"_s;
    QTest::newRow("narrow, decomposed") << "Narrow" << u"Po\u0303ld Pa\u0308rnu S\u030Cokk"_s;
    QTest::newRow("narrow, other scripts") << "Narrow" << u"Иванов 😀 שלום ñ ğ € „“ – —"_s;
    QTest::newRow("narrow, controls") << "Narrow" << u"a\0b\tc\u0081d\u00ADe"_s;
    QTest::newRow("narrow, over Size") << "Narrow" << QString(60, u'ä');
    QTest::newRow("wide, any") << "Wide" << u"Иванов 😀 שלום \u200C\u200D\u00AD ñ"_s;
    // Nine x's and an emoji make 11 units against Size 10, so the gate must leave the pair out
    // whole rather than keep one half.
    QTest::newRow("wide, pair at Size") << "Wide" << QString(9, u'x') + u"😀"_s;
    QTest::newRow("wide, lone halves") << "Wide" << u"a\xD83D b\xDE00"_s;
}

void tst_EntryGate::passedTextIsStoredAsShown()
{
    QFETCH(QString, field);
    QFETCH(QString, entered);

    // Builds a table with a narrow field of Size 50 and a wide field of Size 10; both fields are
    // created with the table as parent before CreateDataSet, and Insert comes before any field is
    // written.
    TClientDataSet table;
    table.setObjectName("cdTest");
    auto *narrow = new TStringField(&table);
    narrow->setFieldName("Narrow");
    narrow->setSize(50);
    auto *wide = new TWideStringField(&table);
    wide->setFieldName("Wide");
    wide->setSize(10);
    table.CreateDataSet();
    table.Insert();

    TField *target = table.FieldByName(field);
    // For takes the kind and Size from the field itself, and the text goes into an empty editor
    // with the caret at 0.
    const TEntryGate gate = TEntryGate::For(target, false);
    const TEntryGate::TEdit edit = gate.Enter({}, 0, 0, entered);
    target->setAsString(edit.Text);
    // Reading the value back must give exactly edit.Text, so storing does not convert or cut what
    // the gate let through.
    QCOMPARE(target->AsString(), edit.Text);
}

// Runs the tests with a core application object and no GUI.
QTEST_GUILESS_MAIN(tst_EntryGate)
#include "tst_entrygate.moc"
