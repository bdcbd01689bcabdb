#include "platform/controls/cxDBEdit.h"
#include "platform/controls/cxDBMemo.h"
#include "platform/controls/cxLabel.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/StringField.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// A window with a one-row table, its data link and one control of each bound kind, named and
// resolved as a window description does it.
struct Fixture
{
    QWidget window;
    TClientDataSet *table = new TClientDataSet(&window);
    TStringField *name = new TStringField(table);
    TStringField *note = new TStringField(table);
    TDataSource *link = new TDataSource(&window);
    TcxDBTextEdit *edit = new TcxDBTextEdit(&window);
    TcxDBButtonEdit *buttonEdit = new TcxDBButtonEdit(&window);
    TcxDBMemo *memo = new TcxDBMemo(&window);
    TcxDBLabel *label = new TcxDBLabel(&window);
    TcxDBTextEdit *other = new TcxDBTextEdit(&window);

    explicit Fixture(bool open = true)
    {
        table->setObjectName("cdTable");
        name->setFieldName("Nimi");
        name->setSize(10);
        note->setFieldName("Markus");
        note->setSize(20);
        link->setObjectName("dsTable");
        link->setDataSetName("cdTable");
        for (TcxDBTextEdit *bound : {edit, static_cast<TcxDBTextEdit *>(buttonEdit), other}) {
            bound->setDataBindingDataSource("dsTable");
            bound->setDataBindingDataField("Nimi");
        }
        memo->setDataBindingDataSource("dsTable");
        memo->setDataBindingDataField("Markus");
        label->setDataBindingDataSource("dsTable");
        label->setDataBindingDataField("Nimi");
        edit->setGeometry(0, 0, 200, 30);
        buttonEdit->setGeometry(0, 40, 200, 30);
        memo->setGeometry(0, 80, 200, 80);
        label->setGeometry(0, 170, 200, 25);
        other->setGeometry(0, 200, 200, 30);
        link->Loaded();
        for (TLoadedComponent *c : std::initializer_list<TLoadedComponent *>{
                 edit, buttonEdit, memo, label, other})
            c->Loaded();
        if (open) {
            table->CreateDataSet();
            table->Insert();
            name->setAsString("Mari");
            note->setAsString("rida");
            table->Post();
        }
        window.resize(220, 240);
        window.show();
        window.activateWindow();
    }
};

} // namespace

class tst_DBControls : public QObject
{
    Q_OBJECT

private slots:
    void showsTheFieldAndFollowsItsChanges();
    void unresolvedNamesBindNothing();
    void typingIsLimitedToTheFieldSize();
    void firstChangeStartsEditingAndLeavingWrites();
    void postTakesPendingTextAndCancelRestoresIt();
    void closedTableRefusesEveryChange_data();
    void closedTableRefusesEveryChange();
    void mouseEntryKeepsTheCaretWhereClicked();
    void buttonEditButton();
    void memoLinesTabAndLimit();
    void memoWritesOnLeave();
    void memoRefusesTypingWithoutATable();
};

void tst_DBControls::showsTheFieldAndFollowsItsChanges()
{
    Fixture f;
    QCOMPARE(f.edit->text(), QStringLiteral("Mari"));
    QCOMPARE(f.label->text(), QStringLiteral("Mari"));
    QCOMPARE(f.memo->toPlainText(), QStringLiteral("rida"));
    QCOMPARE(f.label->focusPolicy(), Qt::NoFocus);

    f.table->Edit();
    f.name->setAsString("Jaan");
    QCOMPARE(f.edit->text(), QStringLiteral("Jaan"));
    QCOMPARE(f.label->text(), QStringLiteral("Jaan"));
    f.table->Cancel();
    QCOMPARE(f.edit->text(), QStringLiteral("Mari"));
    f.table->Close();
    QVERIFY(f.edit->text().isEmpty());
    QVERIFY(f.label->text().isEmpty());
    QVERIFY(f.memo->toPlainText().isEmpty());
}

