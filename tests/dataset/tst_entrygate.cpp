// The rule for text a user enters: what each kind of field lets in, where the caret goes, and
// that what passes is stored exactly as it is shown.

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/EntryGate.h"
#include "platform/dataset/StringField.h"
#include "platform/dataset/WideStringField.h"

#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(TFieldType)

namespace {

// An editor state written with "|" for the caret and "[" ... "]" around a selection whose
// caret is at the "]".
TEntryState State(const QString &AMarked)
{
    TEntryState state;
    int anchor = -1;
    for (const QChar ch : AMarked) {
        if (ch == u'|') {
            state.Position = int(state.Text.size());
        } else if (ch == u'[') {
            anchor = int(state.Text.size());
        } else if (ch == u']') {
            state.Position = int(state.Text.size());
        } else {
            state.Text += ch;
        }
    }
    state.Anchor = anchor >= 0 ? anchor : state.Position;
    return state;
}

} // namespace

class tst_EntryGate : public QObject
{
    Q_OBJECT

private slots:
    void apply_data();
    void apply();
    void filter_data();
    void filter();
    void passedTextIsStoredAsShown_data();
    void passedTextIsStoredAsShown();
};

void tst_EntryGate::apply_data()
{
    QTest::addColumn<TFieldType>("kind");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("refused");

    const auto narrow = TFieldType::ftString;
    const auto wide = TFieldType::ftWideString;
    const auto integer = TFieldType::ftInteger;
    const QString decomposed = u"Po\u0303ld Pa\u0308rnu S\u030Cokk"_s;

    QTest::newRow("narrow: decomposed Estonian letters compose")
        << narrow << 255 << false << u"|"_s << decomposed + u"|"_s << u"Põld Pärnu Šokk|"_s << "";
    QTest::newRow("narrow: a mark typed after its letter composes with it")
        << narrow << 255 << false << u"Po|ld"_s << u"Po\u0303|ld"_s << u"Põ|ld"_s << "";
    QTest::newRow("narrow: a mark whose letter the code page lacks composed is refused alone")
        << narrow << 255 << false << u"n|"_s << u"n\u0303|"_s << u"n|"_s << u"\u0303"_s;
    QTest::newRow("narrow: Cyrillic, emoji and Hebrew are refused, the spaces kept")
        << narrow << 255 << false << u"|"_s << u"Иванов 😀 שלום|"_s << u"  |"_s
        << u"Иванов😀שלום"_s;
    QTest::newRow("narrow: no similar letter in place of a missing one")
        << narrow << 255 << false << u"|"_s << u"ñ ğ|"_s << u" |"_s << u"ñğ"_s;
    QTest::newRow("narrow: the soft hyphen is in the code page")
        << narrow << 255 << false << u"|"_s << u"Mari\u00ADAnn|"_s << u"Mari\u00ADAnn|"_s << "";
    QTest::newRow("narrow: zero-width joiners are not")
        << narrow << 255 << false << u"|"_s << u"a\u200Cb\u200Dc|"_s << u"abc|"_s
        << u"\u200C\u200D"_s;
    QTest::newRow("wide: any script is kept")
        << wide << 200 << false << u"|"_s << u"Иванов 😀 שלום|"_s << u"Иванов 😀 שלום|"_s << "";
    QTest::newRow("wide: zero-width joiners and the soft hyphen are kept")
        << wide << 200 << false << u"|"_s << u"a\u200Cb\u200Dc\u00ADd|"_s
        << u"a\u200Cb\u200Dc\u00ADd|"_s << "";
    QTest::newRow("wide: decomposed letters compose")
        << wide << 200 << false << u"|"_s << decomposed + u"|"_s << u"Põld Pärnu Šokk|"_s << "";
    QTest::newRow("a NUL in the middle is refused, the rest kept")
        << narrow << 500 << true << u"|"_s << u"line1\nabc\0def\nline3|"_s
        << u"line1\nabcdef\nline3|"_s << u"\0"_s;
    QTest::newRow("a memo keeps line breaks, CR LF and CR each one")
        << narrow << 500 << true << u"|"_s << u"a\r\nb\rc\u2028d|"_s << u"a\nb\nc\nd|"_s << "";
    QTest::newRow("a single line refuses line breaks")
        << narrow << 255 << false << u"|"_s << u"a\r\nb|"_s << u"ab|"_s << u"\r\n"_s;
    QTest::newRow("a memo refuses tabs and other controls")
        << wide << 200 << true << u"|"_s << u"a\tb\u0007c\u0085|"_s << u"abc|"_s
        << u"\t\u0007\u0085"_s;
    QTest::newRow("noncharacters are refused")
        << wide << 200 << false << u"|"_s << u"a\uFFFFb\uFDD0|"_s << u"ab|"_s << u"\uFFFF\uFDD0"_s;
    QTest::newRow("a lone half of a pair is refused")
        << wide << 200 << false << u"|"_s << u"ab\xD83D|"_s << u"ab|"_s << u"\xD83D"_s;
    QTest::newRow("a paste over Size is cut, caret after what was kept")
        << narrow << 5 << false << u"abc|"_s << u"abcdefgh|"_s << u"abcde|"_s << u"fgh"_s;
    QTest::newRow("a paste over Size in the middle keeps the text after it")
        << narrow << 5 << false << u"a|b"_s << u"awxyz|b"_s << u"awxy|b"_s << u"z"_s;
    QTest::newRow("a pair that does not fit whole is refused whole")
        << wide << 4 << false << u"xyz|"_s << u"xyz😀|"_s << u"xyz|"_s << u"😀"_s;
    QTest::newRow("composed letters count once against Size")
        << narrow << 3 << false << u"|"_s << u"o\u0303a\u0308u\u0308|"_s << u"õäü|"_s << "";
    QTest::newRow("replacing a whole selection keeps nothing of it")
        << narrow << 20 << false << u"[Tallinn]"_s << u"Жn|"_s << u"n|"_s << u"Ж"_s;
    QTest::newRow("a cut at Size where the new text ends as the old did")
        << narrow << 25 << false << u"[x]"_s << QString(30, u'a') + u"x|"_s
        << QString(25, u'a') + u"|"_s << QString(5, u'a') + u"x"_s;
    QTest::newRow("what is refused takes no room")
        << narrow << 3 << false << u"aa|"_s << u"aa😀b|"_s << u"aab|"_s << u"😀"_s;
    QTest::newRow("a letter whose mark the code page cannot hold is refused with it")
        << narrow << 20 << false << u"|"_s << u"ax\u0303b|"_s << u"ab|"_s << u"x\u0303"_s;
    QTest::newRow("a wide field keeps a letter with any mark")
        << wide << 20 << false << u"|"_s << u"ax\u0303b|"_s << u"ax\u0303b|"_s << "";
    QTest::newRow("a field of Size 0 takes nothing")
        << narrow << 0 << false << u"|"_s << u"ø|"_s << u"|"_s << u"ø"_s;
    QTest::newRow("typing at Size is refused")
        << narrow << 3 << false << u"abc|"_s << u"abcd|"_s << u"abc|"_s << u"d"_s;
    QTest::newRow("integer: a paste of letters over a selection changes nothing")
        << integer << 0 << false << u"[7]"_s << u"abc|"_s << u"[7]"_s << u"abc"_s;
    QTest::newRow("integer: the digits of a mixed paste replace the selection")
        << integer << 0 << false << u"[7]"_s << u"12abc|"_s << u"12|"_s << u"abc"_s;
    QTest::newRow("integer: digits and signs pass")
        << integer << 0 << false << u"|"_s << u"+1-2|"_s << u"+1-2|"_s << "";
    QTest::newRow("integer: full-width digits are refused")
        << integer << 0 << false << u"|"_s << u"１２|"_s << u"|"_s << u"１２"_s;
    QTest::newRow("an insertion among equal letters stays where it was made")
        << narrow << 20 << false << u"a|a"_s << u"ax\0|a"_s << u"ax|a"_s << u"\0"_s;
    QTest::newRow("a refused paste leaves the selection as it was")
        << narrow << 20 << false << u"a[bc]d"_s << u"a\u200C|d"_s << u"a[bc]d"_s << u"\u200C"_s;
    QTest::newRow("deleting passes untouched")
        << narrow << 20 << false << u"abc|"_s << u"ab|"_s << u"ab|"_s << "";
    QTest::newRow("a drop after the caret is judged where it lands")
        << narrow << 20 << false << u"a|bcd"_s << u"abcЖx|d"_s << u"abcx|d"_s << u"Ж"_s;
}

