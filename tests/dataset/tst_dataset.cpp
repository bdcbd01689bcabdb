/*
 * Checks the client data set: text conversion and limits for each kind of field, the inactive,
 * browse, insert and edit states, row insertion and deletion, the table acting as a Qt item model
 * with a selection-model cursor, and the data source link. Each test builds a Table whose four
 * fields take column indexes 0 to 3 in the order they are created. Most tests open it with
 * CreateDataSet, add rows with addRows, drive Insert, Edit, Post, Cancel or model calls, and
 * compare narrowColumn() with an expected list. Several tests connect to updateRecord and act as a
 * bound control whose pending text the table collects before it posts or moves.
 */
#include "platform/dataset/BooleanField.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/DatabaseError.h"
#include "platform/dataset/IntegerField.h"
#include "platform/dataset/StringField.h"
#include "platform/dataset/WideStringField.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// A table named "cdTest" with one field of each kind.
struct Table
{
    // Owns the table, and the fields parented to it are deleted with it. It is declared before the
    // fields because their constructors take it.
    std::unique_ptr<TClientDataSet> dataSet = std::make_unique<TClientDataSet>();
    TStringField *narrow = new TStringField(dataSet.get());
    TWideStringField *wide = new TWideStringField(dataSet.get());
    TIntegerField *number = new TIntegerField(dataSet.get());
    // The creation order fixes the indexes: narrow 0, wide 1, number 2, flag 3. fieldDefinitions
    // and the model tests rely on them.
    TBooleanField *flag = new TBooleanField(dataSet.get());

    Table()
    {
        dataSet->setObjectName(QStringLiteral("cdTest"));
        narrow->setFieldName(QStringLiteral("PereNimi"));
        // The sizes 50 and 200 are the cut points that fieldText checks.
        narrow->setSize(50);
        wide->setFieldName(QStringLiteral("Eesnimi"));
        wide->setSize(200);
        number->setFieldName(QStringLiteral("SeosPatsiendigaID"));
        flag->setFieldName(QStringLiteral("ArveSaaja"));
    }

    // FieldByName throws EDatabaseError for an unknown name, so it is used here only for names
    // that exist.
    TField *field(const QString &name) const { return dataSet->FieldByName(name); }

    // Inserts and posts rows whose narrow field holds the given texts, in that order, before the
    // rows already there; the first of them ends as the current row.
    void addRows(const QStringList &names)
    {
        // Each row is inserted before the first row, so the names are walked backwards. For
        // {"A","B"}, B goes in first and A goes before it, giving A, B with A current after its
        // Post.
        for (auto name = names.rbegin(); name != names.rend(); ++name) {
            dataSet->First();
            dataSet->Insert();
            narrow->setAsString(*name);
            dataSet->Post();
        }
    }

    // Reads each row in place, without moving the current row. A pending insert or edit shows here
    // too, since RecordCount counts the pending row and RowValue gives its values.
    QStringList narrowColumn() const
    {
        QStringList out;
        for (int row = 0; row < dataSet->RecordCount(); ++row)
            out << narrow->TextOf(dataSet->RowValue(row, narrow->Index()));
        return out;
    }
};

// An empty result means nothing was thrown. Exceptions of other types, such as EAbort, pass
// through.
QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const EDatabaseError &error) {
        return error.Message();
    }
    return {};
}

// What a control or the grid may ask of a table that has a pending change.
enum Operation { CheckBrowseMode, Post, Insert, MoveTo, Next, CursorMove };

// Rows "A", "B" with "A" current, the current row being inserted or edited.
void startChange(Table &t, bool inserting)
{
    // addRows leaves A current at row 0. Insert then puts an empty row at 0 before A, while Edit
    // changes A in place.
    t.dataSet->CreateDataSet();
    t.addRows({u"A"_qs, u"B"_qs});
    if (inserting)
        t.dataSet->Insert();
    else
        t.dataSet->Edit();
}