void tst_DBControls::unresolvedNamesBindNothing()
{
    Fixture f;
    f.other->DataBinding()->setDataSource(nullptr);
    f.other->setDataBindingDataSource("dsMissing");
    f.other->Loaded();
    QVERIFY(f.other->text().isEmpty());
    f.edit->setDataBindingDataField("MobiiliNr");
    QVERIFY(f.edit->text().isEmpty());
    QCOMPARE(f.edit->maxLength(), 32767);
    f.edit->setFocus();
    QTest::keyClicks(f.edit, "abc");
    QVERIFY(f.edit->text().isEmpty());
    QCOMPARE(f.table->State(), TClientDataSet::dsBrowse);
}

void tst_DBControls::typingIsLimitedToTheFieldSize()
{
    Fixture f;
    QCOMPARE(f.edit->maxLength(), 10);
    f.edit->setFocus();
    f.edit->selectAll();
    QTest::keyClicks(f.edit, "0123456789XY");
    QCOMPARE(f.edit->text(), QStringLiteral("0123456789"));
    // Pasting is cut to the room left.
    f.edit->selectAll();
    QApplication::clipboard()->setText("abcdefghijklmnop");
    QTest::keySequence(f.edit, QKeySequence::Paste);
    QCOMPARE(f.edit->text(), QStringLiteral("abcdefghij"));
}

void tst_DBControls::firstChangeStartsEditingAndLeavingWrites()
{
    Fixture f;
    f.edit->setFocus();
    QTRY_VERIFY(f.edit->hasFocus());
    QCOMPARE(f.table->State(), TClientDataSet::dsBrowse);
    QTest::keyClick(f.edit, Qt::Key_End);
    QCOMPARE(f.table->State(), TClientDataSet::dsBrowse);
    QTest::keyClicks(f.edit, "ke");
    QCOMPARE(f.table->State(), TClientDataSet::dsEdit);
    QVERIFY(f.edit->Modified());
    QCOMPARE(f.edit->text(), QStringLiteral("Marike"));
    QCOMPARE(f.name->AsString(), QStringLiteral("Mari"));
    // The other editors of the field still show the row's value until the edit is left.
    QCOMPARE(f.other->text(), QStringLiteral("Mari"));

    f.other->setFocus();
    QTRY_VERIFY(f.other->hasFocus());
    QCOMPARE(f.name->AsString(), QStringLiteral("Marike"));
    QCOMPARE(f.other->text(), QStringLiteral("Marike"));
    QCOMPARE(f.label->text(), QStringLiteral("Marike"));
    QVERIFY(!f.edit->Modified());
    QCOMPARE(f.table->State(), TClientDataSet::dsEdit);
}

void tst_DBControls::postTakesPendingTextAndCancelRestoresIt()
{
    Fixture f;
    f.edit->setFocus();
    QTRY_VERIFY(f.edit->hasFocus());
    f.edit->selectAll();
    QTest::keyClicks(f.edit, "Juhan");
    f.table->Post();
    QCOMPARE(f.table->State(), TClientDataSet::dsBrowse);
    QCOMPARE(f.name->AsString(), QStringLiteral("Juhan"));

    f.edit->selectAll();
    QTest::keyClicks(f.edit, "Toomas");
    f.table->Cancel();
    QCOMPARE(f.edit->text(), QStringLiteral("Juhan"));
    QVERIFY(!f.edit->Modified());
}

void tst_DBControls::closedTableRefusesEveryChange_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("typing") << "type";
    QTest::newRow("pasting") << "paste";
    QTest::newRow("undo") << "undo";
}

void tst_DBControls::closedTableRefusesEveryChange()
{
    QFETCH(QString, action);
    Fixture f(false);
    f.edit->setFocus();
    QTRY_VERIFY(f.edit->hasFocus());
    QApplication::clipboard()->setText("x");
    if (action == "type")
        QTest::keyClicks(f.edit, "abc");
    else if (action == "paste")
        QTest::keySequence(f.edit, QKeySequence::Paste);
    else
        QTest::keySequence(f.edit, QKeySequence::Undo);
    QVERIFY(f.edit->text().isEmpty());
    QVERIFY(!f.edit->Modified());
    QVERIFY(f.edit->hasFocus());
    QCOMPARE(f.table->State(), TClientDataSet::dsInactive);
}

