// What the clerk enters is what is stored: every way text gets into the window's editors (typing,
// paste, drop, input method), with text the fields can and cannot hold. What an editor shows
// after the entry is what it still shows after it is left, and what the field stores; anything
// refused sounds the beep and takes nothing else with it.

#include "window/IsikuandmedPats.h"

#include "platform/controls/cxDBEdit.h"
#include "platform/controls/cxDBMemo.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Field.h"
#include "platform/grid/cxGridDBTableView.h"
#include "platform/grid/cxGridTextEdit.h"
#include "tests/support/BoxAnswerer.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <QPointer>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

// As QTRY_VERIFY_WITH_TIMEOUT, in a function that returns a value.
#define QTRY_VERIFY_WITH_TIMEOUT_RETURN(expr, timeout)                                          \
    if (!QTest::qWaitFor([&] { return bool(expr); }, timeout))                                 \
        qWarning("timed out waiting for %s", #expr);

namespace {

// The four routes text can take into an editor. The values index the ways and WayNames name
// arrays, so the order Typed 0, Pasted 1, Dropped 2, Composed 3 must match them.
enum class Way { Typed, Pasted, Dropped, Composed };

// One editor under test. name labels rows and picks out the memo by the string "memo". size gives
// the over-Size rows: size+3 characters are entered and the first size are expected. narrow picks
// which expected text of a case applies.
struct Target
{
    const char *name;
    const char *control; // a bound control, or nullptr for a grid cell
    const char *field;
    int size;
    bool narrow;
};

const Target Targets[] = {
    {"narrow edit", "cxDBTextEditTookoht", "Tookoht", 255, true},
    {"memo", "cxDBMemoSelgitus", "Selgitus", 500, true},
    {"wide cell", nullptr, "Perenimi", 200, false},
    {"narrow cell", nullptr, "Telefon", 100, true},
};

// Whether a text can be typed at all: editors take no control character from the keyboard.
bool Typeable(const QString &AText)
{
    // Line feed, carriage return and NUL are Other_Control, so cases holding them get no Typed
    // row. Emoji are surrogate pairs rather than controls, so they can still be typed.
    return std::none_of(AText.begin(), AText.end(),
                        [](QChar ch) { return ch.category() == QChar::Other_Control; });
}

// Delivers a text to an editor (a line edit or a memo) the given way.
void Deliver(QWidget *AEditor, Way AWay, const QString &AText)
{
    switch (AWay) {
    case Way::Typed:
        // Sends one key event per code point, with key code 0 and only the text set. A surrogate
        // pair goes out as one event, so an emoji is never split into two lone surrogates.
        for (qsizetype at = 0; at < AText.size();) {
            const qsizetype width = AText.at(at).isHighSurrogate() ? 2 : 1;
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, AText.mid(at, width));
            QApplication::sendEvent(AEditor, &press);
            at += width;
        }
        break;
    // Replaces the system clipboard, then presses the platform's Paste shortcut on the editor.
    case Way::Pasted:
        QApplication::clipboard()->setText(AText);
        QTest::keySequence(AEditor, QKeySequence::Paste);
        break;
    // A QPlainTextEdit takes drops on its viewport, so the events go there. The enter event comes
    // before the drop, as in a real drag, both at the target's centre with a copy action. The mime
    // data lives only for these two sends.
    case Way::Dropped: {
        auto *memo = qobject_cast<QPlainTextEdit *>(AEditor);
        QWidget *target = memo ? memo->viewport() : AEditor;
        QMimeData data;
        data.setText(AText);
        const QPointF at = target->rect().center();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &drop);
        break;
    }
    // A commit string with no preedit text, as an input method sends when it finishes a
    // composition.
    case Way::Composed: {
        QInputMethodEvent composed;
        composed.setCommitString(AText);
        QApplication::sendEvent(AEditor, &composed);
        break;
    }
    }
}

// The text of a line edit or a memo, line breaks as "\n".
QString TextOf(const QWidget *AEditor)
{
    // A TcxDBMemo is read through its own Text() before the generic plain-text path. A
    // QTextDocument separates blocks with U+2029, which is turned into "\n" here. Anything else is
    // read as a QLineEdit.
    if (const auto *memo = qobject_cast<const TcxDBMemo *>(AEditor))
        return memo->Text();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(AEditor))
        return plain->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
    return qobject_cast<const QLineEdit *>(AEditor)->text();
}