// The operation, a move going to AOther.
void perform(Table &t, int operation, int other)
{
    // The test data carries the operation as an int. Only MoveTo and CursorMove use the row passed
    // in.
    switch (Operation(operation)) {
    case CheckBrowseMode:
        t.dataSet->CheckBrowseMode();
        break;
    case Post:
        t.dataSet->Post();
        break;
    case Insert:
        t.dataSet->Insert();
        break;
    case MoveTo:
        t.dataSet->MoveTo(other);
        break;
    case Next:
        t.dataSet->Next();
        break;
    case CursorMove:
        // NoUpdate changes only the current index, as a linked view moving the cursor would.
        t.dataSet->Cursor()->setCurrentIndex(t.dataSet->index(other, 0),
                                             QItemSelectionModel::NoUpdate);
        break;
    }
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
    void tableEvents();
    void tableIsItsModel();
    void cellsWrittenThroughTheTable();
    void movesOverOnlyUnchangedInsert_data();
    void movesOverOnlyUnchangedInsert();
    void cursorMovesAsTheTableDoes_data();
    void cursorMovesAsTheTableDoes();
    void submitAndRevertArePostAndCancel();
    void pendingTextCollectedBeforeDeciding_data();
    void pendingTextCollectedBeforeDeciding();
    void refusedPendingTextKeepsTheRow_data();
    void refusedPendingTextKeepsTheRow();
    void linkTellsItsChanges();
    void autoEdit();
    void manyRows();
};

// Narrow text is cut at 50 and at an embedded NUL. Letters that the code page lacks become "?", or
// their base letter, as "ñ" gives "n". The text "x"×199 plus a pair needs 201 units and would be
// cut inside the pair, so the pair goes. "x"×198 plus a pair is exactly 200. Lone surrogate halves
// are dropped. "+7" is stored as "7", and the 32-bit limits are kept. Booleans match in any case
// and are stored as "True" or "False". Empty text is null for every kind.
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
    QTest::newRow("narrow cut at nul, assigned by code")
        << "PereNimi" << u"ab"_qs + QChar(0) + u"cd"_qs << "ab" << false;
    QTest::newRow("narrow estonian") << "PereNimi" << "Põld Öö" << "Põld Öö" << false;
    QTest::newRow("narrow lacks character, assigned by code") << "PereNimi" << "Жанна ñ"
                                                               << "????? n" << false;
    QTest::newRow("wide fits") << "Eesnimi" << "TIIRAKAS" << "TIIRAKAS" << false;
    QTest::newRow("wide 250 into 200") << "Eesnimi" << twoHundredFifty
                                       << twoHundredFifty.left(200) << false;
    QTest::newRow("wide keeps any character") << "Eesnimi" << "Жанна 中" << "Жанна 中" << false;
    QTest::newRow("wide never splits a pair")
        << "Eesnimi" << QString(199, u'x') + u"😀"_qs << QString(199, u'x') << false;
    QTest::newRow("wide pair that fits") << "Eesnimi" << QString(198, u'x') + u"😀"_qs
                                         << QString(198, u'x') + u"😀"_qs << false;
    QTest::newRow("wide empty is null") << "Eesnimi" << "" << "" << true;
    QTest::newRow("wide drops a lone high half")
        << "Eesnimi" << u"ab"_qs + QChar(0xD83D) + u"cd"_qs << "abcd" << false;
    QTest::newRow("wide drops a lone low half") << "Eesnimi" << QChar(0xDE00) + u"x"_qs << "x"
                                                << false;
    QTest::newRow("wide drops a trailing high half")
        << "Eesnimi" << u"ab"_qs + QChar(0xD83D) << "ab" << false;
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

// Each text is assigned in a fresh inserted row and posted, and the field and the stored row must
// then agree.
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

    // Integers are refused one past either 32-bit limit, and far beyond 64 bits, where a wrap
    // could otherwise pass. A leading blank is refused too.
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
    // Only ASCII letters match regardless of case; Unicode folding would read a long s as "s".
    QTest::newRow("boolean, long s") << "ArveSaaja" << u"fal\u017Fe"_qs
                                     << u"'fal\u017Fe' is not a valid boolean value for field "
                                        "'ArveSaaja'"_qs;
}

// The number and the flag get values first, so a refused text can be seen to leave a real value,
// not a null.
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

