#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/DatabaseError.h"
#include "platform/dataset/Field.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// A table named "cdTest" with one field of each kind.
struct Table
{
    std::unique_ptr<TClientDataSet> dataSet = std::make_unique<TClientDataSet>();
    TStringField *narrow = new TStringField(dataSet.get());
    TWideStringField *wide = new TWideStringField(dataSet.get());
    TIntegerField *number = new TIntegerField(dataSet.get());
    TBooleanField *flag = new TBooleanField(dataSet.get());

    Table()
    {
        dataSet->setObjectName(QStringLiteral("cdTest"));
        narrow->setFieldName(QStringLiteral("PereNimi"));
        narrow->setSize(50);
        wide->setFieldName(QStringLiteral("Eesnimi"));
        wide->setSize(200);
        number->setFieldName(QStringLiteral("SeosPatsiendigaID"));
        flag->setFieldName(QStringLiteral("ArveSaaja"));
    }

    TField *field(const QString &name) const { return dataSet->FieldByName(name); }

    // Inserts and posts rows whose narrow field holds the given texts, in that order, before the
    // rows already there; the first of them ends as the current row.
    void addRows(const QStringList &names)
    {
        for (auto name = names.rbegin(); name != names.rend(); ++name) {
            dataSet->First();
            dataSet->Insert();
            narrow->setAsString(*name);
            dataSet->Post();
        }
    }

    QStringList narrowColumn() const
    {
        QStringList out;
        for (int row = 0; row < dataSet->RecordCount(); ++row)
            out << narrow->TextOf(dataSet->RowValue(row, narrow->Index()));
        return out;
    }
};

QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const EDatabaseError &error) {
        return error.Message();
    }
    return {};
}

} // namespace

class tst_DataSet : public QObject
{
    Q_OBJECT

private slots:
    void fieldText_data();
    void fieldText();
    void invalidValueKeepsOldValue_data();
    void invalidValueKeepsOldValue();
    void narrowLiteralStoredAsIs();
    void fieldDefinitions();
    void stateTransitions();
    void assigningOutsideEditIsRefused();
    void createWithoutFields();
    void insertPlacesRowBeforeCurrent();
    void insertFinishesPendingChange();
    void cancelAndDelete();
    void duplicatesAllowed();
    void dataLinkEvents();
    void disabledLinkIsSilent();
    void autoEdit();
    void linkResolvesTableByName();
    void manyRows();
};

void tst_DataSet::fieldText_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("isNull");

    const QString sixty(60, u'a');
    const QString twoHundredFifty(250, u'b');
    QTest::newRow("narrow fits") << "PereNimi" << "ARVEK TIIRAKAS" << "ARVEK TIIRAKAS" << false;
    QTest::newRow("narrow 60 into 50") << "PereNimi" << sixty << sixty.left(50) << false;
    QTest::newRow("narrow empty is null") << "PereNimi" << "" << "" << true;
    QTest::newRow("narrow cut at nul") << "PereNimi" << u"ab"_qs + QChar(0) + u"cd"_qs << "ab"
                                       << false;
    QTest::newRow("narrow estonian") << "PereNimi" << "Põld Öö" << "Põld Öö" << false;
    QTest::newRow("narrow lacks character") << "PereNimi" << "Жанна ñ" << "????? n" << false;
    QTest::newRow("wide fits") << "Eesnimi" << "TIIRAKAS" << "TIIRAKAS" << false;
    QTest::newRow("wide 250 into 200") << "Eesnimi" << twoHundredFifty
                                       << twoHundredFifty.left(200) << false;
    QTest::newRow("wide keeps any character") << "Eesnimi" << "Жанна 中" << "Жанна 中" << false;
    QTest::newRow("wide never splits a pair")
        << "Eesnimi" << QString(199, u'x') + u"😀"_qs << QString(199, u'x') << false;
    QTest::newRow("wide pair that fits") << "Eesnimi" << QString(198, u'x') + u"😀"_qs
                                         << QString(198, u'x') + u"😀"_qs << false;
    QTest::newRow("wide empty is null") << "Eesnimi" << "" << "" << true;
    QTest::newRow("integer") << "SeosPatsiendigaID" << "42" << "42" << false;
    QTest::newRow("integer signs") << "SeosPatsiendigaID" << "+7" << "7" << false;
    QTest::newRow("integer negative") << "SeosPatsiendigaID" << "-2147483648" << "-2147483648"
                                      << false;
    QTest::newRow("integer maximum") << "SeosPatsiendigaID" << "2147483647" << "2147483647"
                                     << false;
    QTest::newRow("integer empty is null") << "SeosPatsiendigaID" << "" << "" << true;
    QTest::newRow("boolean true") << "ArveSaaja" << "True" << "True" << false;
    QTest::newRow("boolean false any case") << "ArveSaaja" << "fAlSe" << "False" << false;
    QTest::newRow("boolean empty is null") << "ArveSaaja" << "" << "" << true;
}

