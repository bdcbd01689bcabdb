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

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <QPointer>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

// As QTRY_VERIFY_WITH_TIMEOUT, in a function that returns a value.
#define QTRY_VERIFY_WITH_TIMEOUT_RETURN(expr, timeout)                                          \
    if (!QTest::qWaitFor([&] { return bool(expr); }, timeout))                                 \
        qWarning("timed out waiting for %s", #expr);

namespace {

enum class Way { Typed, Pasted, Dropped, Composed };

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
    return std::none_of(AText.begin(), AText.end(),
                        [](QChar ch) { return ch.category() == QChar::Other_Control; });
}

class Entry
{
public:
    Entry()
        : FWindow(std::make_unique<TfmIsikuAndmed>())
    {
        FWindow->AfterConstruction();
        if (!QTest::qWaitForWindowActive(FWindow.get()))
            qWarning("window not active");
    }

    // Focuses the target's editor and empties it as a user would.
    QWidget *Open(const char *AControl, const QString &AField)
    {
        FInGrid = !AControl;
        if (AControl) {
            FEditor = FWindow->findChild<QWidget *>(QString::fromLatin1(AControl));
            FEditor->setFocus(Qt::TabFocusReason);
        } else {
            TcxGridDBTableView *view = FWindow->cxGridKontaktisikudDBTableView1;
            const QModelIndex cell = view->model()->index(0, FieldOf(AField, true)->Index());
            view->scrollTo(cell);
            // The view lays its rows out after the window is first shown.
            QTRY_VERIFY_WITH_TIMEOUT_RETURN(!view->visualRect(cell).isEmpty(), 5000);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(cell).center());
            FEditor = QApplication::focusWidget();
        }
        QTest::keyClick(FEditor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(FEditor, Qt::Key_Backspace);
        return FEditor;
    }

    void Enter(Way AWay, const QString &AText)
    {
        switch (AWay) {
        case Way::Typed:
            for (qsizetype at = 0; at < AText.size();) {
                const qsizetype width = AText.at(at).isHighSurrogate() ? 2 : 1;
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, AText.mid(at, width));
                QApplication::sendEvent(FEditor, &press);
                at += width;
            }
            break;
        case Way::Pasted:
            QApplication::clipboard()->setText(AText);
            QTest::keySequence(FEditor, QKeySequence::Paste);
            break;
        case Way::Dropped: {
            QWidget *target = Memo() ? Memo()->viewport() : FEditor.data();
            QMimeData data;
            data.setText(AText);
            const QPointF at = target->rect().center();
            QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(target, &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(target, &drop);
            break;
        }
        case Way::Composed: {
            QInputMethodEvent composed;
            composed.setCommitString(AText);
            QApplication::sendEvent(FEditor, &composed);
            break;
        }
        }
    }

    QString Shown() const
    {
        if (const TcxDBMemo *memo = Memo())
            return memo->Text();
        return qobject_cast<QLineEdit *>(FEditor.data())->text();
    }

    // Leaves the editor: a bound control by a focus move, a cell by Enter.
    void Leave()
    {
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
        return FieldOf(AName, FInGrid);
    }

    // What the window shows for the field once its editor is left.
    QString ShownAfterLeaving(const QString &AField) const
    {
        if (FInGrid) {
            TcxGridDBTableView *view = FWindow->cxGridKontaktisikudDBTableView1;
            return view->model()->index(0, FieldOf(AField, true)->Index()).data().toString();
        }
        return Shown();
    }

    // The signal an editor sends when it refuses entered characters.
    std::unique_ptr<QSignalSpy> RefusalSpy() const
    {
        if (auto *cell = qobject_cast<TcxGridTextEdit *>(FEditor.data()))
            return std::make_unique<QSignalSpy>(cell, &TcxGridTextEdit::entryRefused);
        if (const TcxDBMemo *memo = Memo())
            return std::make_unique<QSignalSpy>(memo->DataBinding(),
                                                &TcxDataBinding::entryRefused);
        return std::make_unique<QSignalSpy>(qobject_cast<TcxDBTextEdit *>(FEditor.data())
                                                ->DataBinding(),
                                            &TcxDataBinding::entryRefused);
    }

    TfmIsikuAndmed *Window() const { return FWindow.get(); }

private:
    TcxDBMemo *Memo() const { return qobject_cast<TcxDBMemo *>(FEditor.data()); }

    std::unique_ptr<TfmIsikuAndmed> FWindow;
    QPointer<QWidget> FEditor;
    bool FInGrid = false;
};

} // namespace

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
};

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
    const QString decomposed = u"Po\u0303ld Pa\u0308rnu S\u030Cokk"_s;
    const Case cases[] = {
        {"decomposed Estonian", decomposed, u"Põld Pärnu Šokk"_s, u"Põld Pärnu Šokk"_s,
         u"Põld Pärnu Šokk"_s, false, false, false},
        {"Cyrillic, emoji, Hebrew", cyrillic, u"  "_s, cyrillic, u"  "_s, true, false, true},
        {"letters with no code-page form", u"ñ ğ"_s, u" "_s, u"ñ ğ"_s, u" "_s, true, false,
         true},
        {"ZWNJ, ZWJ and soft hyphen", u"Mari\u200C\u200D\u00ADAnn"_s, u"Mari\u00ADAnn"_s,
         u"Mari\u200C\u200D\u00ADAnn"_s, u"Mari\u00ADAnn"_s, true, false, true},
        {"NUL in the middle", u"line1\nabc\0def\nline3"_s, u"line1abcdefline3"_s,
         u"line1abcdefline3"_s, u"line1\nabcdef\nline3"_s, true, true, true},
        {"CR LF", u"a\r\nb\rc"_s, u"abc"_s, u"abc"_s, u"a\nb\nc"_s, true, true, false},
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
    e.Open(control.isEmpty() ? nullptr : qPrintable(control), field);
    const auto refusals = e.RefusalSpy();
    e.Enter(way, text);
    QCOMPARE(e.Shown(), shown);
    QCOMPARE(!refusals->isEmpty(), beeped);

    e.Leave();
    QTRY_COMPARE(e.ShownAfterLeaving(field), shown);
    QCOMPARE(e.EditedField(field)->AsString(), shown);
}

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
    QWidget *editor = e.Window()->findChild<QWidget *>(control);
    editor->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(editor, "uus tekst");
    QTest::keyClick(editor, Qt::Key_Escape);
    const QString shown = qobject_cast<TcxDBMemo *>(editor)
        ? qobject_cast<TcxDBMemo *>(editor)->Text()
        : qobject_cast<QLineEdit *>(editor)->text();
    QCOMPARE(shown, seeded);

    // Left after Escape, the field keeps its value and nothing counts as changed.
    e.Window()->cxDBTextEditEPost->setFocus(Qt::TabFocusReason);
    QCOMPARE(stored->AsString(), seeded);
    QVERIFY(!e.Window()->cdIsik->Modified());

    // A change typed after Escape is written as usual.
    editor->setFocus(Qt::TabFocusReason);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, "!");
    e.Window()->cxDBTextEditEPost->setFocus(Qt::TabFocusReason);
    QCOMPARE(stored->AsString(), seeded + u'!');
}

QTEST_MAIN(tst_Entry)
#include "tst_entry.moc"