void tst_DBControls::mouseEntryKeepsTheCaretWhereClicked()
{
    Fixture f;
    f.other->setFocus();
    QTRY_VERIFY(f.other->hasFocus());
    QTest::mouseClick(f.edit, Qt::LeftButton, {}, QPoint(5, 15));
    QTRY_VERIFY(f.edit->hasFocus());
    QVERIFY(!f.edit->hasSelectedText());
}

void tst_DBControls::buttonEditButton()
{
    Fixture f;
    QToolButton *button = f.buttonEdit->Button();
    QVERIFY(button->isVisible());
    QCOMPARE(button->text(), QStringLiteral("\u2026"));
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    // At the right end, inside the frame.
    QVERIFY(button->geometry().right() < f.buttonEdit->width());
    QVERIFY(button->geometry().right() >= f.buttonEdit->width() - 4);
    QSignalSpy clicks(f.buttonEdit, &TcxDBButtonEdit::ButtonClick);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.first().first().toInt(), 0);
    f.buttonEdit->setFocus();
    QTRY_VERIFY(f.buttonEdit->hasFocus());
    QTest::keyClick(f.buttonEdit, Qt::Key_Enter, Qt::ControlModifier);
    QTRY_COMPARE(clicks.count(), 2);
    QCOMPARE(f.buttonEdit->text(), QStringLiteral("Mari"));
    QCOMPARE(f.table->State(), TClientDataSet::dsBrowse);
}

void tst_DBControls::memoLinesTabAndLimit()
{
    Fixture f;
    QCOMPARE(f.memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(f.memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(f.memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    f.memo->setFocus();
    QTRY_VERIFY(f.memo->hasFocus());
    f.memo->moveCursor(QTextCursor::End);
    QTest::keyClick(f.memo, Qt::Key_Return);
    QTest::keyClicks(f.memo, "0123456789ABCDEF");
    // Twenty characters: "rida", the new line and the first fifteen typed.
    QCOMPARE(f.memo->toPlainText(), QStringLiteral("rida\n0123456789ABCDE"));
    QApplication::clipboard()->setText("zzz");
    QTest::keySequence(f.memo, QKeySequence::Paste);
    QCOMPARE(f.memo->toPlainText().size(), 20);
    QTest::keyClick(f.memo, Qt::Key_Tab);
    QVERIFY(!f.memo->hasFocus());
    QCOMPARE(f.note->AsString(), QStringLiteral("rida\n0123456789ABCDE"));
}

void tst_DBControls::memoWritesOnLeave()
{
    Fixture f;
    f.memo->setFocus();
    QTRY_VERIFY(f.memo->hasFocus());
    f.memo->selectAll();
    QTest::keyClicks(f.memo, "uus");
    QCOMPARE(f.table->State(), TClientDataSet::dsEdit);
    QCOMPARE(f.note->AsString(), QStringLiteral("rida"));
    f.edit->setFocus();
    QTRY_VERIFY(f.edit->hasFocus());
    QCOMPARE(f.note->AsString(), QStringLiteral("uus"));
    QCOMPARE(f.table->State(), TClientDataSet::dsEdit);
}

void tst_DBControls::memoRefusesTypingWithoutATable()
{
    Fixture f(false);
    f.memo->setFocus();
    QTRY_VERIFY(f.memo->hasFocus());
    QTest::keyClicks(f.memo, "abc");
    QTest::keyClick(f.memo, Qt::Key_Return);
    QApplication::clipboard()->setText("x");
    QTest::keySequence(f.memo, QKeySequence::Paste);
    QVERIFY(f.memo->toPlainText().isEmpty());
    QVERIFY(!f.memo->Modified());
}

QTEST_MAIN(tst_DBControls)
#include "tst_dbcontrols.moc"
