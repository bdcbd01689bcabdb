#include "platform/lookandfeel/LookAndFeelPainters.h"

#include <QTest>

namespace {

// A painter that reports a chosen name and counts its destructions.
class TNamedPainter final : public TcxUltraFlatLookAndFeelPainter
{
public:
    TNamedPainter(QString AName, int *ADestroyed = nullptr, TColor AColour = clBlack)
        : FName(std::move(AName)), FDestroyed(ADestroyed), Colour(AColour)
    {
    }
    ~TNamedPainter() override
    {
        if (FDestroyed)
            ++*FDestroyed;
    }
    QString LookAndFeelName() const override { return FName; }

private:
    QString FName;
    int *FDestroyed;

public:
    TColor Colour;
};

} // namespace

class tst_PainterRegistry : public QObject
{
    Q_OBJECT

private slots:
    void startsWithUltraFlat();
    void secondRegistrationKeepsFirst();
    void lookUpFoldsOnlyAsciiLetters_data();
    void lookUpFoldsOnlyAsciiLetters();
    void missLeavesReference();
    void keptSortedByName();
    void processWideRegistry();
};

void tst_PainterRegistry::startsWithUltraFlat()
{
    TcxLookAndFeelPaintersManager manager;
    TcxCustomLookAndFeelPainter *painter = nullptr;
    QVERIFY(manager.GetPainter(u"UltraFlat", painter));
    QCOMPARE(painter->LookAndFeelStyle(), lfsUltraFlat);
    QCOMPARE(manager.Count(), 1);
}

void tst_PainterRegistry::secondRegistrationKeepsFirst()
{
    TcxLookAndFeelPaintersManager manager;
    int firstDestroyed = 0;
    int secondDestroyed = 0;
    auto first = std::make_unique<TNamedPainter>("ZuFormButtonPainter", &firstDestroyed);
    TNamedPainter *kept = first.get();
    QVERIFY(manager.Register(std::move(first)));
    kept->Colour = 0x00F3E2DC;

    // Same name in other letter case: still the same painter.
    QVERIFY(!manager.Register(
        std::make_unique<TNamedPainter>("zuformbuttonpainter", &secondDestroyed, clRed)));
    QCOMPARE(secondDestroyed, 1);
    QCOMPARE(firstDestroyed, 0);

    TcxCustomLookAndFeelPainter *found = nullptr;
    QVERIFY(manager.GetPainter(u"ZuFormButtonPainter", found));
    QCOMPARE(found, kept);
    QCOMPARE(kept->Colour, 0x00F3E2DC);
    QCOMPARE(manager.Count(), 2);
    QVERIFY(!manager.Register(nullptr));
}

void tst_PainterRegistry::lookUpFoldsOnlyAsciiLetters_data()
{
    QTest::addColumn<QString>("registered");
    QTest::addColumn<QString>("looked");
    QTest::addColumn<bool>("found");
    QTest::newRow("exact") << "ZuFormButtonPainter" << "ZuFormButtonPainter" << true;
    QTest::newRow("lower case") << "ZuFormButtonPainter" << "zuformbuttonpainter" << true;
    QTest::newRow("upper case") << "ZuFormButtonPainter" << "ZUFORMBUTTONPAINTER" << true;
    QTest::newRow("prefix only") << "ZuFormButtonPainter" << "ZuFormButton" << false;
    QTest::newRow("longer") << "ZuFormButtonPainter" << "ZuFormButtonPainterX" << false;
    QTest::newRow("non-ASCII letters exact")
        << QString::fromUtf8("Põhi") << QString::fromUtf8("pÕHI") << false;
    QTest::newRow("non-ASCII same") << QString::fromUtf8("Põhi") << QString::fromUtf8("põHI")
                                    << true;
    QTest::newRow("digits and signs exact") << "Skin_1" << "skin-1" << false;
}

void tst_PainterRegistry::lookUpFoldsOnlyAsciiLetters()
{
    QFETCH(QString, registered);
    QFETCH(QString, looked);
    QFETCH(bool, found);
    TcxLookAndFeelPaintersManager manager;
    manager.Register(std::make_unique<TNamedPainter>(registered));
    TcxCustomLookAndFeelPainter *painter = nullptr;
    QCOMPARE(manager.GetPainter(looked, painter), found);
    if (found)
        QCOMPARE(painter->LookAndFeelName(), registered);
}

void tst_PainterRegistry::missLeavesReference()
{
    TcxLookAndFeelPaintersManager manager;
    TNamedPainter outside("Outside");
    TcxCustomLookAndFeelPainter *painter = &outside;
    QVERIFY(!manager.GetPainter(u"Nobody", painter));
    QCOMPARE(painter, &outside);
}

void tst_PainterRegistry::keptSortedByName()
{
    TcxLookAndFeelPaintersManager manager;
    for (const char *name : {"ZuFormWarningButtonPainter", "ZuBottmPanelButtonPainter",
                             "ZuFormButtonPainter", "ZuFormPositiveButtonPainter",
                             "ZuFormNegativeButtonPainter"})
        QVERIFY(manager.Register(std::make_unique<TNamedPainter>(name)));
    QCOMPARE(manager.Count(), 6);
    for (int i = 1; i < manager.Count(); ++i) {
        QVERIFY(TcxLookAndFeelPaintersManager::CompareNames(
                    manager.Painter(i - 1)->LookAndFeelName(),
                    manager.Painter(i)->LookAndFeelName()) < 0);
    }
}

void tst_PainterRegistry::processWideRegistry()
{
    TcxLookAndFeelPaintersManager &manager = cxLookAndFeelPaintersManager();
    QCOMPARE(&manager, &cxLookAndFeelPaintersManager());
    TcxCustomLookAndFeelPainter *painter = nullptr;
    QVERIFY(manager.GetPainter(u"ultraflat", painter));
}

QTEST_MAIN(tst_PainterRegistry)
#include "tst_painterregistry.moc"
