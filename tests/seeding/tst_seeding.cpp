/*
 * Checks that TfmIsikuAndmed describes its two client datasets, cdIsik and cdKontaktisikud, and
 * that its AfterConstruction handler seeds each with one row. builtWindow hides the window and
 * then runs that handler, so most tests see the seeded state. tablesAreDescribed and
 * whatTheDataLinkIsTold construct the window themselves: the first to see the tables before
 * seeding, the second to connect to the contact table's signals before seeding starts. main
 * creates and initializes a TApplication in place of QTEST_MAIN before running the tests.
 */
#include "platform/application/Application.h"
#include "platform/dataset/Field.h"
#include "window/IsikuandmedPats.h"

#include <QTest>

#include <memory>

namespace {

// The window as start-up builds it, with its creation handler run but not shown.
std::unique_ptr<TfmIsikuAndmed> builtWindow()
{
    // Hidden before the creation handler runs, so seeding happens without putting the window on
    // screen.
    auto window = std::make_unique<TfmIsikuAndmed>();
    window->setProperty("Visible", false);
    window->AfterConstruction();
    return window;
}

} // namespace

class tst_Seeding : public QObject
{
    Q_OBJECT

private slots:
    void tablesAreDescribed();
    void personRow_data();
    void personRow();
    void contactRow();
    void bothTablesInBrowseWithOneRow();
    void whatTheDataLinkIsTold();
    void narrowLettersReadBack();
};

void tst_Seeding::tablesAreDescribed()
{
    // AfterConstruction is not called here, so both tables stay inactive and only their static
    // description is checked.
    TfmIsikuAndmed window; // built, creation handler not run
    QCOMPARE(window.cdIsik->State(), TClientDataSet::dsInactive);
    QCOMPARE(window.cdKontaktisikud->State(), TClientDataSet::dsInactive);
    QCOMPARE(window.cdIsik->ProviderName(), QString());
    QCOMPARE(window.cdKontaktisikud->ProviderName(), u"dspKontaktisikud"_qs);
    QCOMPARE(window.dsIsik->DataSet(), window.cdIsik);
    QCOMPARE(window.dsKontaktisikud->DataSet(), window.cdKontaktisikud);
    QVERIFY(window.dsIsik->Enabled() && window.dsIsik->AutoEdit());
    QVERIFY(window.dsKontaktisikud->Enabled() && window.dsKontaktisikud->AutoEdit());

    // One entry per field in the order Fields() must hold them: object name, field name, type,
    // size and visibility; integer and boolean fields have size 0.
    struct Def { QString object, name; TFieldType type; int size; bool visible; };
    using T = TFieldType;
    const QList<Def> person = {
        {"cdIsikPereNimi", "PereNimi", T::ftString, 50, true},
        {"cdIsikIsikuKood", "IsikuKood", T::ftString, 20, true},
        {"cdIsikRiik", "Riik", T::ftString, 50, true},
        {"cdIsikSelgitus", "Selgitus", T::ftString, 500, true},
        {"cdIsikLinn", "Linn", T::ftString, 100, true},
        {"cdIsikPohjus", "Pohjus", T::ftString, 255, true},
        {"cdIsikTookoht", "Tookoht", T::ftString, 255, true},
        {"cdIsikEPost", "EPost", T::ftString, 150, true},
        {"cdIsikSynniaeg", "Synniaeg", T::ftString, 50, true},
    };
    const QList<Def> contact = {
        {"cdKontaktisikudKontaktIsikID", "KontaktIsikID", T::ftInteger, 0, true},
        {"cdKontaktisikudIsikID", "IsikID", T::ftInteger, 0, true},
        {"cdKontaktisikudIsikukood", "Isikukood", T::ftString, 20, true},
        {"cdKontaktisikudPerenimi", "Perenimi", T::ftWideString, 200, true},
        {"cdKontaktisikudEesnimi", "Eesnimi", T::ftWideString, 200, true},
        {"cdKontaktisikudTelefon", "Telefon", T::ftString, 100, true},
        {"cdKontaktisikudMobiilTelefon", "MobiilTelefon", T::ftString, 25, true},
        {"cdKontaktisikudEmail", "Email", T::ftString, 255, true},
        {"cdKontaktisikudAadress", "Aadress", T::ftString, 255, true},
        {"cdKontaktisikudSeosPatsiendigaID", "SeosPatsiendigaID", T::ftInteger, 0, true},
        {"cdKontaktisikudArveSaaja", "ArveSaaja", T::ftBoolean, 0, true},
        {"cdKontaktisikudKontaktIsikuIsikID", "KontaktIsikuIsikID", T::ftInteger, 0, false},
        {"cdKontaktisikudEsmaneKontaktIsik", "EsmaneKontaktIsik", T::ftBoolean, 0, false},
    };
    const auto check = [](const TClientDataSet *table, const QList<Def> &defs) {
        // The count is compared first, so a missing field fails here and not as an out-of-range
        // at().
        QCOMPARE(table->Fields().size(), defs.size());
        for (qsizetype i = 0; i < defs.size(); ++i) {
            const TField *field = table->Fields().at(i);
            const Def &def = defs.at(i);
            QCOMPARE(field->objectName(), def.object);
            QCOMPARE(field->FieldName(), def.name);
            QCOMPARE(field->DataType(), def.type);
            QCOMPARE(field->Size(), def.size);
            QCOMPARE(field->Visible(), def.visible);
        }
    };
    check(window.cdIsik, person);
    check(window.cdKontaktisikud, contact);
}