void tst_DataSet::fieldText()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QFETCH(bool, isNull);

    Table t;
    t.dataSet->CreateDataSet();
    t.dataSet->Insert();
    t.field(field)->setAsString(text);
    t.dataSet->Post();
    QCOMPARE(t.field(field)->AsString(), stored);
    QCOMPARE(t.field(field)->IsNull(), isNull);
    // What was posted is what the row holds.
    QCOMPARE(t.field(field)->TextOf(t.dataSet->RowValue(0, t.field(field)->Index())), stored);
}

void tst_DataSet::invalidValueKeepsOldValue_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    const QString integer = QStringLiteral("'%1' is not a valid integer value for field "
                                           "'SeosPatsiendigaID'");
    QTest::newRow("digits and signs") << "SeosPatsiendigaID" << "1-2" << integer.arg("1-2");
    QTest::newRow("sign alone") << "SeosPatsiendigaID" << "-" << integer.arg("-");
    QTest::newRow("two signs") << "SeosPatsiendigaID" << "+-1" << integer.arg("+-1");
    QTest::newRow("letters") << "SeosPatsiendigaID" << "12a" << integer.arg("12a");
    QTest::newRow("blank around") << "SeosPatsiendigaID" << " 12" << integer.arg(" 12");
    QTest::newRow("above 32 bits") << "SeosPatsiendigaID" << "2147483648"
                                   << integer.arg("2147483648");
    QTest::newRow("below 32 bits") << "SeosPatsiendigaID" << "-2147483649"
                                   << integer.arg("-2147483649");
    QTest::newRow("far above 64 bits") << "SeosPatsiendigaID" << "99999999999999999999"
                                       << integer.arg("99999999999999999999");
    QTest::newRow("boolean") << "ArveSaaja" << "yes"
                             << "'yes' is not a valid boolean value for field 'ArveSaaja'";
}

void tst_DataSet::invalidValueKeepsOldValue()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);

    Table t;
    t.dataSet->CreateDataSet();
    t.dataSet->Insert();
    t.number->setAsInteger(5);
    t.flag->setAsBoolean(true);
    const QString before = t.field(field)->AsString();
    QCOMPARE(errorOf([&] { t.field(field)->setAsString(text); }), message);
    QCOMPARE(t.field(field)->AsString(), before);
}

void tst_DataSet::narrowLiteralStoredAsIs()
{
    Table t;
    t.dataSet->CreateDataSet();
    t.dataSet->Insert();
    t.narrow->setAsAnsiString("p\xF6\xF6rdumiser p\xF5hjuse");
    QCOMPARE(t.narrow->AsAnsiString(), QByteArray("p\xF6\xF6rdumiser p\xF5hjuse"));
    QCOMPARE(t.narrow->AsString(), u"pöördumiser põhjuse"_qs);
    t.narrow->setAsAnsiString(QByteArray(60, 'x'));
    QCOMPARE(t.narrow->AsAnsiString().size(), 50);
    t.narrow->setAsAnsiString(QByteArray("ab\0cd", 5));
    QCOMPARE(t.narrow->AsAnsiString(), QByteArray("ab"));
}

