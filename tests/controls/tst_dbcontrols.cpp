/*
 * Checks data-bound editors, a button edit, a memo and a label against a one-row client data set,
 * which they reach through a data source that they find by name. Each test builds a Fixture and
 * then drives the controls with key events, clipboard pastes, focus changes and mouse clicks. It
 * then checks what each control shows against the field's value and the table's state. The tests
 * expect a control's typed text to reach its field only when the control loses focus or when the
 * table posts, so many steps move the focus to another editor before reading the field.
 */
#include "platform/controls/cxDBButtonEdit.h"
#include "platform/controls/cxDBEdit.h"
#include "platform/controls/cxDBLabel.h"
#include "platform/controls/cxDBMemo.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/DatabaseError.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/IntegerField.h"
#include "platform/dataset/StringField.h"
#include "platform/dataset/WideStringField.h"
#include "tests/support/BoxAnswerer.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

// A window with a one-row table, its data link and one control of each bound kind, named and
// resolved as a window description does it.
struct Fixture
{
    // Declared first, so the window is built before the children that take it as parent and is
    // destroyed last, deleting the table, the link and the controls with it.
    QWidget window;
    TClientDataSet *table = new TClientDataSet(&window);
    // The fields are children of the table and become its fields in this order. The sizes set
    // below limit what their editors take.
    TStringField *name = new TStringField(table);
    TStringField *note = new TStringField(table);
    TWideStringField *wide = new TWideStringField(table);
    TIntegerField *number = new TIntegerField(table);
    TDataSource *link = new TDataSource(&window);
    TcxDBTextEdit *edit = new TcxDBTextEdit(&window);
    TcxDBButtonEdit *buttonEdit = new TcxDBButtonEdit(&window);
    TcxDBMemo *memo = new TcxDBMemo(&window);
    TcxDBLabel *label = new TcxDBLabel(&window);
    // A second editor on the same field as edit. It shows when edit's text reaches the field, and
    // single tests rebind it for the error and field-kind cases.
    TcxDBTextEdit *other = new TcxDBTextEdit(&window);

    // With open false the table is never created, so it stays dsInactive and the closed-table
    // tests can use it.
    explicit Fixture(bool open = true)
    {
        // The bindings below find the link by this name and the field by its field name. Error
        // messages put the control's object name first, as in "other: ...".
        table->setObjectName("cdTable");
        name->setFieldName("Nimi");
        // This size becomes the edit's MaxLength (10). Note's 20 limits the memo, and wide's 4
        // counts UTF-16 units.
        name->setSize(10);
        note->setFieldName("Markus");
        note->setSize(20);
        wide->setFieldName("Lai");
        wide->setSize(4);
        number->setFieldName("Arv");
        link->setObjectName("dsTable");
        link->setDataSet(table);
        // The cast shows that the button edit is used as a text edit here; it also gives the
        // initializer list a single element type.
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
        // Loaded resolves the link and field names set above, so it must come after them. It runs
        // before CreateDataSet, so the controls are bound to a closed table and follow it as it
        // opens.
        for (TLoadedComponent *c : std::initializer_list<TLoadedComponent *>{
                 edit, buttonEdit, memo, label, other})
            c->Loaded();
        if (open) {
            // A field takes values only in insert or edit mode, so the row is inserted, filled and
            // posted in that order.
            table->CreateDataSet();
            table->Insert();
            name->setAsString("Mari");
            note->setAsString("rida");
            table->Post();
        }
        // The window is shown and activated because the focus tests wait, with QTRY_VERIFY, for
        // focus that an inactive window would not give.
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
    void unresolvedNamesAreReported_data();
    void unresolvedNamesAreReported();
    void noLinkNamedBindsNothingSilently();
    void wideTextNeverHoldsHalfAPair_data();
    void wideTextNeverHoldsHalfAPair();
    void refusedNumberKeepsItsPlace();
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
    void memoPasteCountsALineBreakOnce_data();
    void memoPasteCountsALineBreakOnce();
    void memoWritesBackWhatItShows();
};

// The controls show the posted row. The label takes no focus. The controls follow a field change
// made in code, show the old value again after Cancel and go empty when the table closes.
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

void tst_DBControls::unresolvedNamesAreReported_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    // Each expected message starts with "other", the object name that the test gives the control.
    // An empty field name is reported like an unknown one.
    QTest::newRow("no such link") << "dsMissing" << "Nimi"
                                  << "other: Component 'dsMissing' not found";
    QTest::newRow("no such field") << "dsTable" << "MobiiliNr"
                                   << "other: Field 'MobiiliNr' not found";
    QTest::newRow("no field named") << "dsTable" << "" << "other: Field '' not found";
}