// A plain Qt editor of the same kind, size and font as AEditor, holding ADisplayed.
std::unique_ptr<QWidget> PlainLike(const QWidget *AEditor, const QString &ADisplayed)
{
    // Builds a reference editor: a QPlainTextEdit for a plain-text editor, otherwise a QLineEdit,
    // with the same starting text, font and size. It is never shown, and the caller owns it.
    std::unique_ptr<QWidget> plain;
    if (qobject_cast<const QPlainTextEdit *>(AEditor)) {
        auto *memo = new QPlainTextEdit;
        memo->setPlainText(ADisplayed);
        plain.reset(memo);
    } else {
        auto *edit = new QLineEdit;
        edit->setText(ADisplayed);
        plain.reset(edit);
    }
    plain->setFont(AEditor->font());
    plain->resize(AEditor->size());
    return plain;
}

// Owns one TfmIsikuAndmed window for a test. Open must come before Enter, Shown, Leave,
// EditedField and RefusalSpy, because they all use the editor Open found. The window is destroyed
// together with the Entry.
class Entry
{
public:
    // ABeforeOpening runs on the window before its creation handler creates the tables.
    explicit Entry(const std::function<void(TfmIsikuAndmed *)> &ABeforeOpening = {})
        : FWindow(std::make_unique<TfmIsikuAndmed>())
    {
        if (ABeforeOpening)
            ABeforeOpening(FWindow.get());
        // AfterConstruction is called explicitly, after the hook, so the hook still sees the
        // window before its tables exist. If the window does not become active, a warning is
        // logged and the test goes on.
        FWindow->AfterConstruction();
        if (!QTest::qWaitForWindowActive(FWindow.get()))
            qWarning("window not active");
    }

    // Focuses the target's editor and empties it as a user would.
    QWidget *Open(const char *AControl, const QString &AField)
    {
        // Leave, EditedField and ShownAfterLeaving branch on this flag to choose between the grid
        // and a bound control.
        FInGrid = !AControl;
        if (AControl) {
            FEditor = FWindow->findChild<QWidget *>(QString::fromLatin1(AControl));
            FEditor->setFocus(Qt::TabFocusReason);
        } else {
            // A cell is row 0 of the contact view, in the column at the field's Index. Clicking it
            // opens the in-place editor, which then holds focus, so the editor is taken from
            // focusWidget rather than looked up.
            TcxGridDBTableView *view = FWindow->cxGridKontaktisikudDBTableView1;
            const QModelIndex cell = view->model()->index(0, FieldOf(AField, true)->Index());
            view->scrollTo(cell);
            // The view lays its rows out after the window is first shown.
            QTRY_VERIFY_WITH_TIMEOUT_RETURN(!view->visualRect(cell).isEmpty(), 5000);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(cell).center());
            FEditor = QApplication::focusWidget();
        }
        // Recorded before the editor is emptied; PlainLike starts the reference editor from this
        // text.
        FOpenedWith = TextOf(FEditor);
        // Select-all then Backspace empties the editor with keys, so the deletion enters the undo
        // history just as it does for the reference editor that gets the same keys.
        QTest::keyClick(FEditor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(FEditor, Qt::Key_Backspace);
        return FEditor;
    }

    void Enter(Way AWay, const QString &AText) { Deliver(FEditor, AWay, AText); }

    QString Shown() const { return TextOf(FEditor); }
    QWidget *Editor() const { return FEditor; }
    // The text the editor showed when it was opened, before Open emptied it.
    QString OpenedWith() const { return FOpenedWith; }

    // Leaves the editor: a bound control by a focus move, a cell by Enter.
    void Leave()
    {
        // Return commits a grid cell. A bound control is left by moving focus to
        // cxDBTextEditEPost.
        if (FInGrid)
            QTest::keyClick(FEditor, Qt::Key_Return);
        else
            FWindow->cxDBTextEditEPost->setFocus(Qt::TabFocusReason);
    }

    // A field of the person table, or with AContact of the contact table.
    TField *FieldOf(const QString &AName, bool AContact) const
    {
        return (AContact ? FWindow->cdKontaktisikud : FWindow->cdIsik)->FieldByName(AName);
    }

    // The field the open editor edits.
    TField *EditedField(const QString &AName) const
    {
        // Editors in the grid edit the contact table; bound controls edit the person table.
        return FieldOf(AName, FInGrid);
    }

