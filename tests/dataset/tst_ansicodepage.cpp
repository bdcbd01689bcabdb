#include "platform/core/AnsiCodePage.h"

#include <QFile>
#include <QHash>
#include <QTest>

#include <array>
#include <optional>

namespace {

// Windows-1257 from an independent source: cp1257.txt, written by Python's codec (the file says
// how). Byte to character for every byte the code page defines, and character to byte for every
// BMP character it encodes.
struct TReferenceTable
{
    std::array<std::optional<char16_t>, 256> FDecode;
    QHash<char16_t, unsigned char> FEncode;
};

const TReferenceTable &Reference()
{
    static const TReferenceTable table = [] {
        TReferenceTable result;
        QFile file(QFINDTESTDATA("cp1257.txt"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            qFatal("cp1257.txt not found");
        while (!file.atEnd()) {
            const QList<QByteArray> parts = file.readLine().trimmed().split(' ');
            if (parts.size() != 3 || parts[0].startsWith('#'))
                continue;
            bool ok1 = false;
            bool ok2 = false;
            const uint first = parts[1].toUInt(&ok1, 16);
            const uint second = parts[2].toUInt(&ok2, 16);
            if (parts[0] == "d" && ok1 && ok2)
                result.FDecode[first] = char16_t(second);
            else if (parts[0] == "e" && ok1 && ok2)
                result.FEncode.insert(char16_t(first), static_cast<unsigned char>(second));
        }
        return result;
    }();
    return table;
}

QString Hex(uint AValue)
{
    return QStringLiteral("U+%1").arg(AValue, 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

class tst_AnsiCodePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fromUnicode_data();
    void fromUnicode();
    void everyByteDecodesAsTheReference();
    void everyCharacterEncodesAsTheReference();
    void everyByteRoundTrips();
};

void tst_AnsiCodePage::initTestCase()
{
    // The reference must be whole, or the comparisons below would prove little.
    int defined = 0;
    for (const auto &ch : Reference().FDecode)
        defined += ch.has_value();
    QCOMPARE(defined, 244);
    QCOMPARE(Reference().FEncode.size(), 244);
}

void tst_AnsiCodePage::fromUnicode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("ascii") << u"Viljandi 12"_qs << QByteArray("Viljandi 12");
    QTest::newRow("estonian letters") << u"õäöüÕÄÖÜšž"_qs
                                      << QByteArray("\xF5\xE4\xF6\xFC\xD5\xC4\xD6\xDC\xF0\xFE");
    QTest::newRow("baltic letters") << u"ąčėįųūĄ"_qs << QByteArray("\xE0\xE8\xEB\xE1\xF8\xFB\xC0");
    QTest::newRow("euro and dashes") << u"€–—"_qs << QByteArray("\x80\x96\x97");
    QTest::newRow("best fit to base letter") << u"ñğÁ"_qs << QByteArray("ngA");
    QTest::newRow("full-width letter") << u"Ａ"_qs << QByteArray("A");
    QTest::newRow("no similar character") << u"ЖЯ中"_qs << QByteArray("???");
    QTest::newRow("latin-1 signs the code page lacks") << u"¡¥"_qs << QByteArray("??");
    QTest::newRow("surrogate pair is one character") << u"a😀b"_qs << QByteArray("a?b");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?");
    QTest::newRow("nul kept for the field to cut") << QString(QChar(0)) + u"x"_qs
                                                    << QByteArray("\0x", 2);
}

void tst_AnsiCodePage::fromUnicode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(AnsiCodePage::FromUnicode(text), bytes);
}

void tst_AnsiCodePage::everyByteDecodesAsTheReference()
{
    for (int byte = 0; byte < 256; ++byte) {
        const QByteArray narrow(1, char(byte));
        const QString text = AnsiCodePage::ToUnicode(narrow);
        const QString where = QStringLiteral("byte %1 gives %2").arg(byte, 2, 16)
                                  .arg(text.isEmpty() ? u"nothing"_qs : Hex(text.at(0).unicode()));
        QVERIFY2(text.size() == 1, qPrintable(where));
        const char16_t ch = text.at(0).unicode();
        if (const auto expected = Reference().FDecode[byte]) {
            QVERIFY2(ch == *expected, qPrintable(where + u", expected "_qs + Hex(*expected)));
        } else {
            // Undefined: a stand-in no one types and that the code page lacks, not a letter or
            // sign the code page has no place for.
            QVERIFY2(!Reference().FEncode.contains(ch), qPrintable(where));
            const QChar::Category category = QChar::category(ch);
            QVERIFY2(category == QChar::Other_Control || category == QChar::Other_PrivateUse,
                     qPrintable(where));
        }
    }
}

void tst_AnsiCodePage::everyCharacterEncodesAsTheReference()
{
    // The stand-ins of the undefined bytes are the only characters beyond the reference that
    // keep a byte of their own.
    QHash<char16_t, unsigned char> standIns;
    for (int byte = 0x80; byte < 256; ++byte) {
        if (!Reference().FDecode[byte]) {
            standIns.insert(AnsiCodePage::ToUnicode(QByteArray(1, char(byte))).at(0).unicode(),
                            static_cast<unsigned char>(byte));
        }
    }
    for (uint code = 0; code < 0x10000; ++code) {
        const auto ch = char16_t(code);
        if (QChar::isSurrogate(ch))
            continue;
        const QByteArray bytes = AnsiCodePage::FromUnicode(QString(QChar(ch)));
        const QString where = Hex(code) + u" gives "_qs + QString::fromLatin1(bytes.toHex());
        QVERIFY2(bytes.size() == 1, qPrintable(where));
        const auto byte = static_cast<unsigned char>(bytes.at(0));
        const auto defined = Reference().FEncode.constFind(ch);
        if (defined != Reference().FEncode.cend()) {
            QVERIFY2(byte == *defined, qPrintable(where));
            QVERIFY(AnsiCodePage::Contains(ch));
        } else if (standIns.contains(ch)) {
            QVERIFY2(byte == standIns.value(ch), qPrintable(where));
        } else {
            // The code page lacks it: "?", or the base letter of a character that is that letter
            // with marks ("ñ" gives "n"), which the reference must hold.
            QVERIFY2(!AnsiCodePage::Contains(ch), qPrintable(where));
            if (byte == '?')
                continue;
            const QString parts = QString(QChar(ch)).normalized(QString::NormalizationForm_KD);
            QVERIFY2(Reference().FDecode[byte] && parts.at(0) == QChar(*Reference().FDecode[byte]),
                     qPrintable(where));
            for (qsizetype i = 1; i < parts.size(); ++i)
                QVERIFY2(parts.at(i).isMark(), qPrintable(where));
        }
    }
}

void tst_AnsiCodePage::everyByteRoundTrips()
{
    // Stored bytes survive being read as text and written back, defined or not.
    for (int byte = 1; byte < 256; ++byte) {
        const QByteArray narrow(1, char(byte));
        const QString text = AnsiCodePage::ToUnicode(narrow);
        QCOMPARE(text.size(), 1);
        QVERIFY2(AnsiCodePage::FromUnicode(text) == narrow, qPrintable(QString::number(byte)));
    }
}

QTEST_APPLESS_MAIN(tst_AnsiCodePage)
#include "tst_ansicodepage.moc"