void tst_DBControls::unresolvedNamesAreReported()
{
    QFETCH(QString, link);
    QFETCH(QString, field);
    QFETCH(QString, message);
    Fixture f;
    f.other->setObjectName("other");
    f.other->setDataBindingDataSource(link);
    f.other->setDataBindingDataField(field);
    // Loaded is run again with the new names and must throw. Reaching QFAIL means that nothing was
    // reported.
    try {
        f.other->Loaded();
        QFAIL("no error reported");
    } catch (const Exception &error) {
        QCOMPARE(error.Message(), message);
    }
    // The control stays usable but empty, and takes no change.
    QVERIFY(f.other->text().isEmpty());
    // The badly bound control still takes focus, but typed keys change nothing and the table stays
    // in browse, so no edit was started.
    f.other->setFocus();
    QTRY_VERIFY(f.other->hasFocus());
    QTest::keyClicks(f.other, "abc");
    QVERIFY(f.other->text().isEmpty());
    QCOMPARE(f.table->State(), TClientDataSet::dsBrowse);
}

void tst_DBControls::noLinkNamedBindsNothingSilently()
{
    Fixture f;
    // Unlike an unknown link name, no link name at all makes Loaded throw nothing, and the field
    // name is then ignored.
    f.other->setDataBindingDataSource(QString());
    f.other->setDataBindingDataField("MobiiliNr");
    f.other->Loaded();
    QVERIFY(f.other->text().isEmpty());
    // No field size is applied, so the limit is 32767 rather than a field's size.
    QCOMPARE(f.other->maxLength(), 32767);
    f.other->setFocus();
    QTRY_VERIFY(f.other->hasFocus());
    QTest::keyClicks(f.other, "abc");
    // Pasting is refused as well as typing.
    QApplication::clipboard()->setText("x");
    QTest::keySequence(f.other, QKeySequence::Paste);
    QVERIFY(f.other->text().isEmpty());
    QCOMPARE(f.table->State(), TClientDataSet::dsBrowse);
}

void tst_DBControls::wideTextNeverHoldsHalfAPair_data()
{
    // One code point beyond the BMP, two UTF-16 units. The variable half is its first unit alone.
    const QString smile = QStringLiteral("\U0001F600");
    const QString half = smile.left(1);
    // Each key delivers one text, as a keyboard or an input method does; then the clipboard
    // is pasted, if it holds anything. The field takes four UTF-16 units.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");
    // With room for 4 units: "ab" plus the pair is exactly 4, so it fits. "abc" leaves 1 unit, so
    // the whole pair is dropped rather than its first half. Pasting "abc" plus the pair would be
    // cut inside the pair, so the result is "abc". Pasting "ab", the pair and "x" is cut after the
    // pair. A lone half is dropped wherever it comes.
    QTest::newRow("pair typed, fits") << QStringList{"a", "b", smile} << QString() << "ab" + smile;
    QTest::newRow("pair typed, one unit left")
        << QStringList{"a", "b", "c", smile} << QString() << "abc";
    QTest::newRow("half typed") << QStringList{"a", "b", half} << QString() << "ab";
    QTest::newRow("pasted, pair at the cut") << QStringList() << "abc" + smile << "abc";
    QTest::newRow("pasted, pair fits") << QStringList() << "ab" + smile + "x" << "ab" + smile;
    QTest::newRow("pasted, half inside") << QStringList() << "a" + half + "b" << "ab";
}

void tst_DBControls::wideTextNeverHoldsHalfAPair()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);
    Fixture f;
    f.other->setDataBindingDataField("Lai");
    f.other->Loaded();
    f.other->setFocus();
    QTRY_VERIFY(f.other->hasFocus());
    // A key press carrying text and no key code is sent directly, so a whole surrogate pair
    // arrives in one event, as an input method delivers it.
    for (const QString &key : std::as_const(keys)) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
        QApplication::sendEvent(f.other, &press);
    }
    if (!clipboard.isEmpty()) {
        QApplication::clipboard()->setText(clipboard);
        QTest::keySequence(f.other, QKeySequence::Paste);
    }
    QCOMPARE(f.other->text(), expected);
    // Leaving the editor writes its text, and the field must then hold exactly what was shown.
    f.edit->setFocus();
    QTRY_VERIFY(f.edit->hasFocus());
    QCOMPARE(f.wide->AsString(), expected);
}