    // What the window shows for the field once its editor is left.
    QString ShownAfterLeaving(const QString &AField) const
    {
        // After a cell is left its editor is gone, so the text is read from the model at row 0. A
        // bound control keeps its widget, so it is read directly.
        if (FInGrid) {
            TcxGridDBTableView *view = FWindow->cxGridKontaktisikudDBTableView1;
            return view->model()->index(0, FieldOf(AField, true)->Index()).data().toString();
        }
        return Shown();
    }

    // The signal an editor's entry guard sends when it refuses entered characters.
    std::unique_ptr<QSignalSpy> RefusalSpy() const
    {
        // The guard is looked up by type among the editor's direct children. Tests create the spy
        // after Open, so the emptying done there is never counted as a refusal.
        auto *guard = FEditor->findChild<TcxEntryGuard *>(QString(), Qt::FindDirectChildrenOnly);
        return std::make_unique<QSignalSpy>(guard, &TcxEntryGuard::entryRefused);
    }

    TfmIsikuAndmed *Window() const { return FWindow.get(); }

private:
    TcxDBMemo *Memo() const { return qobject_cast<TcxDBMemo *>(FEditor.data()); }

    std::unique_ptr<TfmIsikuAndmed> FWindow;
    // A QPointer becomes null if the editor is destroyed, as a cell editor can be once it is left.
    QPointer<QWidget> FEditor;
    QString FOpenedWith;
    bool FInGrid = false;
};

} // namespace

// Registering the metatype lets Way be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Way)

class tst_Entry : public QObject
{
    Q_OBJECT

private slots:
    void enteredTextIsStoredAsShown_data();
    void enteredTextIsStoredAsShown();
    void integerCell_data();
    void integerCell();
    void escapePutsTheStoredTextBack_data();
    void escapePutsTheStoredTextBack();
    void refusalKeepsTheUndoHistory_data();
    void refusalKeepsTheUndoHistory();
    void contextMenuUndoesAfterARefusal_data();
    void contextMenuUndoesAfterARefusal();
    void enteredTextIsComposed_data();
    void enteredTextIsComposed();
    void lineBreaksInOneLineBecomeSpaces_data();
    void lineBreaksInOneLineBecomeSpaces();
    void refusedCellValueKeepsItsPlace_data();
    void refusedCellValueKeepsItsPlace();
    void windowWithARefusedCellValueClosesAtOnce();
};

// Builds one row for each target, case and way, with Typed left out for untypeable text. It adds
// three over-Size rows per target. The expected text and beep come from the case's memo, narrow or
// wide column, chosen by the target.
void tst_Entry::enteredTextIsStoredAsShown_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("field");
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("beeped");

    struct Case
    {
        const char *name;
        QString text;
        QString narrow;   // shown by a narrow single-line editor
        QString wide;     // shown by a wide one
        QString memo;     // shown by the memo (narrow, multi-line)
        // Whether each of them refuses something, with the beep.
        bool narrowBeeps, wideBeeps, memoBeeps;
    };
    const QString cyrillic = u"Иванов 😀 שלום"_s;
    // Each base letter is followed by a combining mark. All three expected texts hold the
    // precomposed letters, so the entered text must come out composed, with no beep.
    const QString decomposed = u"Po\u0303ld Pa\u0308rnu S\u030Cokk"_s;
    // Examples: the Cyrillic, emoji and Hebrew case leaves only its two spaces in a narrow editor,
    // with a beep, while a wide cell keeps everything. NUL is dropped with a beep everywhere. Line
    // breaks become single spaces in one-line editors, and a memo keeps them as "\n", so
    // "a\r\nb\rc" becomes "a b c" or "a\nb\nc".
    const Case cases[] = {
        {"decomposed Estonian", decomposed, u"Põld Pärnu Šokk"_s, u"Põld Pärnu Šokk"_s,
         u"Põld Pärnu Šokk"_s, false, false, false},
        {"Cyrillic, emoji, Hebrew", cyrillic, u"  "_s, cyrillic, u"  "_s, true, false, true},
        {"letters with no code-page form", u"ñ ğ"_s, u" "_s, u"ñ ğ"_s, u" "_s, true, false,
         true},
        {"ZWNJ, ZWJ and soft hyphen", u"Mari\u200C\u200D\u00ADAnn"_s, u"Mari\u00ADAnn"_s,
         u"Mari\u200C\u200D\u00ADAnn"_s, u"Mari\u00ADAnn"_s, true, false, true},
        {"NUL in the middle", u"line1\nabc\0def\nline3"_s, u"line1 abcdef line3"_s,
         u"line1 abcdef line3"_s, u"line1\nabcdef\nline3"_s, true, true, true},
        {"CR LF", u"a\r\nb\rc"_s, u"a b c"_s, u"a b c"_s, u"a\nb\nc"_s, false, false, false},
    };

    for (const Target &target : Targets) {
        const bool memo = QByteArray(target.name) == "memo";
        for (const Case &c : cases) {
            const QString shown = memo ? c.memo : target.narrow ? c.narrow : c.wide;
            const bool beeps = memo ? c.memoBeeps : target.narrow ? c.narrowBeeps : c.wideBeeps;
            for (Way way : {Way::Typed, Way::Pasted, Way::Dropped, Way::Composed}) {
                if (way == Way::Typed && !Typeable(c.text))
                    continue;
                static const char *const ways[] = {"typed", "pasted", "dropped", "composed"};
                QTest::addRow("%s, %s, %s", target.name, ways[int(way)], c.name)
                    << QString::fromLatin1(target.control) << target.field << way << c.text
                    << shown << beeps;
            }
        }
        // For the narrow edit of size 255, this is 258 copies of ä. The row expects the first 255
        // to be kept, with a beep, and typing is not tried.
        const QString over(target.size + 3, u'ä');
        for (Way way : {Way::Pasted, Way::Dropped, Way::Composed}) {
            static const char *const ways[] = {"typed", "pasted", "dropped", "composed"};
            QTest::addRow("%s, %s, over Size", target.name, ways[int(way)])
                << QString::fromLatin1(target.control) << target.field << way << over
                << over.left(target.size) << true;
        }
    }
}