// Bytes are stored as given, with no conversion, and are read through the code page for AsString.
// The byte limit of 50 and the cut at NUL hold for bytes too.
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

// FindField matches any case and gives null when the name is unknown. FieldByName throws a message
// that starts with the table's object name. A new string field has size 20.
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
}

// Post with nothing pending leaves the table in browse. Cancel brings back the posted value. Close
// empties the table, after which Insert is refused, and opening an open table is refused.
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

// Assigning is refused on a closed table and on an open one in browse, and the row keeps "A".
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

// The message carries no table name in front, unlike the others, and the table stays inactive.
void tst_DataSet::createWithoutFields()
{
    TClientDataSet empty;
    empty.setObjectName(u"cdTuhi"_qs);
    QCOMPARE(errorOf([&] { empty.CreateDataSet(); }),
             u"No fields defined.  Cannot create dataset"_qs);
    QVERIFY(!empty.Active());
}

// The row is inserted at the current position 1, before B, with every field null. A null boolean
// reads as an empty string.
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

// After the second Insert, the new row stands at 0 before "A". Cancel drops it. After First and
// Insert, "A" is at row 1. MoveTo(1) drops the untouched insert, which moves "A" up to 0, yet the
// table lands on "A".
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

// Cancelling the insert restores the rows and makes A current again. Deleting the last row makes
// the row before it current.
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
    // On an empty table, CurrentRow is -1 and the state is browse.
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

// Nothing keeps values unique, so two equal rows are posted.
void tst_DataSet::duplicatesAllowed()
{
    Table t;
    t.dataSet->CreateDataSet();
    t.addRows({u"Sama"_qs, u"Sama"_qs});
    QCOMPARE(t.narrowColumn(), (QStringList{u"Sama"_qs, u"Sama"_qs}));
}

// States print as their enum values: 1 after CreateDataSet, 3 after Insert, 0 after Close. Each
// assignment raises dataChanged for its own cell. Post raises updateRecord for bound editors, then
// dataChanged over columns 0 to 3 of the row.
void tst_DataSet::tableEvents()
{
    Table t;
    TClientDataSet *table = t.dataSet.get();
    QStringList events;
    connect(table, &TClientDataSet::stateChanged, this, [&] {
        events << u"state %1"_qs.arg(table->State());
    });
    // The cursor moves once the row it points to can be read.
    connect(table->Cursor(), &QItemSelectionModel::currentRowChanged, this,
            [&](const QModelIndex &current) {
                events << u"current %1 %2"_qs.arg(current.row()).arg(t.narrow->AsString());
            });
    connect(table, &TClientDataSet::updateRecord, this, [&] { events << u"update"_qs; });
    connect(table, &QAbstractItemModel::modelReset, this, [&] { events << u"reset"_qs; });
    connect(table, &QAbstractItemModel::rowsInserted, this, [&](auto, int first) {
        events << u"inserted %1"_qs.arg(first);
    });
    connect(table, &QAbstractItemModel::rowsRemoved, this, [&](auto, int first) {
        events << u"removed %1"_qs.arg(first);
    });
    connect(table, &QAbstractItemModel::dataChanged, this,
            [&](const QModelIndex &from, const QModelIndex &to) {
                events << u"changed %1:%2-%3"_qs.arg(from.row()).arg(from.column()).arg(
                    to.column());
            });

    table->CreateDataSet();
    table->Insert();
    t.narrow->setAsString(u"A"_qs);
    t.wide->setAsString(u"B"_qs);
    table->Post();
    QCOMPARE(events, (QStringList{"reset", "state 1", "inserted 0", "current 0 ", "state 3",
                                  "changed 0:0-0", "changed 0:1-1", "update", "changed 0:0-3",
                                  "state 1"}));
    // The rows become C, A. Last goes to A, the final row, so Delete makes C at row 0 current
    // before row 1 is removed.
    t.addRows({u"C"_qs});
    events.clear();
    table->Last();
    // The row after the deleted one, or here the row before the last, is current before the
    // deleted row goes.
    table->Delete();
    table->Close();
    QCOMPARE(events, (QStringList{"current 1 A", "current 0 C", "removed 1", "reset",
                                  "state 0"}));
}