void tst_DataSet::fieldDefinitions()
{
    Table t;
    QCOMPARE(t.dataSet->Fields().size(), 4);
    QCOMPARE(t.wide->Index(), 1);
    QCOMPARE(t.dataSet->FindField(u"perenimi"_qs), t.narrow); // any case
    QCOMPARE(t.dataSet->FindField(u"Puudub"_qs), nullptr);
    QCOMPARE(errorOf([&] { t.dataSet->FieldByName(u"Puudub"_qs); }),
             u"cdTest: Field 'Puudub' not found"_qs);
    QCOMPARE(TStringField().Size(), 20);
    QCOMPARE(t.narrow->DisplayWidth(), 50);
    QCOMPARE(t.number->DisplayWidth(), 10);
    QCOMPARE(t.flag->DisplayWidth(), 5);
    QVERIFY(t.number->IsValidChar(u'7') && t.number->IsValidChar(u'-'));
    QVERIFY(!t.number->IsValidChar(u'a') && !t.number->IsValidChar(u' '));
}

void tst_DataSet::stateTransitions()
{
    Table t;
    using S = TClientDataSet::TDataSetState;
    QCOMPARE(t.dataSet->State(), S::dsInactive);
    t.dataSet->CreateDataSet();
    QCOMPARE(t.dataSet->State(), S::dsBrowse);
    t.dataSet->Post(); // nothing pending: no effect
    QCOMPARE(t.dataSet->State(), S::dsBrowse);
    t.dataSet->Insert();
    QCOMPARE(t.dataSet->State(), S::dsInsert);
    t.narrow->setAsString(u"A"_qs);
    t.dataSet->Post();
    QCOMPARE(t.dataSet->State(), S::dsBrowse);
    t.dataSet->Edit();
    QCOMPARE(t.dataSet->State(), S::dsEdit);
    t.narrow->setAsString(u"B"_qs);
    t.dataSet->Cancel();
    QCOMPARE(t.dataSet->State(), S::dsBrowse);
    QCOMPARE(t.narrow->AsString(), u"A"_qs);
    t.dataSet->Edit();
    t.narrow->setAsString(u"C"_qs);
    t.dataSet->Post();
    QCOMPARE(t.narrow->AsString(), u"C"_qs);
    t.dataSet->Close();
    QCOMPARE(t.dataSet->State(), S::dsInactive);
    QCOMPARE(t.dataSet->RecordCount(), 0);
    QCOMPARE(errorOf([&] { t.dataSet->Insert(); }),
             u"cdTest: Cannot perform this operation on a closed dataset"_qs);
    t.dataSet->CreateDataSet();
    QCOMPARE(errorOf([&] { t.dataSet->CreateDataSet(); }),
             u"cdTest: Cannot perform this operation on an open dataset"_qs);
}

void tst_DataSet::assigningOutsideEditIsRefused()
{
    Table t;
    QCOMPARE(errorOf([&] { t.narrow->setAsString(u"x"_qs); }),
             u"cdTest: Dataset not in edit or insert mode"_qs);
    t.dataSet->CreateDataSet();
    t.addRows({u"A"_qs});
    QCOMPARE(errorOf([&] { t.narrow->setAsString(u"x"_qs); }),
             u"cdTest: Dataset not in edit or insert mode"_qs);
    QCOMPARE(t.narrow->AsString(), u"A"_qs);
}

void tst_DataSet::createWithoutFields()
{
    TClientDataSet empty;
    empty.setObjectName(u"cdTuhi"_qs);
    QCOMPARE(errorOf([&] { empty.CreateDataSet(); }),
             u"No fields defined.  Cannot create dataset"_qs);
    QVERIFY(!empty.Active());
}