void tst_Seeding::personRow_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::newRow("PereNimi") << "PereNimi" << "ARVEK TIIRAKAS";
    QTest::newRow("IsikuKood") << "IsikuKood" << "900000000012";
    QTest::newRow("Synniaeg") << "Synniaeg" << "02.12.1976";
    QTest::newRow("Riik") << "Riik" << "Eesti";
    QTest::newRow("Selgitus") << "Selgitus" << "See on EMO-sse pöördumiser põhjuse selgitus.";
    QTest::newRow("Linn") << "Linn" << "Viljandi";
    QTest::newRow("Pohjus") << "Pohjus" << "Trauma (kukkumine, löök)";
    QTest::newRow("Tookoht") << "Tookoht" << "AS Hea Asutus";
    QTest::newRow("EPost") << "EPost" << "arvek.tiirakas@example.com";
}

// Each data row reads one field of the seeded person row by name, through AsString.
void tst_Seeding::personRow()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    const auto window = builtWindow();
    QCOMPARE(window->cdIsik->FieldByName(field)->AsString(), value);
}

void tst_Seeding::contactRow()
{
    const auto window = builtWindow();
    const TClientDataSet *table = window->cdKontaktisikud;
    QStringList texts;
    for (const TField *field : table->Fields())
        texts << field->AsString();
    // The texts follow field order: only Isikukood, Perenimi, Eesnimi and Telefon carry values.
    // The other nine read as empty strings, and the loop below checks that they are null rather
    // than empty.
    QCOMPARE(texts, (QStringList{"", "", "90000000003", "TIIRAKAS", "ARVEK", "+372000123", "", "",
                                 "", "", "", "", ""}));
    for (const char *name : {"KontaktIsikID", "IsikID", "MobiilTelefon", "Email", "Aadress",
                             "SeosPatsiendigaID", "ArveSaaja", "KontaktIsikuIsikID",
                             "EsmaneKontaktIsik"}) {
        QVERIFY2(table->FieldByName(QString::fromLatin1(name))->IsNull(), name);
    }
}

// After seeding, each table is back in browse with its one row posted, current and unmodified.
void tst_Seeding::bothTablesInBrowseWithOneRow()
{
    const auto window = builtWindow();
    for (const TClientDataSet *table : {window->cdIsik, window->cdKontaktisikud}) {
        QCOMPARE(table->State(), TClientDataSet::dsBrowse);
        QCOMPARE(table->RecordCount(), 1);
        QCOMPARE(table->CurrentRow(), 0);
        QVERIFY(!table->Modified());
    }
}

void tst_Seeding::whatTheDataLinkIsTold()
{
    TfmIsikuAndmed window;
    window.setProperty("Visible", false);
    QStringList events;
    // Through the link, as a bound control sees it.
    TClientDataSet *table = window.dsKontaktisikud->DataSet();
    QCOMPARE(table, window.cdKontaktisikud);
    connect(table, &QAbstractItemModel::modelReset, this, [&] { events << u"open"_qs; });
    connect(table, &TClientDataSet::stateChanged, this, [&] {
        // stateChanged is logged as the key name of the new state, e.g. dsInsert.
        events << QString::fromLatin1(QMetaEnum::fromType<TClientDataSet::TDataSetState>()
                                          .valueToKey(table->State()));
    });
    connect(table, &QAbstractItemModel::rowsInserted, this, [&] { events << u"row"_qs; });
    connect(table->Cursor(), &QItemSelectionModel::currentRowChanged, this,
            [&](const QModelIndex &current) { events << u"current %1"_qs.arg(current.row()); });
    // A one-column dataChanged is one field assignment, logged as name=value; a range over several
    // columns is a whole-row write, logged as written.
    connect(table, &QAbstractItemModel::dataChanged, this,
            [&](const QModelIndex &from, const QModelIndex &to) {
                if (from.column() != to.column()) {
                    events << u"written"_qs;
                    return;
                }
                const TField *field = table->Fields().at(from.column());
                events << field->FieldName() + u'=' + field->AsString();
            });
    window.AfterConstruction();
    // Seeding opens the table, appends a row and makes it current, enters insert, assigns four
    // fields one at a time, writes the row and returns to browse.
    QCOMPARE(events, (QStringList{"open", "dsBrowse", "row", "current 0", "dsInsert",
                                  "Isikukood=90000000003", "Perenimi=TIIRAKAS", "Eesnimi=ARVEK",
                                  "Telefon=+372000123", "written", "dsBrowse"}));
    // Telefon, an ftString field, keeps its value as bytes in the row storage.
    QCOMPARE(table->RowValue(0, window.cdKontaktisikudTelefon->Index()),
             TFieldValue(QByteArray("+372000123")));
}

void tst_Seeding::narrowLettersReadBack()
{
    const auto window = builtWindow();
    // The seed bytes are the code page's own: õ is 0xF5 and ö is 0xF6.
    QCOMPARE(window->cdIsikPohjus->AsAnsiString(), QByteArray("Trauma (kukkumine, l\xF6\xF6k)"));
    // Only a fragment of Selgitus is checked, enough to reach one of its narrow letters.
    QVERIFY(window->cdIsikSelgitus->AsAnsiString().contains("p\xF5hjuse"));
}

int main(int argc, char *argv[])
{
    // Created and initialized before qExec, in place of the application QTEST_MAIN would make.
    TApplication app(argc, argv);
    app.Initialize();
    tst_Seeding test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_seeding.moc"