void tst_Entry::enteredTextIsStoredAsShown()
{
    QFETCH(QString, control);
    QFETCH(QString, field);
    QFETCH(Way, way);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(bool, beeped);

    Entry e;
    // An empty control column means a grid cell. The qPrintable pointer is used only within this
    // call, where Open copies it.
    e.Open(control.isEmpty() ? nullptr : qPrintable(control), field);
    const auto refusals = e.RefusalSpy();
    e.Enter(way, text);
    QCOMPARE(e.Shown(), shown);
    // A beep counts as any refusal signal, however many were sent.
    QCOMPARE(!refusals->isEmpty(), beeped);

    e.Leave();
    QTRY_COMPARE(e.ShownAfterLeaving(field), shown);
    QCOMPARE(e.EditedField(field)->AsString(), shown);
}

// The cell already holds 7, selected, when the text arrives. Digits and a leading minus are taken;
// anything else is refused. When nothing is taken, the 7 stays in place.
void tst_Entry::integerCell_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");

    // The cell holds 7, selected, when the text arrives.
    QTest::newRow("letters pasted over the value") << Way::Pasted << "abc" << "7" << "7";
    QTest::newRow("a letter typed over the value") << Way::Typed << "a" << "7" << "7";
    QTest::newRow("letters dropped") << Way::Dropped << "abc" << "7" << "7";
    QTest::newRow("digits and letters pasted") << Way::Pasted << "12abc" << "12" << "12";
    QTest::newRow("digits and letters composed") << Way::Composed << "1a2" << "12" << "12";
    QTest::newRow("signs and digits typed") << Way::Typed << "-42" << "-42" << "-42";
}

void tst_Entry::integerCell()
{
    QFETCH(Way, way);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(QString, stored);

    Entry e;
    QWidget *editor = e.Open(nullptr, "SeosPatsiendigaID");
    QTest::keyClicks(editor, "7");
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    const auto refusals = e.RefusalSpy();
    e.Enter(way, text);
    QCOMPARE(e.Shown(), shown);
    // One refusal is expected whenever some of the text was dropped. For example "12abc" stores
    // "12" and counts 1, while "-42" stores all of its text and counts 0.
    QCOMPARE(refusals->size(), text == stored ? 0 : 1);
    e.Leave();
    QTRY_COMPARE(e.ShownAfterLeaving("SeosPatsiendigaID"), stored);
    QCOMPARE(e.FieldOf("SeosPatsiendigaID", true)->AsString(), stored);
}

void tst_Entry::escapePutsTheStoredTextBack_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("field");
    QTest::newRow("edit") << "cxDBTextEditTookoht" << "Tookoht";
    QTest::newRow("button edit") << "cxDBButtonEditRiik" << "Riik";
    QTest::newRow("memo") << "cxDBMemoPohjus" << "Pohjus";
}