void tst_DBControls::refusedNumberKeepsItsPlace()
{
    // An edit bound to an integer field takes digits and signs; the field refuses what is no
    // number when the edit is left. The refusal is shown in the error box and goes no further;
    // the edit keeps the text and gets the focus back, and Escape gives the field's value.
    Fixture f;
    // The number field is first set to 7 and posted, so that there is an old value for the refusal
    // to keep.
    f.table->Edit();
    f.number->setAsInteger(7);
    f.table->Post();
    f.other->setObjectName("other");
    // Rebinding needs Loaded again to resolve the new field name.
    f.other->setDataBindingDataField("Arv");
    f.other->Loaded();
    QCOMPARE(f.other->text(), QStringLiteral("7"));
    f.other->setFocus();
    QTRY_VERIFY(f.other->hasFocus());
    f.other->selectAll();
    // The edit lets digits and signs through, so "1-2" is taken as typed even though it is no
    // integer.
    QTest::keyClicks(f.other, "1-2");
    // Made before the focus change that raises the error box, so the box's text can be found in
    // answerer.texts.
    BoxAnswerer answerer;
    f.edit->setFocus();
    // The box and the return of focus come through the event loop, hence the waiting comparisons.
    QTRY_COMPARE(answerer.texts.size(), 1);
    QCOMPARE(answerer.texts,
             QStringList{QStringLiteral("'1-2' is not a valid integer value for field 'Arv'")});
    QCOMPARE(f.number->AsInteger(), 7);
    QTRY_VERIFY(f.other->hasFocus());
    QCOMPARE(f.other->text(), QStringLiteral("1-2"));
    QVERIFY(f.other->Modified());
    // Escape gives the field's value back and clears Modified.
    QTest::keyClick(f.other, Qt::Key_Escape);
    QCOMPARE(f.other->text(), QStringLiteral("7"));
    QVERIFY(!f.other->Modified());

    // The same when the table writes its row: the box, and the row is written without it.
    f.window.activateWindow();
    // Activation is given back to the window before focus is set again.
    f.other->setFocus();
    QTRY_VERIFY(f.other->hasFocus());
    f.other->selectAll();
    // A letter is refused outright for an integer field: the text stays "7" and Modified stays
    // false.
    QTest::keyClicks(f.other, "x");
    QCOMPARE(f.other->text(), QStringLiteral("7"));
    QVERIFY(!f.other->Modified());
    // "--" passes the key filter but not the field. Post collects it, the error box shows it, and
    // the row is still written with 7 and leaves the table in browse.
    QTest::keyClicks(f.other, "--");
    f.table->Post();
    QTRY_COMPARE(answerer.texts.size(), 2);
    QCOMPARE(f.number->AsInteger(), 7);
    QCOMPARE(f.table->State(), TClientDataSet::dsBrowse);
}

// MaxLength comes from the field's size of 10. Typing twelve characters over the selection keeps
// ten and raises entryRefused once for each of the two extra keys.
void tst_DBControls::typingIsLimitedToTheFieldSize()
{
    Fixture f;
    QCOMPARE(f.edit->MaxLength(), 10);
    QSignalSpy refused(f.edit->EntryGuard(), &TcxEntryGuard::entryRefused);
    f.edit->setFocus();
    f.edit->selectAll();
    QTest::keyClicks(f.edit, "0123456789XY");
    QCOMPARE(f.edit->text(), QStringLiteral("0123456789"));
    QCOMPARE(refused.size(), 2);
    // Pasting is cut to the room left, with the same beep.
    f.edit->selectAll();
    // The selection is replaced by the first ten of sixteen pasted characters. One refusal signal
    // carries the six that were cut, "klmnop".
    QApplication::clipboard()->setText("abcdefghijklmnop");
    QTest::keySequence(f.edit, QKeySequence::Paste);
    QCOMPARE(f.edit->text(), QStringLiteral("abcdefghij"));
    QCOMPARE(refused.size(), 3);
    QCOMPARE(refused.last().first().toString(), QStringLiteral("klmnop"));
}

// Moving the caret starts no edit. Only a change puts the table into dsEdit, and the field keeps
// its old value while the editor has focus.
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

    // Leaving writes the text to the field, and every bound control then shows it. Modified
    // clears, but the table stays in dsEdit because nothing was posted.
    f.other->setFocus();
    QTRY_VERIFY(f.other->hasFocus());
    QCOMPARE(f.name->AsString(), QStringLiteral("Marike"));
    QCOMPARE(f.other->text(), QStringLiteral("Marike"));
    QCOMPARE(f.label->text(), QStringLiteral("Marike"));
    QVERIFY(!f.edit->Modified());
    QCOMPARE(f.table->State(), TClientDataSet::dsEdit);
}

// Post collects the focused editor's pending text before it writes. Cancel drops the typed text,
// and the editor shows the field's value again.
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