void tst_DataSet::insertPlacesRowBeforeCurrent()
{
    Table t;
    t.dataSet->CreateDataSet();
    t.addRows({u"A"_qs, u"B"_qs, u"C"_qs});
    t.dataSet->MoveTo(1);
    t.dataSet->Insert();
    QCOMPARE(t.dataSet->CurrentRow(), 1);
    QVERIFY(t.narrow->IsNull() && t.wide->IsNull() && t.number->IsNull() && t.flag->IsNull());
    QCOMPARE(t.flag->AsString(), QString()); // neither true nor false
    t.narrow->setAsString(u"X"_qs);
    t.dataSet->Post();
    QCOMPARE(t.narrowColumn(), (QStringList{u"A"_qs, u"X"_qs, u"B"_qs, u"C"_qs}));
}

void tst_DataSet::insertFinishesPendingChange()
{
    Table t;
    t.dataSet->CreateDataSet();
    t.dataSet->Insert();
    t.dataSet->Insert(); // the first insert, unchanged, is dropped
    QCOMPARE(t.dataSet->RecordCount(), 1);
    t.narrow->setAsString(u"A"_qs);
    t.dataSet->Insert(); // the changed one is posted first
    QCOMPARE(t.dataSet->RecordCount(), 2);
    QCOMPARE(t.narrowColumn(), (QStringList{QString(), u"A"_qs}));

    // Moving away from an unchanged insert drops it and lands on the row asked for.
    t.dataSet->Cancel();
    t.dataSet->First();
    t.dataSet->Insert();
    t.dataSet->MoveTo(1);
    QCOMPARE(t.dataSet->RecordCount(), 1);
    QCOMPARE(t.narrow->AsString(), u"A"_qs);
}

void tst_DataSet::cancelAndDelete()
{
    Table t;
    t.dataSet->CreateDataSet();
    t.addRows({u"A"_qs, u"B"_qs});
    t.dataSet->First();
    t.dataSet->Insert();
    t.dataSet->Cancel();
    QCOMPARE(t.narrowColumn(), (QStringList{u"A"_qs, u"B"_qs}));
    QCOMPARE(t.narrow->AsString(), u"A"_qs);

    t.dataSet->Insert();
    t.dataSet->Delete(); // deleting an insert cancels it
    QCOMPARE(t.dataSet->RecordCount(), 2);

    t.dataSet->Last();
    t.dataSet->Delete();
    QCOMPARE(t.narrowColumn(), (QStringList{u"A"_qs}));
    QCOMPARE(t.dataSet->CurrentRow(), 0);
    t.dataSet->Edit();
    t.narrow->setAsString(u"changed"_qs);
    t.dataSet->Delete(); // a pending edit goes with its row
    QVERIFY(t.dataSet->IsEmpty());
    QCOMPARE(t.dataSet->CurrentRow(), -1);
    QCOMPARE(t.dataSet->State(), TClientDataSet::dsBrowse);
    QCOMPARE(errorOf([&] { t.dataSet->Delete(); }),
             u"cdTest: Cannot perform this operation on an empty dataset"_qs);
    t.dataSet->Edit(); // on an empty table, editing inserts
    QCOMPARE(t.dataSet->State(), TClientDataSet::dsInsert);
    QCOMPARE(t.dataSet->RecordCount(), 1);
}

void tst_DataSet::duplicatesAllowed()
{
    Table t;
    t.dataSet->CreateDataSet();
    t.addRows({u"Sama"_qs, u"Sama"_qs});
    QCOMPARE(t.narrowColumn(), (QStringList{u"Sama"_qs, u"Sama"_qs}));
}