void tst_Entry::escapePutsTheStoredTextBack()
{
    QFETCH(QString, control);
    QFETCH(QString, field);

    Entry e;
    TField *stored = e.FieldOf(field, false);
    const QString seeded = stored->AsString();
    // The editor is focused directly rather than through Entry::Open, so it starts from the seeded
    // value instead of being emptied.
    QWidget *editor = e.Window()->findChild<QWidget *>(control);
    editor->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(editor, "uus tekst");
    QTest::keyClick(editor, Qt::Key_Escape);
    // A memo is read through Text(). The edit and the button edit are both read as a QLineEdit.
    const QString shown = qobject_cast<TcxDBMemo *>(editor)
        ? qobject_cast<TcxDBMemo *>(editor)->Text()
        : qobject_cast<QLineEdit *>(editor)->text();
    QCOMPARE(shown, seeded);

    // Left after Escape, the field keeps its value and nothing counts as changed.
    e.Window()->cxDBTextEditEPost->setFocus(Qt::TabFocusReason);
    QCOMPARE(stored->AsString(), seeded);
    // The dataset's Modified flag shows whether leaving after Escape wrote anything.
    QVERIFY(!e.Window()->cdIsik->Modified());

    // A change typed after Escape is written as usual.
    editor->setFocus(Qt::TabFocusReason);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, "!");
    e.Window()->cxDBTextEditEPost->setFocus(Qt::TabFocusReason);
    QCOMPARE(stored->AsString(), seeded + u'!');
}

namespace {

// The editors of each kind, with a narrow field (which refuses Cyrillic).
struct EditorKind
{
    const char *name;
    const char *control; // nullptr: a grid cell
    const char *field;
};

// Each kind edits a field that refuses Cyrillic, so "Я" below is always refused.
const EditorKind EditorKinds[] = {
    {"bound edit", "cxDBTextEditTookoht", "Tookoht"},
    {"button edit", "cxDBButtonEditLinnVald", "Linn"},
    {"memo", "cxDBMemoSelgitus", "Selgitus"},
    {"cell editor", nullptr, "Telefon"},
};

const char *const WayNames[] = {"typed", "pasted", "dropped", "composed"};

} // namespace

// Gives 4 kinds × 7 refusals = 28 rows. kept is what gets through: "X Я Y" keeps "X  Y", both
// spaces included, and a fully refused "Я" keeps nothing.
void tst_Entry::refusalKeepsTheUndoHistory_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("field");
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("arriving");
    QTest::addColumn<QString>("kept");

    struct Refusal
    {
        const char *name;
        Way way;
        QString arriving;
        QString kept;
    };
    const Refusal refusals[] = {
        {"refused key", Way::Typed, u"Я"_s, {}},
        {"refused paste", Way::Pasted, u"Я"_s, {}},
        {"partly refused paste", Way::Pasted, u"X Я Y"_s, u"X  Y"_s},
        {"refused drop", Way::Dropped, u"Я"_s, {}},
        {"partly refused drop", Way::Dropped, u"X Я Y"_s, u"X  Y"_s},
        {"refused composition", Way::Composed, u"Я"_s, {}},
        {"partly refused composition", Way::Composed, u"X Я Y"_s, u"X  Y"_s},
    };
    for (const EditorKind &kind : EditorKinds) {
        for (const Refusal &refusal : refusals) {
            QTest::addRow("%s, %s", kind.name, refusal.name)
                << QString::fromLatin1(kind.control) << kind.field << refusal.way
                << refusal.arriving << refusal.kept;
        }
    }
}

