#include "platform/core/AnsiCodePage.h"

#include <QTest>

class tst_AnsiCodePage : public QObject
{
    Q_OBJECT

private slots:
    void fromUnicode_data();
    void fromUnicode();
    void everyByteRoundTrips();
};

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

void tst_AnsiCodePage::everyByteRoundTrips()
{
    for (int byte = 1; byte < 256; ++byte) {
        const QByteArray narrow(1, char(byte));
        const QString text = AnsiCodePage::ToUnicode(narrow);
        QCOMPARE(text.size(), 1);
        QVERIFY2(AnsiCodePage::FromUnicode(text) == narrow, qPrintable(QString::number(byte)));
    }
}

QTEST_APPLESS_MAIN(tst_AnsiCodePage)
#include "tst_ansicodepage.moc"