void tst_DataSet::dataLinkEvents()
{
    Table t;
    TDataSource link;
    link.setDataSet(t.dataSet.get());
    QStringList events;
    connect(&link, &TDataSource::activeChanged, this, [&] { events << u"active"_qs; });
    connect(&link, &TDataSource::stateChanged, this, [&] {
        events << u"state %1"_qs.arg(link.State());
    });
    connect(&link, &TDataSource::dataSetChanged, this, [&] { events << u"dataset"_qs; });
    connect(&link, &TDataSource::dataSetScrolled, this, [&] { events << u"scrolled"_qs; });
    connect(&link, &TDataSource::recordChanged, this, [&](TField *field) {
        events << u"record "_qs + field->FieldName();
    });
    connect(&link, &TDataSource::updateRecord, this, [&] { events << u"update"_qs; });
    connect(&link, &TDataSource::rowInserted, this, [&](int row) {
        events << u"inserted %1"_qs.arg(row);
    });
    connect(&link, &TDataSource::rowUpdated, this, [&](int row) {
        events << u"updated %1"_qs.arg(row);
    });
    connect(&link, &TDataSource::rowRemoved, this, [&](int row) {
        events << u"removed %1"_qs.arg(row);
    });

    t.dataSet->CreateDataSet();
    t.dataSet->Insert();
    t.narrow->setAsString(u"A"_qs);
    t.wide->setAsString(u"B"_qs);
    t.dataSet->Post();
    QCOMPARE(events, (QStringList{u"state 1"_qs, u"active"_qs, u"dataset"_qs, u"inserted 0"_qs,
                                  u"state 3"_qs, u"dataset"_qs, u"record PereNimi"_qs,
                                  u"record Eesnimi"_qs, u"update"_qs, u"updated 0"_qs,
                                  u"state 1"_qs, u"dataset"_qs}));
    t.addRows({u"C"_qs});
    events.clear();
    t.dataSet->Last();
    t.dataSet->Delete();
    t.dataSet->Close();

    QCOMPARE(events, (QStringList{u"scrolled"_qs, u"removed 1"_qs, u"dataset"_qs,
                                  u"state 0"_qs, u"active"_qs}));
}

void tst_DataSet::disabledLinkIsSilent()
{
    Table t;
    TDataSource link;
    link.setDataSet(t.dataSet.get());
    QSignalSpy spy(&link, &TDataSource::dataSetChanged);
    link.setEnabled(false);
    t.dataSet->CreateDataSet();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(link.State(), TClientDataSet::dsInactive);
    link.setEnabled(true);
    QCOMPARE(link.State(), TClientDataSet::dsBrowse);
}

void tst_DataSet::autoEdit()
{
    Table t;
    TDataSource link;
    link.setDataSet(t.dataSet.get());
    QVERIFY(!link.Edit()); // closed table
    t.dataSet->CreateDataSet();
    t.addRows({u"A"_qs});
    link.setAutoEdit(false);
    QVERIFY(!link.Edit());
    QCOMPARE(t.dataSet->State(), TClientDataSet::dsBrowse);
    link.setAutoEdit(true);
    QVERIFY(link.Edit());
    QCOMPARE(t.dataSet->State(), TClientDataSet::dsEdit);
}

void tst_DataSet::linkResolvesTableByName()
{
    QObject window;
    TDataSource link(&window); // described before its table
    link.setDataSet(u"cdLater"_qs);
    QCOMPARE(link.DataSet(), nullptr);
    auto *table = new TClientDataSet(&window);
    table->setObjectName(u"cdLater"_qs);
    link.Loaded();
    QCOMPARE(link.DataSet(), table);
    QCOMPARE(link.DataSetName(), u"cdLater"_qs);
}

void tst_DataSet::manyRows()
{
    Table t;
    t.dataSet->CreateDataSet();
    for (int i = 0; i < 1000; ++i) {
        t.dataSet->Insert(); // always at the top
        t.number->setAsInteger(i);
        t.wide->setAsString(QString::number(i));
        t.dataSet->Post();
    }
    QCOMPARE(t.dataSet->RecordCount(), 1000);
    QCOMPARE(t.number->TextOf(t.dataSet->RowValue(0, t.number->Index())), u"999"_qs);
    QCOMPARE(t.wide->TextOf(t.dataSet->RowValue(999, t.wide->Index())), u"0"_qs);
    int walked = 0;
    for (t.dataSet->First(); walked < t.dataSet->RecordCount(); t.dataSet->Next(), ++walked)
        QCOMPARE(t.number->AsInteger(), 999 - walked);
}

QTEST_GUILESS_MAIN(tst_DataSet)
#include "tst_dataset.moc"