void tst_Entry::refusalKeepsTheUndoHistory()
{
    // The editor goes through the same steps as a plain Qt editor of its kind that is given only
    // what the gate keeps; undo and redo must then give the same texts in both.
    QFETCH(QString, control);
    QFETCH(QString, field);
    QFETCH(Way, way);
    QFETCH(QString, arriving);
    QFETCH(QString, kept);

    Entry e;
    QWidget *editor = e.Open(control.isEmpty() ? nullptr : qPrintable(control), field);
    // The reference editor starts from the same text and is emptied and typed into in the same
    // way, so both undo histories match up to the delivery.
    const std::unique_ptr<QWidget> plain = PlainLike(editor, e.OpenedWith());
    QTest::keyClick(plain.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(plain.get(), Qt::Key_Backspace);
    for (QWidget *w : {editor, plain.get()})
        QTest::keyClicks(w, "abc");

    const auto refusals = e.RefusalSpy();
    // The reference editor gets only the kept part, and nothing at all for a full refusal. Its
    // history then shows what the guarded editor's history must look like.
    Deliver(editor, way, arriving);
    if (!kept.isEmpty())
        Deliver(plain.get(), way, kept);
    // Exactly one refusal signal is expected per delivery, even when only part of the text is
    // refused.
    QCOMPARE(refusals->size(), 1);
    QCOMPARE(e.Shown(), u"abc"_s + kept);
    QCOMPARE(e.Shown(), TextOf(plain.get()));

    // Two undos and then two redos, with the texts compared after every step. For a fully refused
    // "Я", the first Undo in both editors acts on the typing of "abc".
    const QKeySequence::StandardKey steps[] = {QKeySequence::Undo, QKeySequence::Undo,
                                               QKeySequence::Redo, QKeySequence::Redo};
    QStringList shown{e.Shown()};
    for (const QKeySequence::StandardKey step : steps) {
        QTest::keySequence(editor, step);
        QTest::keySequence(plain.get(), step);
        QCOMPARE(e.Shown(), TextOf(plain.get()));
        shown.append(e.Shown());
    }
    // Undo went back and redo forward again.
    QVERIFY(shown.at(1) != shown.at(0));
    QCOMPARE(shown.at(4), u"abc"_s + kept);

    // What is left is what is stored.
    e.Leave();
    QTRY_COMPARE(e.ShownAfterLeaving(field), u"abc"_s + kept);
}

// Gives one row per editor kind. Each test pastes a refused "Я", then picks Undo and Redo from the
// editor's context menu.
void tst_Entry::contextMenuUndoesAfterARefusal_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("field");
    for (const EditorKind &kind : EditorKinds)
        QTest::newRow(kind.name) << QString::fromLatin1(kind.control) << kind.field;
}

void tst_Entry::contextMenuUndoesAfterARefusal()
{
    QFETCH(QString, control);
    QFETCH(QString, field);

    Entry e;
    QWidget *editor = e.Open(control.isEmpty() ? nullptr : qPrintable(control), field);
    // A plain Qt editor of the kind, given the same keys, says what Undo and Redo give.
    const std::unique_ptr<QWidget> plain = PlainLike(editor, e.OpenedWith());
    QTest::keyClick(plain.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(plain.get(), Qt::Key_Backspace);
    for (QWidget *w : {editor, plain.get()})
        QTest::keyClicks(w, "abc");
    Deliver(editor, Way::Pasted, u"Я"_s);
    QCOMPARE(e.Shown(), u"abc"_s);

    // The menu's Undo, then its Redo, each picked from the menu as it opens.
    QCOMPARE(e.Shown(), TextOf(plain.get()));
    for (const char *action : {"edit-undo", "edit-redo"}) {
        bool enabled = false;
        // Sending the context-menu event blocks while the menu runs, so this timer fires 50 ms
        // later inside the menu's own loop. It triggers the named action and closes the menu. If
        // no menu or no enabled action is found, enabled stays false and QVERIFY2 fails, naming
        // the action.
        QTimer::singleShot(50, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            // The action is looked up by object name among the menu's children, and then among its
            // actions.
            QAction *item = menu ? menu->findChild<QAction *>(QLatin1String(action)) : nullptr;
            if (!item) {
                for (QAction *candidate : menu ? menu->actions() : QList<QAction *>()) {
                    if (candidate->objectName() == QLatin1String(action))
                        item = candidate;
                }
            }
            enabled = item && item->isEnabled();
            if (enabled)
                item->trigger();
            if (menu)
                menu->close();
        });
        // A plain-text editor gets its context menu on the viewport, like the drops in Deliver.
        QWidget *target = qobject_cast<QPlainTextEdit *>(editor)
            ? qobject_cast<QPlainTextEdit *>(editor)->viewport()
            : editor;
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, target->rect().center(),
                                    target->mapToGlobal(target->rect().center()));
        QApplication::sendEvent(target, &menuEvent);
        QVERIFY2(enabled, action);
        QTest::keySequence(plain.get(), QLatin1String(action) == "edit-undo"
                                            ? QKeySequence::Undo
                                            : QKeySequence::Redo);
        QCOMPARE(e.Shown(), TextOf(plain.get()));
    }
}