void tst_EntryGate::apply()
{
    QFETCH(TFieldType, kind);
    QFETCH(int, size);
    QFETCH(bool, multiLine);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, shown);
    QFETCH(QString, refused);

    const TEntryGate gate(kind, size, multiLine);
    const TEntryState afterState = State(after);
    const TEntryGate::TResult result = gate.Apply(State(before), afterState);
    const TEntryState expected = State(shown);
    QCOMPARE(result.State.Text, expected.Text);
    QCOMPARE(result.State.Position, expected.Position);
    QCOMPARE(result.State.Anchor, expected.Anchor);
    QCOMPARE(result.Refused, refused);
    QCOMPARE(result.Changed, !(result.State == afterState));
}

void tst_EntryGate::filter_data()
{
    QTest::addColumn<TFieldType>("kind");
    QTest::addColumn<int>("room");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");

    QTest::newRow("no room") << TFieldType::ftString << 0 << u"abc"_s << u""_s;
    QTest::newRow("no limit") << TFieldType::ftString << -1 << QString(1000, u'a')
                              << QString(1000, u'a');
    QTest::newRow("a pair in the last unit") << TFieldType::ftWideString << 3 << u"ab😀c"_s
                                             << u"ab"_s;
    QTest::newRow("refused characters take no room")
        << TFieldType::ftString << 2 << u"Ж\0a\tb"_s << u"ab"_s;
    QTest::newRow("composition before counting") << TFieldType::ftWideString << 1
                                                 << u"S\u030C"_s << u"Š"_s;
}

void tst_EntryGate::filter()
{
    QFETCH(TFieldType, kind);
    QFETCH(int, room);
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QCOMPARE(TEntryGate(kind, 0, false).Filter(text, room), kept);
}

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
    QTest::newRow("wide, pair at Size") << "Wide" << QString(9, u'x') + u"😀"_s;
    QTest::newRow("wide, lone halves") << "Wide" << u"a\xD83D b\xDE00"_s;
}

void tst_EntryGate::passedTextIsStoredAsShown()
{
    QFETCH(QString, field);
    QFETCH(QString, entered);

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
    const TEntryGate gate = TEntryGate::For(target, false);
    const TEntryGate::TResult result = gate.Apply({}, {entered, int(entered.size()),
                                                       int(entered.size())});
    target->setAsString(result.State.Text);
    QCOMPARE(target->AsString(), result.State.Text);
}

QTEST_GUILESS_MAIN(tst_EntryGate)
#include "tst_entrygate.moc"
