/*
 * Tests the painters registry. A new manager already holds UltraFlat. Names are unique when ASCII
 * letters are compared without case, and a refused painter is destroyed at once. A lookup miss
 * leaves the out-parameter as it was, and the painters stay sorted by CompareNames. The
 * PainterAdded signal fires only for a successful registration, and the painter can already be
 * found when it fires. A look-and-feel naming a skin that is not yet registered switches to it
 * once that skin is registered. The process-wide manager is a single shared object.
 */
#include "platform/lookandfeel/cxLookAndFeel.h"
#include "platform/lookandfeel/cxLookAndFeelPaintersManager.h"
#include "platform/lookandfeel/cxUltraFlatLookAndFeelPainter.h"

#include <QSignalSpy>

#include <QTest>

namespace {

// A painter that reports a chosen name and counts its destructions.
class TNamedPainter final : public TcxUltraFlatLookAndFeelPainter
{
public:
    // The destruction counter is optional. The colour lets a test mark one instance and see that
    // it survived.
    TNamedPainter(QString AName, int *ADestroyed = nullptr, TColor AColour = clBlack)
        : FName(std::move(AName)), FDestroyed(ADestroyed), FColour(AColour)
    {
    }
    // Counts destructions, so a test can see when the manager frees a painter.
    ~TNamedPainter() override
    {
        if (FDestroyed)
            ++*FDestroyed;
    }
    QString LookAndFeelName() const override { return FName; }
    TColor Colour() const { return FColour; }
    void SetColour(TColor AColour) { FColour = AColour; }

private:
    QString FName;
    int *FDestroyed;
    TColor FColour;
};

// Listens to a registry and notes each painter it is told of, with whether the registry
// already finds that painter by its name at that moment.
class TRegistryListener final : public QObject
{
public:
    explicit TRegistryListener(TcxLookAndFeelPaintersManager &AManager)
        : FManager(AManager)
    {
        connect(&FManager, &TcxLookAndFeelPaintersManager::PainterAdded, this,
                &TRegistryListener::PainterAdded);
    }

    QList<TcxCustomLookAndFeelPainter *> FTold;
    QList<bool> FFound;

private:
    // Looks the painter up by its name while the signal is being handled. This records whether the
    // painter was already findable when listeners were told.
    void PainterAdded(TcxCustomLookAndFeelPainter *APainter)
    {
        TcxCustomLookAndFeelPainter *found = nullptr;
        FTold.append(APainter);
        FFound.append(FManager.GetPainter(APainter->LookAndFeelName(), found)
                      && found == APainter);
    }

    TcxLookAndFeelPaintersManager &FManager;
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
    void listenersToldOfNewPainters();
    void lookAndFeelFollowsLateSkin();
    void processWideRegistry();
};

void tst_PainterRegistry::startsWithUltraFlat()
{
    TcxLookAndFeelPaintersManager manager;
    TcxCustomLookAndFeelPainter *painter = nullptr;
    // A fresh manager finds UltraFlat and holds nothing else.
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
    // Marks the kept instance, so a refused registration can be shown not to replace or reset it.
    kept->SetColour(0x00F3E2DC);

    // Same name in other letter case: still the same painter.
    QVERIFY(!manager.Register(
        std::make_unique<TNamedPainter>("zuformbuttonpainter", &secondDestroyed, clRed)));
    // The refused newcomer is destroyed during Register, and the first painter is untouched.
    QCOMPARE(secondDestroyed, 1);
    QCOMPARE(firstDestroyed, 0);

    TcxCustomLookAndFeelPainter *found = nullptr;
    QVERIFY(manager.GetPainter(u"ZuFormButtonPainter", found));
    QCOMPARE(found, kept);
    QCOMPARE(kept->Colour(), 0x00F3E2DC);
    // Two painters: UltraFlat and the one registered.
    QCOMPARE(manager.Count(), 2);
    QVERIFY(!manager.Register(nullptr));
}

// ASCII letters fold case; "õ" and "Õ" do not, so "Põhi" matches "põHI" but not "pÕHI". Digits and
// signs compare exactly, so "_" and "-" differ.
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
    // The miss returns false and leaves the pointer as it was.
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
    // The five names plus UltraFlat make 6.
    QCOMPARE(manager.Count(), 6);
    // Each neighbouring pair compares strictly below zero, which also shows that no two names
    // compare equal.
    for (int i = 1; i < manager.Count(); ++i) {
        QVERIFY(TcxLookAndFeelPaintersManager::CompareNames(
                    manager.Painter(i - 1)->LookAndFeelName(),
                    manager.Painter(i)->LookAndFeelName()) < 0);
    }
}

void tst_PainterRegistry::listenersToldOfNewPainters()
{
    TcxLookAndFeelPaintersManager manager;
    TRegistryListener listener(manager);
    auto first = std::make_unique<TNamedPainter>("ZuFormButtonPainter");
    TcxCustomLookAndFeelPainter *kept = first.get();
    QVERIFY(manager.Register(std::move(first)));
    QCOMPARE(listener.FTold, QList<TcxCustomLookAndFeelPainter *>{kept});
    QCOMPARE(listener.FFound, QList<bool>{true});

    // A refused newcomer and a missing painter tell nothing.
    QVERIFY(!manager.Register(std::make_unique<TNamedPainter>("ZUFORMBUTTONPAINTER")));
    QVERIFY(!manager.Register(nullptr));
    QCOMPARE(listener.FTold.size(), 1);

    auto second = std::make_unique<TNamedPainter>("ZuBottmPanelButtonPainter");
    TcxCustomLookAndFeelPainter *added = second.get();
    QVERIFY(manager.Register(std::move(second)));
    QCOMPARE(listener.FTold, (QList<TcxCustomLookAndFeelPainter *>{kept, added}));
    QCOMPARE(listener.FFound, (QList<bool>{true, true}));
}

// A control whose skin is registered only after it named it is told, and is then drawn by it.
void tst_PainterRegistry::lookAndFeelFollowsLateSkin()
{
    TcxLookAndFeel lookAndFeel;
    lookAndFeel.SetNativeStyle(false);
    // The name is given in lower case before any painter has it, so UltraFlat stands in until
    // then.
    lookAndFeel.SetSkinName(QStringLiteral("lateskin"));
    QCOMPARE(lookAndFeel.Painter()->LookAndFeelName(), QStringLiteral("UltraFlat"));
    QSignalSpy changed(&lookAndFeel, &TcxLookAndFeel::Changed);
    cxLookAndFeelPaintersManager().Register(std::make_unique<TNamedPainter>("OtherSkin"));
    // An unrelated name does not emit Changed. "LateSkin" matches despite its case and emits
    // Changed once.
    QCOMPARE(changed.count(), 0);
    cxLookAndFeelPaintersManager().Register(std::make_unique<TNamedPainter>("LateSkin"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(lookAndFeel.Painter()->LookAndFeelName(), QStringLiteral("LateSkin"));
}

void tst_PainterRegistry::processWideRegistry()
{
    TcxLookAndFeelPaintersManager &manager = cxLookAndFeelPaintersManager();
    // Each call returns the same object.
    QCOMPARE(&manager, &cxLookAndFeelPaintersManager());
    TcxCustomLookAndFeelPainter *painter = nullptr;
    QVERIFY(manager.GetPainter(u"ultraflat", painter));
}

QTEST_MAIN(tst_PainterRegistry)
#include "tst_painterregistry.moc"