void tst_DataSet::tableIsItsModel()
{
    // The model's rows and cells, checked by Qt's model tester through every kind of change,
    // against a plain list of the texts put in.
    Table t;
    // The tester checks every model signal and index as the table changes, and reports through
    // QtTest.
    QAbstractItemModelTester tester(t.dataSet.get(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModel *model = t.dataSet.get();
    QCOMPARE(model->columnCount(), 4);
    QCOMPARE(model->rowCount(), 0);
    // The header text is the field name, and the columns exist before the table is opened.
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), u"Eesnimi"_qs);
    t.dataSet->CreateDataSet();
    t.addRows({u"A"_qs, u"B"_qs, u"C"_qs});
    QStringList reference{u"A"_qs, u"B"_qs, u"C"_qs};
    const auto shown = [&] {
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, 0).data().toString();
        return texts;
    };
    QCOMPARE(shown(), reference);

    // The insert at row 2 shows at once as an empty row, and so does the value then assigned to
    // it.
    t.dataSet->MoveTo(2);
    t.dataSet->Insert();
    reference.insert(2, QString());
    QCOMPARE(shown(), reference);
    t.narrow->setAsString(u"X"_qs); // the pending change shows at once
    reference[2] = u"X"_qs;
    QCOMPARE(shown(), reference);
    t.dataSet->Cancel();
    reference.removeAt(2);
    QCOMPARE(shown(), reference);
    t.dataSet->First();
    t.dataSet->Delete();
    reference.removeFirst();
    QCOMPARE(shown(), reference);

    // Null and set Booleans; integers as text.
    const QModelIndex flag = model->index(0, 3);
    QCOMPARE(flag.data(Qt::CheckStateRole).toInt(), int(Qt::PartiallyChecked));
    QVERIFY(flag.data(Qt::DisplayRole).isNull());
    QVERIFY(flag.flags() & Qt::ItemIsUserCheckable);
    QVERIFY(!(flag.flags() & Qt::ItemIsEditable));
    QVERIFY(model->index(0, 2).flags() & Qt::ItemIsEditable);
    t.dataSet->Edit();
    t.flag->setAsBoolean(false);
    t.number->setAsInteger(-3);
    t.dataSet->Post();
    QCOMPARE(flag.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(flag.data(Qt::EditRole), QVariant(false));
    QCOMPARE(model->index(0, 2).data().toString(), u"-3"_qs);
    // Closing removes the rows, but the fields still give four columns.
    t.dataSet->Close();
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(model->columnCount(), 4);
}