void tst_Entry::enteredTextIsComposed_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("size"); // 0: the field's own
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("then");
    QTest::addColumn<QString>("shown");

    struct Case
    {
        const char *name;
        const char *control;
        const char *field;
        int size;
        QString first, then, shown;
    };
    const Case cases[] = {
        {"a final jamo after a syllable", nullptr, "Perenimi", 0, u"\uAC00"_s, u"\u11A8"_s,
         u"\uAC01"_s},
        {"a final jamo after a syllable at Size 1", nullptr, "Perenimi", 1, u"\uAC00"_s,
         u"\u11A8"_s, u"\uAC01"_s},
        {"a composition that makes the text fit", nullptr, "Perenimi", 3, u"ab\uAC00"_s,
         u"\u11A8"_s, u"ab\uAC01"_s},
        {"a mark below after a precomposed letter", nullptr, "Perenimi", 0, u"x\u00E9"_s,
         u"\u0323"_s, u"x\u1EB9\u0301"_s},
        {"two marks out of canonical order", nullptr, "Perenimi", 0, u"e"_s,
         u"\u0301\u0323"_s, u"\u1EB9\u0301"_s},
        {"a mark composing in a narrow field", "cxDBTextEditTookoht", "Tookoht", 0, u"e"_s,
         u"\u0301"_s, u"\u00E9"_s},
    };
    for (const Case &c : cases) {
        for (Way way : {Way::Typed, Way::Composed}) {
            QTest::addRow("%s, %s", c.name, WayNames[int(way)])
                << QString::fromLatin1(c.control) << c.field << c.size << way << c.first << c.then
                << c.shown;
        }
    }
}

void tst_Entry::enteredTextIsComposed()
{
    QFETCH(QString, control);
    QFETCH(QString, field);
    QFETCH(int, size);
    QFETCH(Way, way);
    QFETCH(QString, first);
    QFETCH(QString, then);
    QFETCH(QString, shown);

    // The hook runs before the tables are created, so the new size is in force from the start.
    // Only Perenimi is resized, which is the field of every row with a size.
    Entry e([&](TfmIsikuAndmed *AWindow) {
        if (size > 0)
            AWindow->cdKontaktisikudPerenimi->setSize(size);
    });
    e.Open(control.isEmpty() ? nullptr : qPrintable(control), field);
    e.Enter(Way::Typed, first);
    e.Enter(way, then);
    QCOMPARE(e.Shown(), shown);
    // Whatever was entered, the editor must hold text already in normalization form C.
    QCOMPARE(e.Shown(), e.Shown().normalized(QString::NormalizationForm_C));
    e.Leave();
    QTRY_COMPARE(e.ShownAfterLeaving(field), shown);
    QCOMPARE(e.EditedField(field)->AsString(), shown);
}

// Each break in pasted or dropped text becomes one space in a one-line editor, while a memo keeps
// one "\n" per break, counting CR LF as one. For example, "a run of breaks" gives
// "Tallinn\n\n\nHarju maakond" in the memo but "Tallinn Harju maakond" elsewhere, so a whole run
// turns into a single space.
void tst_Entry::lineBreaksInOneLineBecomeSpaces_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("field");
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    struct Break
    {
        const char *name;
        QString text;
        QString memo; // what a memo keeps
    };
    const Break breaks[] = {
        {"CR LF", u"\r\n"_s, u"\n"_s},
        {"CR", u"\r"_s, u"\n"_s},
        {"LF", u"\n"_s, u"\n"_s},
        {"line separator", u"\u2028"_s, u"\n"_s},
        {"paragraph separator", u"\u2029"_s, u"\n"_s},
        {"a run of breaks", u"\r\n\u2029\n"_s, u"\n\n\n"_s},
    };
    const EditorKind kinds[] = {
        {"button edit", "cxDBButtonEditLinnVald", "Linn"},
        {"cell editor", nullptr, "Aadress"},
        {"memo", "cxDBMemoSelgitus", "Selgitus"},
    };
    for (const EditorKind &kind : kinds) {
        const bool memo = QByteArray(kind.name) == "memo";
        for (const Break &b : breaks) {
            for (Way way : {Way::Pasted, Way::Dropped}) {
                QTest::addRow("%s, %s, %s", kind.name, WayNames[int(way)], b.name)
                    << QString::fromLatin1(kind.control) << kind.field << way
                    << u"Tallinn"_s + b.text + u"Harju maakond"_s
                    << u"Tallinn"_s + (memo ? b.memo : u" "_s) + u"Harju maakond"_s;
            }
        }
    }
}