// Typing, pasting and undo are each tried on a closed table.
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
    // The table is never created, so every change must be refused without moving focus or leaving
    // Modified set.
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

// Focus comes from another editor by a mouse click inside the edit's 200×30 area, and no text may
// end up selected.
void tst_DBControls::mouseEntryKeepsTheCaretWhereClicked()
{
    Fixture f;
    f.other->setFocus();
    QTRY_VERIFY(f.other->hasFocus());
    QTest::mouseClick(f.edit, Qt::LeftButton, {}, QPoint(5, 15));
    QTRY_VERIFY(f.edit->hasFocus());
    QVERIFY(!f.edit->hasSelectedText());
}

// The button shows an ellipsis and takes no focus. It sits in the last 4 pixels inside the edit's
// width.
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
    // ButtonClick carries the button's index, 0 for the only button. Ctrl+Enter raises it as well,
    // through the event loop, hence QTRY_COMPARE. Neither changes the text or starts an edit.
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

// The memo wraps at its width with no scroll bars. The limit of 20 counts "rida" (4), the new line
// (1) and 15 typed characters, so "F" is refused.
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
    // The memo is full, so nothing of "zzz" is taken and the length stays 20.
    QApplication::clipboard()->setText("zzz");
    QTest::keySequence(f.memo, QKeySequence::Paste);
    QCOMPARE(f.memo->toPlainText().size(), 20);
    // Tab leaves the memo instead of inserting a tab, and leaving writes the text to the field.
    QTest::keyClick(f.memo, Qt::Key_Tab);
    QVERIFY(!f.memo->hasFocus());
    QCOMPARE(f.note->AsString(), QStringLiteral("rida\n0123456789ABCDE"));
}

// Typing starts the edit, but the field keeps "rida" until the memo loses focus. The table then
// stays in dsEdit.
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

// On a closed table, typing, a new line and a paste are all refused, and the memo stays
// unmodified.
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

// Room left is 15. "0123456789ABC" (13), one break and "D" make 15. With a lone CR, the "E" of
// "DE" is the 16th and is cut. 14 characters and a CRLF make 15, so the break is kept whole and
// "E" is cut. A pair after 14 characters would need 16, so the pair goes whole.
void tst_DBControls::memoPasteCountsALineBreakOnce_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");
    // "rida" plus a new line leaves 15 of the field's 20 characters.
    QTest::newRow("CRLF counts one") << "0123456789ABC\r\nD" << "rida\n0123456789ABC\nD";
    QTest::newRow("CR alone counts one") << "0123456789ABC\rDE" << "rida\n0123456789ABC\nD";
    QTest::newRow("CRLF at the cut") << "0123456789ABCD\r\nE" << "rida\n0123456789ABCD\n";
    QTest::newRow("pair at the cut") << "0123456789ABCD\U0001F600"
                                     << "rida\n0123456789ABCD";
}

void tst_DBControls::memoPasteCountsALineBreakOnce()
{
    QFETCH(QString, pasted);
    QFETCH(QString, expected);
    Fixture f;
    f.memo->setFocus();
    QTRY_VERIFY(f.memo->hasFocus());
    f.memo->moveCursor(QTextCursor::End);
    QTest::keyClick(f.memo, Qt::Key_Return);
    QApplication::clipboard()->setText(pasted);
    QTest::keySequence(f.memo, QKeySequence::Paste);
    // The memo's text and, after leaving, the field must both hold the break as a single "\n".
    QCOMPARE(f.memo->Text(), expected);
    f.edit->setFocus();
    QTRY_VERIFY(f.edit->hasFocus());
    QCOMPARE(f.note->AsString(), expected);
}

void tst_DBControls::memoWritesBackWhatItShows()
{
    // A no-break space is a character of the code page: it stays one.
    Fixture f;
    // The no-break space is read back both as the stored byte 0xA0 and as the memo's text after
    // the write, so it is not changed into a plain space.
    f.memo->setFocus();
    QTRY_VERIFY(f.memo->hasFocus());
    f.memo->selectAll();
    QTest::keyClicks(f.memo, QStringLiteral("a\u00A0b"));
    f.edit->setFocus();
    QTRY_VERIFY(f.edit->hasFocus());
    QCOMPARE(f.note->AsAnsiString(), QByteArray("a\xA0" "b"));
    QCOMPARE(f.memo->Text(), QStringLiteral("a\u00A0b"));
}

// QTEST_MAIN creates a QApplication, which the widgets and the clipboard need.
QTEST_MAIN(tst_DBControls)
#include "tst_dbcontrols.moc"