void tst_DataSet::cellsWrittenThroughTheTable()
{
    Table t;
    t.dataSet->CreateDataSet();
    t.addRows({u"A"_qs, u"B"_qs});
    QAbstractItemModel *model = t.dataSet.get();
    // Writing a cell of another row moves there and starts an edit.
    QVERIFY(model->setData(model->index(1, 0), u"Bee"_qs));
    QCOMPARE(t.dataSet->CurrentRow(), 1);
    QCOMPARE(t.dataSet->State(), TClientDataSet::dsEdit);
    QCOMPARE(t.narrow->AsString(), u"Bee"_qs);
    QVERIFY(model->setData(model->index(1, 3), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(t.flag->AsString(), u"True"_qs);
    // A text the field refuses changes nothing and throws nothing.
    QVERIFY(model->setData(model->index(1, 2), u"7"_qs));
    QVERIFY(!model->setData(model->index(1, 2), u"1-2"_qs));
    QCOMPARE(t.dataSet->LastError(),
             u"'1-2' is not a valid integer value for field 'SeosPatsiendigaID'"_qs);
    QCOMPARE(t.number->AsInteger(), 7);
    // Leaving the row posts it.
    QVERIFY(model->setData(model->index(0, 1), u"Wide"_qs));
    QCOMPARE(t.dataSet->CurrentRow(), 0);
    QCOMPARE(t.narrowColumn(), (QStringList{u"A"_qs, u"Bee"_qs}));
    QCOMPARE(t.number->TextOf(t.dataSet->RowValue(1, t.number->Index())), u"7"_qs);

    // Writing another row while an untouched insert is pending above it: the insert is dropped
    // and the value goes to the row named, which moved up.
    t.dataSet->Post();
    t.dataSet->First();
    t.dataSet->Insert();
    QCOMPARE(t.narrowColumn(), (QStringList{u""_qs, u"A"_qs, u"Bee"_qs}));
    // Index 2 is Bee's row as the rows stand. Dropping the untouched insert moves Bee to row 1,
    // which is written, made current and put into edit.
    QVERIFY(model->setData(model->index(2, 0), u"Bea"_qs));
    QCOMPARE(t.narrowColumn(), (QStringList{u"A"_qs, u"Bea"_qs}));
    QCOMPARE(t.dataSet->CurrentRow(), 1);
    QCOMPARE(t.dataSet->State(), TClientDataSet::dsEdit);
}

void tst_DataSet::movesOverOnlyUnchangedInsert_data()
{
    QTest::addColumn<int>("move");
    QTest::newRow("Next") << 0;
    QTest::newRow("Prior") << 1;
    QTest::newRow("MoveTo past the end") << 2;
}

// The insert on the empty table is untouched, so any move drops it. The table is then empty, with
// no current row, in browse and with a null field.
void tst_DataSet::movesOverOnlyUnchangedInsert()
{
    QFETCH(int, move);
    Table t;
    t.dataSet->CreateDataSet();
    t.dataSet->Insert();
    // Moving away drops the untouched insert; nothing is left to move to.
    if (move == 0)
        t.dataSet->Next();
    else if (move == 1)
        t.dataSet->Prior();
    else
        t.dataSet->MoveTo(3);
    QVERIFY(t.dataSet->IsEmpty());
    QCOMPARE(t.dataSet->CurrentRow(), -1);
    QCOMPARE(t.dataSet->State(), TClientDataSet::dsBrowse);
    QVERIFY(t.narrow->IsNull());
}

void tst_DataSet::cursorMovesAsTheTableDoes_data()
{
    // Rows A, B, C with B current; what is pending there; the row the cursor is asked to move to
    // (counted as the rows stand when asked, -1: no row); then the rows, the current row and
    // what the narrow field reads there.
    QTest::addColumn<QString>("pending");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("read");
    const QStringList abc{"A", "B", "C"};
    // "Row below": the insert at 1 pushes C to row 3. Dropping the insert brings C back to 2.
    // "Filled": N is posted at 1, so row 3 is C. "No row": an invalid index moves nothing, so X
    // stays pending and the cursor says nothing.
    QTest::newRow("browse, down") << "" << 2 << abc << 2 << "C";
    QTest::newRow("edited row posted") << "edit" << 0 << QStringList{"A", "X", "C"} << 0 << "A";
    QTest::newRow("unchanged edit let go") << "unchanged" << 2 << abc << 2 << "C";
    QTest::newRow("untouched insert dropped, row below") << "insert" << 3 << abc << 2 << "C";
    QTest::newRow("untouched insert dropped, row above") << "insert" << 0 << abc << 0 << "A";
    QTest::newRow("filled insert posted") << "filled" << 3 << QStringList{"A", "N", "B", "C"}
                                          << 3 << "C";
    QTest::newRow("no row") << "edit" << -1 << QStringList{"A", "X", "C"} << 1 << "X";
}

void tst_DataSet::cursorMovesAsTheTableDoes()
{
    // Whoever moves the table's cursor (a linked view, say) moves the table: the row's pending
    // change is finished first, the row asked for is followed wherever that moves it, and the
    // cursor tells of the move once, when the row can be read.
    QFETCH(QString, pending);
    QFETCH(int, to);
    QFETCH(QStringList, rows);
    QFETCH(int, current);
    QFETCH(QString, read);
    Table t;
    t.dataSet->CreateDataSet();
    t.addRows({u"A"_qs, u"B"_qs, u"C"_qs});
    t.dataSet->MoveTo(1);
    if (pending == u"edit" || pending == u"unchanged")
        t.dataSet->Edit();
    if (pending == u"edit")
        t.narrow->setAsString(u"X"_qs);
    if (pending == u"insert" || pending == u"filled")
        t.dataSet->Insert();
    if (pending == u"filled")
        t.narrow->setAsString(u"N"_qs);
    QItemSelectionModel *cursor = t.dataSet->Cursor();
    QStringList told;
    connect(cursor, &QItemSelectionModel::currentRowChanged, this,
            [&](const QModelIndex &row) {
                // The row told is the table's current row as it stands then.
                told << (row.row() == t.dataSet->CurrentRow() ? t.narrow->AsString()
                                                              : u"another row"_qs);
            });
    // Column 2 is an arbitrary cell; only the row decides the move.
    cursor->setCurrentIndex(t.dataSet->index(to, 2), QItemSelectionModel::ClearAndSelect);
    QCOMPARE(t.narrowColumn(), rows);
    QCOMPARE(t.dataSet->CurrentRow(), current);
    QCOMPARE(t.narrow->AsString(), read);
    // The move must be told exactly once, on a row already readable. Without a move, the edit
    // stays pending.
    QCOMPARE(told, to < 0 ? QStringList() : QStringList{read});
    QCOMPARE(t.dataSet->State(), to < 0 ? TClientDataSet::dsEdit : TClientDataSet::dsBrowse);
    QVERIFY(t.dataSet->LastError().isEmpty());
}

void tst_DataSet::submitAndRevertArePostAndCancel()
{
    Table t;
    QAbstractItemModel *model = t.dataSet.get();
    // A closed table writes nothing; the reason is kept, nothing is thrown.
    QVERIFY(!model->submit());
    QVERIFY(!t.dataSet->LastError().isEmpty());
    t.dataSet->CreateDataSet();
    t.addRows({u"A"_qs});
    t.dataSet->Insert();
    t.narrow->setAsString(u"N"_qs);
    // submit posts the pending insert, and revert cancels an edit or drops an insert.
    QVERIFY(model->submit());
    QVERIFY(t.dataSet->LastError().isEmpty());
    QCOMPARE(t.dataSet->State(), TClientDataSet::dsBrowse);
    QCOMPARE(t.narrowColumn(), (QStringList{"N", "A"}));
    t.dataSet->Edit();
    t.narrow->setAsString(u"X"_qs);
    model->revert();
    QCOMPARE(t.dataSet->State(), TClientDataSet::dsBrowse);
    QCOMPARE(t.narrowColumn(), (QStringList{"N", "A"}));
    t.dataSet->Insert();
    model->revert();
    QCOMPARE(t.narrowColumn(), (QStringList{"N", "A"}));
    // After the dropped insert, the row below it, N, is current again.
    QCOMPARE(t.narrow->AsString(), u"N"_qs);
}

void tst_DataSet::pendingTextCollectedBeforeDeciding_data()
{
    QTest::addColumn<bool>("inserting");
    QTest::addColumn<int>("operation");
    QTest::addColumn<QStringList>("rows");

    // Rows "A", "B" with "A" current; a bound control holds the text "typed" not yet written.
    QTest::newRow("edit, CheckBrowseMode") << false << int(CheckBrowseMode)
                                           << QStringList{"typed", "B"};
    // With Insert, the handler writes "typed" into A, A is posted, and an empty row goes before
    // it. A pending insert that receives the text is posted, not dropped as untouched, so Next
    // keeps "typed" at row 0.
    QTest::newRow("edit, Insert") << false << int(Insert) << QStringList{"", "typed", "B"};
    QTest::newRow("edit, MoveTo") << false << int(MoveTo) << QStringList{"typed", "B"};
    QTest::newRow("insert, CheckBrowseMode") << true << int(CheckBrowseMode)
                                             << QStringList{"typed", "A", "B"};
    QTest::newRow("insert, Next") << true << int(Next) << QStringList{"typed", "A", "B"};
    QTest::newRow("insert, Insert") << true << int(Insert)
                                    << QStringList{"", "typed", "A", "B"};
}

// Each case starts from A current at row 0 and then moves to row 1, where a move is asked for.
void tst_DataSet::pendingTextCollectedBeforeDeciding()
{
    QFETCH(bool, inserting);
    QFETCH(int, operation);
    QFETCH(QStringList, rows);
    Table t;
    startChange(t, inserting);
    // The control writes its pending text when asked, as a bound edit does.
    QString pending = u"typed"_qs;
    // The exchange empties the pending text, so if updateRecord comes again nothing more is
    // written.
    connect(t.dataSet.get(), &TClientDataSet::updateRecord, this, [&] {
        if (!pending.isEmpty())
            t.narrow->setAsString(std::exchange(pending, QString()));
    });
    perform(t, operation, 1);
    QCOMPARE(t.narrowColumn(), rows);
}

void tst_DataSet::refusedPendingTextKeepsTheRow_data()
{
    QTest::addColumn<bool>("inserting");
    QTest::addColumn<int>("operation");

    const std::pair<const char *, int> operations[] = {
        {"CheckBrowseMode", CheckBrowseMode}, {"Post", Post}, {"Insert", Insert},
        {"MoveTo", MoveTo}, {"a cursor move", CursorMove}};
    // Ten cases: each of the five operations, on a pending edit and on a pending insert.
    for (const bool inserting : {false, true}) {
        for (const auto &[name, operation] : operations)
            QTest::addRow("%s, %s", inserting ? "insert" : "edit", name) << inserting << operation;
    }
}

// An editor whose pending text the table refuses holds the row: the change is neither written
// nor dropped, the current row stays, and what asked stops without a message of its own.
void tst_DataSet::refusedPendingTextKeepsTheRow()
{
    // Both starting changes leave the current row at 0, so the move goes to row 1.
    QFETCH(bool, inserting);
    QFETCH(int, operation);
    Table t;
    startChange(t, inserting);
    t.narrow->setAsString(u"changed"_qs);
    const QStringList before = t.narrowColumn();
    const int current = t.dataSet->CurrentRow();
    const TClientDataSet::TDataSetState state = t.dataSet->State();
    // The pending text is an integer text that the number field refuses, so setData returns false
    // while the table is deciding.
    connect(t.dataSet.get(), &TClientDataSet::updateRecord, this, [&] {
        QVERIFY(!t.dataSet->setData(t.dataSet->index(current, t.number->Index()), u"1-2"_qs));
    });

    // The cursor's move reports failure through LastError(), which stays empty: the editor
    // that was refused tells why.
    bool aborted = operation == CursorMove;
    try {
        // Every operation except the cursor move must stop with EAbort. The cursor move throws
        // nothing, so aborted is set before the call.
        perform(t, operation, current == 0 ? 1 : 0);
    } catch (const EAbort &) {
        aborted = true;
    }
    QVERIFY(aborted);
    if (operation == CursorMove)
        QVERIFY(t.dataSet->LastError().isEmpty());
    // State, Modified, current row and rows must all be as before the request.
    QCOMPARE(t.dataSet->State(), state);
    QVERIFY(t.dataSet->Modified());
    QCOMPARE(t.dataSet->CurrentRow(), current);
    QCOMPARE(t.narrowColumn(), before);
}

// linkChanged comes when the data set is set and when the link is disabled. A disabled link
// reports dsInactive even though its table is open.
void tst_DataSet::linkTellsItsChanges()
{
    Table t;
    TDataSource link;
    QSignalSpy changed(&link, &TDataSource::linkChanged);
    link.setDataSet(t.dataSet.get());
    QCOMPARE(changed.count(), 1);
    t.dataSet->CreateDataSet();
    link.setEnabled(false);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(link.State(), TClientDataSet::dsInactive);
    link.setEnabled(true);
    QCOMPARE(link.State(), TClientDataSet::dsBrowse);
}

// Edit through the link fails on a closed table and with AutoEdit off. With AutoEdit on, it puts
// the table into dsEdit.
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

// Each Post leaves the new row current at 0, so each Insert goes to the top. Row 0 ends with 999,
// row 999 with 0, and a walk with First and Next reads 999 down to 0.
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

// Nothing here needs widgets, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(tst_DataSet)
#include "tst_dataset.moc"