void tst_Entry::lineBreaksInOneLineBecomeSpaces()
{
    QFETCH(QString, control);
    QFETCH(QString, field);
    QFETCH(Way, way);
    QFETCH(QString, text);
    QFETCH(QString, shown);

    Entry e;
    e.Open(control.isEmpty() ? nullptr : qPrintable(control), field);
    const auto refusals = e.RefusalSpy();
    e.Enter(way, text);
    QCOMPARE(e.Shown(), shown);
    // Turning a break into a space is not a refusal, so no signal is sent.
    QVERIFY(refusals->isEmpty());
    e.Leave();
    QTRY_COMPARE(e.ShownAfterLeaving(field), shown);
}

// Five ways of leaving a cell that holds text the integer field cannot take.
void tst_Entry::refusedCellValueKeepsItsPlace_data()
{
    QTest::addColumn<QString>("leave");
    QTest::newRow("Tab") << "tab";
    QTest::newRow("Shift+Tab") << "backtab";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("a click into a memo") << "memo";
    QTest::newRow("a click on another row's cell") << "cell";
}

// A lone "-" is not a valid integer. Whichever way the cell is left, exactly one message box must
// come up, and focus must return to the cell editor on row 0 with the "-" still in it and the
// field still null. A valid value then leaves the grid without a second box.
void tst_Entry::refusedCellValueKeepsItsPlace()
{
    QFETCH(QString, leave);

    Entry e;
    TcxGridDBTableView *view = e.Window()->cxGridKontaktisikudDBTableView1;
    TClientDataSet *contacts = e.Window()->cdKontaktisikud;
    // A second row, to click on: the new one comes first.
    contacts->Insert();
    e.FieldOf("Perenimi", true)->setAsString(u"Teine"_s);
    contacts->Post();
    contacts->First();
    QWidget *editor = e.Open(nullptr, "SeosPatsiendigaID");
    QTest::keyClicks(editor, "-");
    QCOMPARE(e.Shown(), u"-"_s);

    // Created only after the "-" is typed and before the leaving action. Its timer clicks OK on
    // the modal box and records the box's text.
    BoxAnswerer answerer;
    if (leave == "tab") {
        QTest::keyClick(editor, Qt::Key_Tab);
    } else if (leave == "backtab") {
        QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier);
    } else if (leave == "enter") {
        QTest::keyClick(editor, Qt::Key_Return);
    } else if (leave == "memo") {
        TcxDBMemo *memo = e.Window()->cxDBMemoPohjus;
        QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    } else {
        // Row 1 is the other row, in the Perenimi column.
        const QModelIndex other = view->model()->index(1, e.FieldOf("Perenimi", true)->Index());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(other).center());
    }
    QTRY_COMPARE(answerer.texts.size(), 1);
    QCOMPARE(answerer.texts.first(),
             u"'-' is not a valid integer value for field 'SeosPatsiendigaID'"_s);

    // Back in the cell's editor with the clerk's text, on the same row.
    QTRY_VERIFY(qobject_cast<TcxGridTextEdit *>(QApplication::focusWidget()));
    auto *cell = qobject_cast<TcxGridTextEdit *>(QApplication::focusWidget());
    QCOMPARE(cell->text(), u"-"_s);
    QCOMPARE(cell->Field(), e.FieldOf("SeosPatsiendigaID", true));
    QCOMPARE(contacts->CurrentRow(), 0);
    QVERIFY(e.FieldOf("SeosPatsiendigaID", true)->IsNull());

    // A value the field takes moves on.
    QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(cell, "5");
    QTest::keyClick(cell, Qt::Key_Tab);
    // After a valid value, Tab takes focus out of the grid view entirely.
    QTRY_VERIFY(!view->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(e.FieldOf("SeosPatsiendigaID", true)->AsString(), u"5"_s);
    QCOMPARE(answerer.texts.size(), 1);
}

// Closing the window while the cell holds the refused "-" must succeed at once: the window is
// hidden within the 100 ms wait, and no message box is shown.
void tst_Entry::windowWithARefusedCellValueClosesAtOnce()
{
    Entry e;
    QWidget *editor = e.Open(nullptr, "SeosPatsiendigaID");
    QTest::keyClicks(editor, "-");
    BoxAnswerer answerer;
    QVERIFY(e.Window()->close());
    QTest::qWait(100);
    QVERIFY(!e.Window()->isVisible());
    QVERIFY(answerer.texts.isEmpty());
}

QTEST_MAIN(tst_Entry)
#include "tst_entry.moc"
