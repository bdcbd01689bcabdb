// Two storms over the whole window, both through real Qt input, and fixed action lists.
//
// referenceStorm: RapidCheck generates sequences of user actions (keys, typing, input method
// commits, pastes, clicks on cells and controls, header sorts and filters, also with a cell
// editor open or a row being edited, a filter set back to "(All)", Insert, Delete answered OK
// or Cancel, Escape, Tab and Shift+Tab also out of an open cell editor; Ctrl with an arrow, Home
// or End in the grid and Ctrl+clicks on cells, each perhaps followed by Delete; new rows in
// which a text is typed and then erased with BackSpace, left by Tab, Down, a click on another
// row or on a control, or a header click; Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y in the focused edit,
// memo or cell editor, also right after an entry). What is entered mixes text every field
// takes with text some fields refuse (characters outside the code page, control characters,
// half surrogate pairs, letters in the integer cell, more than Size), letters written with
// combining marks, Hangul jamo and pasted line breaks of every kind. Beside the window a plain
// reference (Reference.h) applies the rules of the window to each action; where the rules
// leave a choice open, it gives every outcome they allow, and the window must match one. After
// every action the grid's rows in view order, the current and highlighted row, the open cell
// editor, the focus, the bound controls' texts, the caret after an entry and both tables are
// compared with it, and every bound control without the focus must show what its field holds.
// Whatever the reference says, the focused row must be highlighted and in sight, the highlight
// must be the table's current row whenever that row is in view, and the delete question may
// come only with one highlighted row in view, OK removing exactly that row. A filter list must
// offer its values in the order in which its column sorts. A mismatch fails with the shortest
// action list RapidCheck could shrink it to.
//
// The reference holds these rules, where the written ones leave a choice as a registration
// clerk would predict it:
// - Rows that tie on the sort key stand in the table's order, the order in which the rows were
//   placed, whatever was shown before: after a post, after an edit, after more header clicks.
// - The highlight is the current row; no key or click switches it off. Ctrl+Left and
//   Ctrl+Right move the current cell within its row as Left and Right do, Ctrl+Up and Ctrl+Down
//   move to the next row as Up and Down do, Ctrl+Home and Ctrl+End go to the first and the last
//   row in view (a row already there is not left). Ctrl+click moves the current cell to the
//   cell clicked as a click does, but opens no editor and leaves a check box as it is. Delete
//   asks for the current row whenever it is in view.
// - A row changes only when a value changes: writing a value equal to the stored one (an empty
//   text where the field is null) changes nothing, and a new row in which a text was typed and
//   erased is dropped when it is left, as an untouched one is.
// - A header click leaves the pending row as a click on another row does: the open editor's
//   text is written, the row is posted (or dropped when nothing in it changed), and the focus
//   stays on it, or returns to the row a dropped insert stood above.
// - Down pressed in an open cell editor writes its text and moves as Down does in the grid.
// - A row being edited stays in view while a filter would hide it, until it is posted; then it
//   follows the filters.
// - Entry: the text afterwards equals its NFC form as a whole (a mark or a jamo composes with
//   the text around it), and Size is judged on the composed text. A character with the marks
//   after it is kept or refused whole; what is allowed is kept in order until the first
//   character that no longer fits. A refused key, paste, drop or commit changes nothing: text,
//   selection and undo history.
// - Pasted or dropped into a one-line edit or cell editor, a run of line breaks (CR, LF,
//   U+2028, U+2029 in any mix, CR LF among them) becomes one blank: "a\r\n\nb" gives "a b", as
//   the clerk pasting an address with an empty line expects. A memo takes each break (CR LF
//   as one) as a new line, U+2028 and U+2029 too.
// - Undo is a plain Qt edit's (UndoTrack in Reference.h): a paste into a one-line edit is one
//   step, a partly refused one holding what was kept; a memo starts a step at a paste, a drop,
//   a commit and at typing over a selection; both at a switch between typing and erasing; a
//   one-line edit also at a caret move and after an undo. Qt may merge typed keys, so Ctrl+Z
//   may end at any point between where a step surely ends and the present text where a step
//   may end (a refused key, a composing key, a line break in a memo, the end of an action);
//   the storm undoes only where such a wall is known. A new cell editor has no history; the
//   history of a bound edit or memo is told from the moment it takes the focus.
// - A refused cell value keeps its place: the error box, then the cell editor is open with the
//   text and has the focus; Tab, Shift+Tab, Enter, Down and clicks on a control, a cell,
//   a header or a filter button move on only with an accepted value, or after Escape. The row
//   stays the row being edited, its earlier changes pending, and the editor keeps its undo
//   history.
// - Still open, so every outcome is allowed: which row takes the focus after a delete or when
//   the focused row leaves the view, whether a key that leaves a pending row counts the rows
//   as they stood or as they stand after its post, whether a filter change posts the row being
//   edited, where a pending insert stands after a filter, whether a header click over a
//   refused text sorts all the same, and whether the filter list opens after the error box of
//   a refused text (the window is then seen to open the list or not).
//
// RC_PARAMS sets RapidCheck's seed and size ("seed=7 max_success=10000 max_size=200": ten
// thousand action lists of up to 200 actions); without it HOLVASTER_MONKEY_SEED picks the seed
// of a short fixed run. HOLVASTER_MONKEY_LEAVE_OUT names kinds of action to leave out (see
// leftOut); HOLVASTER_MONKEY_TRACE=1 logs each action as it is sent.
//
// fixedCases: named action lists run the same way: cases the storm found, each rule above that
// the grid once broke, and the entry rules' own examples.
//
// rawStorm: random keys, typed and pasted texts (over-long, megabyte-long, NUL, characters
// outside the code page) and clicks anywhere. Nothing may crash or hang, and every field of
// both tables holds a value its kind and Size allow. HOLVASTER_MONKEY_SEED picks the seed,
// HOLVASTER_MONKEY_ACTIONS the number of actions; HOLVASTER_MONKEY_TRACE=1 logs each one.
#include "Reference.h"

#include "platform/application/Application.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Field.h"
#include "platform/grid/cxGridHeader.h"
#include "window/IsikuandmedPats.h"

#include <QAbstractButton>
#include <QAbstractProxyModel>
#include <QClipboard>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <rapidcheck.h>
#include <rapidcheck/state.h>

#include <map>
#include <random>
#include <sstream>

namespace {

constexpr unsigned DEFAULT_SEED = 20261212u;

// Answers the message boxes an action opens: the delete question as planned, any other box
// with OK, by clicking the button. Records each box's text.
class DialogAnswerer : public QObject
{
public:
    bool deleteOk = false;
    std::mt19937 *random = nullptr; // when set, every box is answered at random
    QStringList shown;
    QList<bool> deleteAnswers; // how each delete question was answered, OK as true

    void Forget()
    {
        shown.clear();
        deleteAnswers.clear();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto *box = qobject_cast<QMessageBox *>(watched);
        if (!box) {
            if (auto *dialog = qobject_cast<QDialog *>(watched); dialog && random) {
                const bool accept = (*random)() % 2 == 0;
                QTimer::singleShot(0, dialog, [dialog, accept] {
                    accept ? dialog->accept() : dialog->reject();
                });
            }
            return false;
        }
        shown << box->text();
        bool ok = true;
        if (random)
            ok = (*random)() % 2 == 0;
        else if (box->text() == QStringLiteral("Delete record?"))
            ok = deleteOk;
        if (box->text() == QStringLiteral("Delete record?"))
            deleteAnswers << ok;
        QTimer::singleShot(0, box, [box, ok] {
            QAbstractButton *button = box->button(ok ? QMessageBox::Ok : QMessageBox::Cancel);
            if (!button)
                button = box->buttons().value(0);
            if (button)
                QTest::mouseClick(button, Qt::LeftButton);
            else
                box->reject();
        });
        return false;
    }
};

DialogAnswerer *answerer = nullptr;

// Counts the refusals an editor signals with the beep: its own "entryRefused" signal or that of
// an object it holds (a bound control's data binding), found through the meta-object system.
class RefusalWatch : public QObject
{
    Q_OBJECT

public:
    int count = 0;
    bool watching = false;

    void Watch(QWidget *editor)
    {
        for (const QMetaObject::Connection &connection : std::as_const(FConnections))
            disconnect(connection);
        FConnections.clear();
        count = 0;
        watching = false;
        if (!editor)
            return;
        QList<QObject *> candidates{editor};
        candidates += editor->findChildren<QObject *>(Qt::FindDirectChildrenOnly);
        const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("Refused()"));
        for (QObject *object : std::as_const(candidates)) {
            const QMetaObject *meta = object->metaObject();
            for (int i = 0; i < meta->methodCount(); ++i) {
                const QMetaMethod method = meta->method(i);
                if (method.methodType() == QMetaMethod::Signal
                    && method.name() == QByteArrayLiteral("entryRefused")) {
                    FConnections << connect(object, method, this, slot);
                    watching = true;
                }
            }
        }
    }

public slots:
    void Refused() { ++count; }

private:
    QList<QMetaObject::Connection> FConnections;
};

RefusalWatch *refusals = nullptr;
// Actions sent and actions left out because they could not be made at that point.
qint64 actionsSent = 0;
qint64 actionsLeftOut = 0;
std::map<QString, qint64> sentByKind;
// Actions after which the rules left a choice open, and the most outcomes one allowed.
qint64 actionsWithChoices = 0;
size_t mostOutcomes = 0;
// Entries into a bound control or cell editor, and those whose refusals could be observed.
qint64 entriesChecked = 0;
qint64 entriesWatched = 0;
// Undo and redo keys sent, and those that changed the text.
qint64 undoKeys = 0;
qint64 undoKeysThatChanged = 0;

// HOLVASTER_MONKEY_TRACE=1 logs every action as it is sent, for a run that ends in a crash.
bool trace()
{
    static const bool on = qEnvironmentVariableIntValue("HOLVASTER_MONKEY_TRACE") != 0;
    return on;
}

// Sends one character as the keyboard would: a key press and release carrying its text.
void typeChar(QChar ch)
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        return;
    if (ch == u'\n') {
        QTest::keyClick(target, Qt::Key_Return);
        return;
    }
    const auto key = Qt::Key(ch.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Click, target, key, QString(ch), Qt::NoModifier);
}

// One key per character; a surrogate pair travels in one key event, as a keyboard sends it.
void typeText(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size()
            && text.at(i + 1).isLowSurrogate()) {
            if (QWidget *target = QApplication::focusWidget())
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key(0), text.mid(i, 2),
                                    Qt::NoModifier);
            ++i;
            continue;
        }
        typeChar(text.at(i));
    }
}

// An input method's commit: the whole text in one event.
void commitText(const QString &text)
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        return;
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(target, &event);
}

void keyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        return;
    // Ctrl with a letter carries the control character as its text, as the keyboard gives it.
    const bool ctrl = modifiers == Qt::ControlModifier
        || modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
    if (ctrl && key >= Qt::Key_A && key <= Qt::Key_Z) {
        const QChar control(char16_t(key - Qt::Key_A + 1));
        QTest::sendKeyEvent(QTest::Click, target, key, QString(control), modifiers);
        return;
    }
    QTest::keyClick(target, key, modifiers);
}

// A text as C++ would write it: line breaks, control and format characters, marks, half
// pairs and characters outside Latin-1 escaped, so that a message tells them apart.
QString quoted(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        const char16_t unit = ch.unicode();
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += text.mid(i, 2);
            ++i;
        } else if (unit == u'\n')
            out += QStringLiteral("\\n");
        else if (unit == u'\r')
            out += QStringLiteral("\\r");
        else if (unit == u'"' || unit == u'\\')
            out += u'\\' + ch;
        else if (unit < 0x20 || (unit >= 0x7F && unit <= 0xA0) || unit == 0xAD
                 || ch.isSurrogate() || ch.isMark() || ch.category() == QChar::Other_Format
                 || unit == QChar::LineSeparator || unit == QChar::ParagraphSeparator)
            out += u"\\u%1"_qs.arg(uint(unit), 4, 16, QChar(u'0'));
        else
            out += ch;
    }
    return u'"' + out + u'"';
}

// A memo's text as it holds it: the plain-text view would turn a no-break space into a blank.
QString memoText(const QPlainTextEdit *memo)
{
    QString text = memo->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

QString valueText(const TFieldValue &value)
{
    if (std::holds_alternative<std::monostate>(value))
        return QStringLiteral("null");
    if (const auto *bytes = std::get_if<QByteArray>(&value))
        return u"bytes "_qs + quoted(Ref::FromAnsi(*bytes));
    if (const auto *text = std::get_if<QString>(&value))
        return u"wide "_qs + quoted(*text);
    if (const auto *number = std::get_if<std::int32_t>(&value))
        return QString::number(*number);
    return std::get<bool>(value) ? u"true"_qs : u"false"_qs;
}

const char *stateName(Ref::State state)
{
    switch (state) {
    case Ref::State::Browse:
        return "browse";
    case Ref::State::Edit:
        return "edit";
    case Ref::State::Insert:
        return "insert";
    }
    return "?";
}

const char *stateName(TClientDataSet::TDataSetState state)
{
    switch (state) {
    case TClientDataSet::dsInactive:
        return "closed";
    case TClientDataSet::dsBrowse:
        return "browse";
    case TClientDataSet::dsEdit:
        return "edit";
    case TClientDataSet::dsInsert:
        return "insert";
    }
    return "?";
}

bool stateMatches(Ref::State expected, bool maybeEditing, TClientDataSet::TDataSetState actual)
{
    if (expected == Ref::State::Browse && maybeEditing && actual == TClientDataSet::dsEdit)
        return true;
    return stateName(expected) == std::string_view(stateName(actual));
}

using Tuple = std::array<QString, Ref::SHOWN_COLUMNS>;

QString tupleKey(const Tuple &tuple)
{
    QStringList cells(tuple.begin(), tuple.end());
    return cells.join(QChar(0x1F));
}

QString tupleText(const Tuple &tuple)
{
    QStringList cells;
    for (const QString &cell : tuple)
        cells << quoted(cell);
    return u'[' + cells.join(u", "_qs) + u']';
}

// The window under test with its reference.
struct Window
{
    TfmIsikuAndmed form;
    QTableView *view = nullptr;
    TClientDataSet *person = nullptr;
    TClientDataSet *contacts = nullptr;
    Ref::Model ref;
    int actions = 0;
    // Whether the filter list the last action asked for opened; unset for other actions.
    std::optional<bool> filterListOpened;

    Window()
    {
        // Nothing of the window before may reach this one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        form.AfterConstruction();
        form.show();
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form))
            RC_FAIL("the window did not become active");
        // The first activation puts the focus on the e-mail edit; let it arrive before input.
        const bool focused = QTest::qWaitFor(
            [this] { return QApplication::focusWidget() == Control(Ref::cEPost); }, 1000);
        Q_UNUSED(focused); // a window that starts elsewhere is told by the first comparison
        view = form.findChild<QTableView *>(QStringLiteral("cxGridKontaktisikudDBTableView1"));
        person = form.findChild<TClientDataSet *>(QStringLiteral("cdIsik"));
        contacts = form.findChild<TClientDataSet *>(QStringLiteral("cdKontaktisikud"));
        RC_ASSERT(view && person && contacts);
        // The demonstration e-mail address is the implementer's choice: take it as it is.
        const TFieldValue email = person->RowValue(0, 7);
        const auto *bytes = std::get_if<QByteArray>(&email);
        if (!bytes || !bytes->contains('@') || bytes->size() > 150)
            RC_FAIL("the seeded e-mail address is no address: " + valueText(email).toStdString());
        ref = Ref::Model::Initial(*bytes);
        if (trace())
            qInfo("a new window");
        answerer->Forget();
        Check(u"start"_qs, {ref}, Sight());
    }

    QWidget *Control(int control) const
    {
        if (control == Ref::cGrid)
            return view;
        const char *name = Ref::CONTROLS[size_t(control)].name;
        return form.findChild<QWidget *>(QString::fromLatin1(name));
    }

    QLineEdit *OpenEditor() const
    {
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (editor && view->isAncestorOf(editor))
            return editor;
        const QList<QLineEdit *> editors = view->viewport()->findChildren<QLineEdit *>();
        for (QLineEdit *candidate : editors) {
            if (candidate->isVisible())
                return candidate;
        }
        return nullptr;
    }

    // Lets deferred work (error boxes) run and gives the activation back to the window.
    void Settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        if (!form.isActiveWindow()) {
            form.activateWindow();
            QCoreApplication::processEvents();
        }
    }

    static Tuple ModelTuple(const Ref::Model &model, int id)
    {
        Tuple tuple;
        const int row = model.IndexOf(id);
        for (int column = 0; column < Ref::SHOWN_COLUMNS; ++column)
            tuple[size_t(column)] = model.CellText(row, column);
        return tuple;
    }

    Tuple ShownTuple(int viewRow) const
    {
        Tuple tuple;
        const QAbstractItemModel *model = view->model();
        for (int column = 0; column < Ref::SHOWN_COLUMNS; ++column) {
            const QModelIndex index = model->index(viewRow, Ref::COLUMN_FIELD[size_t(column)]);
            if (column == Ref::CHECK_COLUMN) {
                const QVariant state = index.data(Qt::CheckStateRole);
                tuple[size_t(column)] = state.toInt() == Qt::Checked ? u"True"_qs
                    : state.toInt() == Qt::Unchecked && state.isValid() ? u"False"_qs
                                                                        : QString();
            } else {
                tuple[size_t(column)] = index.data(Qt::DisplayRole).toString();
            }
        }
        return tuple;
    }

    // What the rows in view look like before an action: the rows highlighted and at least
    // partly in sight, and every row of the contact table as the grid would show it.
    struct Sighting
    {
        std::vector<Tuple> highlighted;
        QStringList table;
    };

    bool PartlyInSight(int viewRow) const
    {
        const int top = view->rowViewportPosition(viewRow);
        return top + view->rowHeight(viewRow) > 0 && top < view->viewport()->height();
    }

    bool InSight(int viewRow) const
    {
        const int top = view->rowViewportPosition(viewRow);
        return top >= 0 && top + view->rowHeight(viewRow) <= view->viewport()->height();
    }

    QStringList TableKeys() const
    {
        QStringList keys;
        for (int row = 0; row < contacts->RecordCount(); ++row) {
            Tuple tuple;
            for (int column = 0; column < Ref::SHOWN_COLUMNS; ++column) {
                const int field = Ref::COLUMN_FIELD[size_t(column)];
                tuple[size_t(column)] = Ref::TextOf(Ref::CONTACT[size_t(field)].kind,
                                                    contacts->RowValue(row, field));
            }
            keys << tupleKey(tuple);
        }
        keys.sort();
        return keys;
    }

    // The grid rows that show a row of the table: mapped through the grid's proxy models when
    // they lead down to the table, else the rows that look like it.
    QList<int> ViewRowsOf(int tableRow) const
    {
        QList<int> rows;
        if (tableRow < 0 || tableRow >= contacts->RecordCount())
            return rows;
        std::vector<const QAbstractProxyModel *> proxies;
        const QAbstractItemModel *model = view->model();
        while (const auto *proxy = qobject_cast<const QAbstractProxyModel *>(model)) {
            proxies.push_back(proxy);
            model = proxy->sourceModel();
        }
        const QObject *table = contacts;
        if (model && static_cast<const QObject *>(model) == table) {
            QModelIndex index = model->index(tableRow, 0);
            for (auto proxy = proxies.rbegin(); proxy != proxies.rend(); ++proxy)
                index = (*proxy)->mapFromSource(index);
            if (index.isValid())
                rows << index.row();
            return rows;
        }
        Tuple wanted;
        for (int column = 0; column < Ref::SHOWN_COLUMNS; ++column) {
            const int field = Ref::COLUMN_FIELD[size_t(column)];
            wanted[size_t(column)] = Ref::TextOf(Ref::CONTACT[size_t(field)].kind,
                                                 contacts->RowValue(tableRow, field));
        }
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            if (ShownTuple(row) == wanted)
                rows << row;
        }
        return rows;
    }

    Sighting Sight() const
    {
        Sighting sighting;
        const QModelIndexList rows = view->selectionModel()->selectedRows();
        for (const QModelIndex &index : rows) {
            if (PartlyInSight(index.row()))
                sighting.highlighted.push_back(ShownTuple(index.row()));
        }
        sighting.table = TableKeys();
        return sighting;
    }

    // What holds after every action whatever the reference says: the focused row is in sight
    // and highlighted, its current cell in a shown column; the highlight is the table's current
    // row; the delete question comes only with one highlighted row in view, and OK removes
    // exactly that row.
    QStringList Invariants(const Sighting &before) const
    {
        QStringList problems;
        if (view->model()->rowCount() > 0) {
            const QModelIndex current = view->currentIndex();
            if (!current.isValid()) {
                problems << u"rows are shown but none is focused"_qs;
            } else {
                if (!InSight(current.row()))
                    problems << u"the focused grid row %1 is out of sight"_qs.arg(current.row());
                // Typing starts in the current cell, which the frame shows: a shown column.
                if (view->horizontalHeader()->isSectionHidden(current.column())) {
                    problems << u"the current cell is in the hidden field column %1"_qs
                                    .arg(current.column());
                }
                bool highlighted = false;
                const QModelIndexList rows = view->selectionModel()->selectedRows();
                for (const QModelIndex &index : rows)
                    highlighted = highlighted || index.row() == current.row();
                if (!highlighted)
                    problems << u"the focused grid row %1 is not highlighted"_qs.arg(current.row());
            }
        }
        // The highlight is the table's current row: while that row is in view it alone is
        // highlighted, whatever keys and clicks came before; while it is not, no row is.
        QList<int> highlighted;
        for (const QModelIndex &index : view->selectionModel()->selectedRows())
            highlighted << index.row();
        std::sort(highlighted.begin(), highlighted.end());
        const QList<int> showing = ViewRowsOf(contacts->CurrentRow());
        if (showing.isEmpty() ? !highlighted.isEmpty()
                              : highlighted.size() != 1 || !showing.contains(highlighted.front())) {
            QStringList rows;
            for (const int row : std::as_const(highlighted))
                rows << QString::number(row);
            problems << u"the table's current row %1 is %2 in view, the grid highlights [%3]"_qs
                            .arg(contacts->CurrentRow())
                            .arg(showing.isEmpty() ? u"not"_qs
                                                   : u"grid row %1"_qs.arg(showing.front()),
                                 rows.join(u", "_qs));
        }
        const qsizetype asked = answerer->shown.count(u"Delete record?"_qs);
        if (asked > 0 && before.highlighted.size() != 1) {
            problems << u"\"Delete record?\" was asked with %1 highlighted rows in view"_qs
                            .arg(before.highlighted.size());
        } else if (asked == 1 && answerer->deleteAnswers.value(0)) {
            QStringList expected = before.table;
            const qsizetype at = expected.indexOf(tupleKey(before.highlighted.front()));
            if (at < 0) {
                problems << u"the highlighted row %1 is not in the table"_qs
                                .arg(tupleText(before.highlighted.front()));
            } else {
                expected.removeAt(at);
                if (TableKeys() != expected) {
                    problems << u"OK to \"Delete record?\" did not remove exactly the highlighted "
                                u"row %1"_qs.arg(tupleText(before.highlighted.front()));
                }
            }
        }
        return problems;
    }

    // Compares the window with every outcome the reference allows, takes the first that
    // matches, and fails with the differences from the closest one when none does.
    void Check(const QString &action, std::vector<Ref::Model> outcomes, const Sighting &before)
    {
        const QStringList broken = Invariants(before);
        actionsWithChoices += outcomes.size() > 1 ? 1 : 0;
        mostOutcomes = std::max(mostOutcomes, outcomes.size());
        std::vector<QStringList> differences;
        size_t best = 0;
        for (size_t i = 0; i < outcomes.size(); ++i) {
            differences.push_back(Differences(outcomes[i]));
            if (differences[i].size() < differences[best].size())
                best = i;
            if (differences[i].isEmpty())
                break;
        }
        ref = std::move(outcomes[best]);
        answerer->Forget();
        const QStringList problems = broken + differences[best];
        if (!problems.isEmpty()) {
            const QString closest = outcomes.size() > 1
                ? u" (the closest of %1 outcomes the rules allow)"_qs.arg(outcomes.size())
                : QString();
            const QString message = u"after action %1 (%2)%3:\n  "_qs.arg(actions).arg(action)
                                        .arg(closest)
                + problems.join(u"\n  "_qs);
            // Shrinking replays shorter lists; the first mismatch as it was found is kept in
            // the log in case a shorter list does not repeat it.
            static bool told = false;
            if (!told) {
                told = true;
                qInfo("first mismatch, before shrinking: %s", qPrintable(message));
            }
            RC_FAIL(message.toStdString());
        }
    }

    QStringList Differences(const Ref::Model &expected) const
    {
        QStringList problems;
        CheckGrid(expected, problems);
        CheckTables(expected, problems);
        CheckControls(expected, problems);
        if (filterListOpened && *filterListOpened == expected.filterListClosed) {
            problems << (expected.filterListClosed
                             ? u"the filter list opened, expected the error box to close it"_qs
                             : u"the filter list did not open"_qs);
        }
        if (answerer->shown != expected.dialogs) {
            problems << u"message boxes: expected %1, shown %2"_qs
                            .arg(expected.dialogs.join(u" | "_qs),
                                 answerer->shown.join(u" | "_qs));
        }
        return problems;
    }

    void CheckGrid(const Ref::Model &expected, QStringList &problems) const
    {
        const int count = view->model()->rowCount();
        std::vector<Tuple> shown;
        for (int row = 0; row < count; ++row)
            shown.push_back(ShownTuple(row));
        if (count != int(expected.order.size())) {
            QStringList wanted;
            for (const int id : expected.order)
                wanted << tupleText(ModelTuple(expected, id));
            QStringList actual;
            for (const Tuple &tuple : shown)
                actual << tupleText(tuple);
            problems << u"grid shows %1 rows, expected %2\n    expected: %3\n    shown:    %4"_qs
                            .arg(count).arg(expected.order.size())
                            .arg(wanted.join(u"\n              "_qs),
                                 actual.join(u"\n              "_qs));
            return;
        }
        const QModelIndex currentIndex = view->currentIndex();
        const int shownCurrent = currentIndex.isValid() ? currentIndex.row() : -1;
        // Rows that tie on the sort key stand in table order: the reference's order is the one
        // order the rules allow.
        for (int position = 0; position < count; ++position) {
            const Tuple wanted = ModelTuple(expected, expected.order[size_t(position)]);
            if (wanted != shown[size_t(position)]) {
                problems << u"grid row %1: expected %2, shown %3"_qs.arg(position)
                                .arg(tupleText(wanted), tupleText(shown[size_t(position)]));
            }
        }

        const int expectedCurrent = expected.CurrentViewRow();
        if (shownCurrent != expectedCurrent) {
            problems << u"focused grid row: expected %1, the grid has %2"_qs.arg(expectedCurrent)
                            .arg(shownCurrent);
        }
        QList<int> selected;
        const QModelIndexList rows = view->selectionModel()->selectedRows();
        for (const QModelIndex &index : rows)
            selected << index.row();
        std::sort(selected.begin(), selected.end());
        const QList<int> expectedSelected = expectedCurrent >= 0 ? QList<int>{expectedCurrent}
                                                                 : QList<int>{};
        if (selected != expectedSelected) {
            QStringList numbers;
            for (const int row : selected)
                numbers << QString::number(row);
            problems << u"highlighted grid rows: expected %1, highlighted [%2]"_qs
                            .arg(expectedCurrent).arg(numbers.join(u", "_qs));
        }

        QLineEdit *editor = OpenEditor();
        if (expected.editorOpen != (editor != nullptr)) {
            problems << u"cell editor: expected %1, it is %2"_qs
                            .arg(expected.editorOpen ? u"open"_qs : u"closed"_qs,
                                 editor ? u"open"_qs : u"closed"_qs);
        } else if (editor) {
            if (QApplication::focusWidget() != editor) {
                QWidget *focused = QApplication::focusWidget();
                problems << u"the cell editor is open, the focus is on %1"_qs
                                .arg(focused ? QString::fromLatin1(
                                         focused->metaObject()->className())
                                             : u"nothing"_qs);
            }
            if (editor->text() != expected.editorText) {
                problems << u"cell editor text: expected %1, shown %2"_qs
                                .arg(quoted(expected.editorText), quoted(editor->text()));
            }
            // The grid's model has a column per table field; the grid shows some of them.
            const int expectedColumn = Ref::COLUMN_FIELD[size_t(expected.editorColumn)];
            if (currentIndex.column() != expectedColumn) {
                problems << u"cell editor in field column %1, expected %2"_qs
                                .arg(currentIndex.column()).arg(expectedColumn);
            }
        }
    }

    void CheckTables(const Ref::Model &model, QStringList &problems) const
    {
        if (contacts->RecordCount() != int(model.rows.size())) {
            problems << u"cdKontaktisikud has %1 rows, expected %2"_qs
                            .arg(contacts->RecordCount()).arg(model.rows.size());
        } else {
            for (int row = 0; row < int(model.rows.size()); ++row) {
                for (int field = 0; field < Ref::CONTACT_FIELDS; ++field) {
                    const TFieldValue actual = contacts->RowValue(row, field);
                    const TFieldValue &expected = model.rows[size_t(row)][size_t(field)];
                    if (actual != expected) {
                        problems << u"cdKontaktisikud row %1 %2: expected %3, holds %4"_qs
                                        .arg(row)
                                        .arg(QLatin1String(Ref::CONTACT[size_t(field)].name),
                                             valueText(expected), valueText(actual));
                    }
                }
            }
        }
        if (contacts->CurrentRow() != model.current) {
            problems << u"cdKontaktisikud current row: expected %1, it is %2"_qs
                            .arg(model.current).arg(contacts->CurrentRow());
        }
        if (!stateMatches(model.state, model.maybeEditing, contacts->State())) {
            problems << u"cdKontaktisikud state: expected %1, it is %2"_qs
                            .arg(QString::fromLatin1(stateName(model.state)),
                                 QString::fromLatin1(stateName(contacts->State())));
        }
        if (!stateMatches(model.personState, model.personMaybeEditing, person->State())) {
            problems << u"cdIsik state: expected %1, it is %2"_qs
                            .arg(QString::fromLatin1(stateName(model.personState)),
                                 QString::fromLatin1(stateName(person->State())));
        }
        if (person->RecordCount() != 1) {
            problems << u"cdIsik has %1 rows"_qs.arg(person->RecordCount());
            return;
        }
        for (int field = 0; field < Ref::PERSON_FIELDS; ++field) {
            const TFieldValue actual = person->RowValue(0, field);
            if (actual != model.person[size_t(field)]) {
                problems << u"cdIsik %1: expected %2, holds %3"_qs
                                .arg(QString::fromLatin1(Ref::PERSON[size_t(field)].name),
                                     valueText(model.person[size_t(field)]), valueText(actual));
            }
        }
    }

    void CheckControls(const Ref::Model &model, QStringList &problems) const
    {
        for (int control = 0; control < Ref::CONTROL_COUNT; ++control) {
            if (!Ref::CONTROLS[size_t(control)].editable)
                continue;
            QWidget *widget = Control(control);
            QString text;
            if (auto *edit = qobject_cast<QLineEdit *>(widget))
                text = edit->text();
            else if (auto *memo = qobject_cast<QPlainTextEdit *>(widget))
                text = memoText(memo);
            if (text != model.controlText[size_t(control)]) {
                problems << u"%1 shows %2, expected %3"_qs
                                .arg(QString::fromLatin1(Ref::CONTROLS[size_t(control)].name),
                                     quoted(text), quoted(model.controlText[size_t(control)]));
            }
        }
        const std::pair<const char *, int> labels[] = {
            {"cxDBLabelNimi", 0}, {"cxDBLabelIsikukood", 1}, {"cxDBLabelSynniaeg", 8},
            {"cxDBLabelKindlustatus", -1},
        };
        for (const auto &[name, field] : labels) {
            auto *label = form.findChild<QLabel *>(QString::fromLatin1(name));
            const QString expected = field < 0 ? QString()
                                               : Ref::TextOf(Ref::Kind::Narrow,
                                                             model.person[size_t(field)]);
            if (!label || label->text() != expected) {
                problems << u"%1 shows %2, expected %3"_qs
                                .arg(QString::fromLatin1(name),
                                     label ? quoted(label->text()) : u"nothing"_qs,
                                     quoted(expected));
            }
        }
        // Whatever was entered, a bound edit or memo without the focus shows what its field
        // holds.
        for (int control = 0; control < Ref::CONTROL_COUNT; ++control) {
            const Ref::ControlDef &def = Ref::CONTROLS[size_t(control)];
            QWidget *widget = Control(control);
            if (!def.editable || def.field < 0 || widget->hasFocus())
                continue;
            const QString stored = Ref::TextOf(Ref::Kind::Narrow,
                                               person->RowValue(0, def.field));
            QString text;
            if (auto *edit = qobject_cast<QLineEdit *>(widget))
                text = edit->text();
            else if (auto *memo = qobject_cast<QPlainTextEdit *>(widget))
                text = memoText(memo);
            if (text != stored) {
                problems << u"%1 has no focus and shows %2, its field holds %3"_qs
                                .arg(QString::fromLatin1(def.name), quoted(text),
                                     quoted(stored));
            }
        }
        QWidget *expected = Control(model.focus);
        QWidget *focused = QApplication::focusWidget();
        const bool same = focused == expected
            || (model.focus == Ref::cGrid && focused && expected->isAncestorOf(focused));
        if (!same) {
            problems << u"focus: expected %1, it is on %2"_qs
                            .arg(QString::fromLatin1(Ref::CONTROLS[size_t(model.focus)].name),
                                 focused ? focused->objectName() + u" ("_qs
                                         + QString::fromLatin1(focused->metaObject()->className())
                                         + u')'
                                         : u"nothing"_qs);
        }
    }
};

// RapidCheck generates and shrinks against its own copy of the reference, so it only makes
// actions that can be made at that point. The copy that judges the window lives beside it in
// Window, because where the rules leave a choice it follows the one the window made.
using Command = rc::state::Command<Ref::Model, Window>;

// The pieces of what the storm enters: letters, digits and signs, a blank, characters the code
// page has (õ, Ž, €) and ones it lacks (ñ, ğ, Cyrillic, Hebrew, an emoji); Estonian letters
// written as a letter and a combining mark (õ, ä, Š), and a mark that composes with nothing;
// zero-width non-joiner and joiner, the soft hyphen and the no-break space (the code page has
// these two); letters that the integer cell refuses, alone and after digits; Hangul jamo that
// compose into a syllable with the one before, and marks out of canonical order, also after a
// precomposed letter; a line break. The last pieces come only in pastes, as no keyboard gives
// them: NUL, CR LF, a lone CR, a tab, half a surrogate pair and the line and paragraph
// separators.
const QStringList PIECES = {
    u"a"_qs, u"B"_qs, u"1"_qs, u"2"_qs, u"-"_qs, u"+"_qs, u" "_qs, u"õ"_qs, u"Ž"_qs, u"€"_qs,
    u"ñ"_qs, u"ğ"_qs, u"Ж"_qs, u"Иванов"_qs, u"שלום"_qs, u"\U0001F600"_qs,
    u"Po\u0303ld"_qs, u"Pa\u0308rnu"_qs, u"S\u030Cokk"_qs, u"x\u0303"_qs, u"\u0303"_qs,
    u"\u200C"_qs, u"\u200D"_qs, u"\u00AD"_qs, u"\u00A0"_qs, u"abc"_qs, u"12abc"_qs,
    u"\u1100\u1161"_qs, u"\u11A8"_qs, u"e\u0301\u0323"_qs, u"\u00E9"_qs, u"\u0323"_qs, u"\n"_qs,
    QString(QChar(0)), u"\r\n"_qs, u"\r"_qs, u"\t"_qs, QString(QChar(0xD800)), u"\u2028"_qs,
    u"\u2029"_qs,
};
constexpr int PASTED_ONLY = 7;

// How a text is entered: key by key, in one input method commit, pasted, or dropped at the
// start of the text.
enum class Entry { Keys, InputMethod, Paste, Drop };

struct Text
{
    Text() = default;
    Text(std::vector<int> fixedPieces, int times) : pieces(std::move(fixedPieces)), repeat(times)
    {
    }

    explicit Text(const QString &exactly) : pieces{}, repeat(1), fixed(exactly) {}

    std::vector<int> pieces = *rc::gen::container<std::vector<int>>(
        *rc::gen::inRange(1, 9), rc::gen::inRange(0, int(PIECES.size())));
    // Now and then long enough to pass every Size.
    int repeat = *rc::gen::weightedElement<int>({{20, 1}, {2, 30}, {1, 110}});
    QString fixed; // a text of a fixed case, entered as it stands

    // Keys and input methods give none of the pasted-only pieces; a line break is typed as
    // Enter, which only a memo takes as a character.
    QString Get(Entry entry, bool memo) const
    {
        if (!fixed.isEmpty())
            return fixed;
        QString text;
        for (const int piece : pieces) {
            const bool pastedOnly = piece >= int(PIECES.size()) - PASTED_ONLY;
            const bool lineBreak = PIECES.at(piece) == u"\n"_qs;
            if (entry == Entry::Paste || entry == Entry::Drop
                || (!pastedOnly && !(lineBreak && (entry == Entry::InputMethod || !memo))))
                text += PIECES.at(piece);
        }
        return text.isEmpty() ? u"a"_qs : text.repeated(repeat);
    }
};

const std::array<int, 6> EDIT_COLUMNS = {0, 1, 3, 4, Ref::INTEGER_COLUMN, Ref::CHECK_COLUMN};
const std::array<int, 5> SORT_COLUMNS = {0, 1, 3, Ref::INTEGER_COLUMN, Ref::CHECK_COLUMN};
const std::array<int, 4> FILTER_COLUMNS = {0, 1, 3, Ref::INTEGER_COLUMN};

QString columnName(int column)
{
    return QString::fromLatin1(Ref::CONTACT[size_t(Ref::COLUMN_FIELD[size_t(column)])].name);
}

// Kinds of action a run leaves out (HOLVASTER_MONKEY_LEAVE_OUT=Tab,ClickControl), to look past
// a fault already known: the names of actions (as CtrlMove, InsertTypeErase) or of the steps
// an action is made of (as CtrlKey, DeleteRow); unset or empty, it leaves out none.
const QStringList &leftOut()
{
    static const QStringList names =
        qEnvironmentVariable("HOLVASTER_MONKEY_LEAVE_OUT").split(u',', Qt::SkipEmptyParts);
    return names;
}

// A command predicts on a copy of the reference, sends its input unless the action cannot be
// made in the present state, and compares.
struct Action : Command
{
    virtual bool Predict(Ref::Model &model) const = 0;
    virtual void Send(Window &window) const = 0;
    virtual QString Describe() const = 0;
    virtual const char *Name() const = 0;

    void checkPreconditions(const Ref::Model &model) const override
    {
        Ref::Model next = model;
        if (leftOut().contains(QLatin1String(Name())) || !Predict(next))
            RC_DISCARD("not possible at this point");
    }

    void apply(Ref::Model &model) const override
    {
        model.dialogs.clear();
        model.entry = {};
        Predict(model);
    }

    void run(const Ref::Model &, Window &window) const override
    {
        Ref::Model start = window.ref;
        start.dialogs.clear();
        start.entry = {};
        bool possible = false;
        std::vector<Ref::Model> outcomes;
        if (!leftOut().contains(QLatin1String(Name()))) {
            outcomes = Ref::Outcomes(start, [this](Ref::Model &m) { return Predict(m); },
                                     &possible);
        }
        if (!possible) {
            ++actionsLeftOut;
            return;
        }
        ++actionsSent;
        ++sentByKind[QLatin1String(Name())];
        ++window.actions;
        answerer->Forget();
        window.filterListOpened.reset();
        refusals->Watch(QApplication::focusWidget());
        const Window::Sighting before = window.Sight();
        if (trace())
            qInfo("action %d: %s", window.actions, qPrintable(Describe()));
        Send(window);
        window.Settle();
        window.Check(Describe(), std::move(outcomes), before);
        CheckMore(window);
    }

    // Checks of the action's own, after the common comparison.
    virtual void CheckMore(Window &) const {}

    void show(std::ostream &os) const override { os << Describe().toStdString(); }
};

struct Tab : Action
{
    Tab() = default;
    explicit Tab(bool back) : backward(back) {}
    const char *Name() const override { return "Tab"; }
    bool backward = *rc::gen::weightedElement<bool>({{3, false}, {1, true}});
    bool Predict(Ref::Model &m) const override { return m.Tab(backward); }
    void Send(Window &) const override
    {
        keyToFocus(backward ? Qt::Key_Backtab : Qt::Key_Tab,
                   backward ? Qt::ShiftModifier : Qt::NoModifier);
    }
    QString Describe() const override { return backward ? u"Shift+Tab"_qs : u"Tab"_qs; }
    void CheckMore(Window &window) const override
    {
        // Entered by keyboard, a text edit selects its whole text.
        auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (edit && !edit->text().isEmpty() && !window.view->isAncestorOf(edit)
            && edit->selectedText() != edit->text()) {
            RC_FAIL(u"after action %1 (%2): %3 entered by Tab selects %4 of %5"_qs
                        .arg(window.actions).arg(Describe(), edit->objectName(),
                                                 quoted(edit->selectedText()),
                                                 quoted(edit->text()))
                        .toStdString());
        }
    }
};

struct ClickControl : Action
{
    ClickControl() = default;
    explicit ClickControl(int which) : control(which) {}
    const char *Name() const override { return "ClickControl"; }
    int control = *rc::gen::element<int>(Ref::cEPost, Ref::cMobiil, Ref::cTelefon,
                                         Ref::cLinnVald, Ref::cRiik, Ref::cAadress,
                                         Ref::cTookoht, Ref::cAmet, Ref::cLisa, Ref::cKustuta,
                                         Ref::cPohjus, Ref::cSelgitus,
                                         Ref::cPoordumisePohjus, Ref::cKinnita);
    bool Predict(Ref::Model &m) const override { return m.ClickControl(control); }
    void Send(Window &w) const override
    {
        QWidget *widget = w.Control(control);
        const QPoint at = Ref::CONTROLS[size_t(control)].editable
            ? QPoint(8, widget->height() / 2)
            : widget->rect().center();
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    }
    QString Describe() const override
    {
        return u"click %1"_qs.arg(QString::fromLatin1(Ref::CONTROLS[size_t(control)].name));
    }
};

bool focusIsMemo()
{
    return qobject_cast<QPlainTextEdit *>(QApplication::focusWidget()) != nullptr;
}

void toEnd()
{
    keyToFocus(Qt::Key_End, focusIsMemo() ? Qt::ControlModifier : Qt::NoModifier);
}

// Places the caret, or selects the whole text, where an entry goes.
void placeCaret(Ref::Where where)
{
    switch (where) {
    case Ref::Where::End:
        toEnd();
        break;
    case Ref::Where::Home:
        keyToFocus(Qt::Key_Home, focusIsMemo() ? Qt::ControlModifier : Qt::NoModifier);
        break;
    case Ref::Where::All:
        keyToFocus(Qt::Key_A, Qt::ControlModifier);
        break;
    }
}

const char *whereName(Ref::Where where)
{
    switch (where) {
    case Ref::Where::End:
        return "End";
    case Ref::Where::Home:
        return "Home";
    case Ref::Where::All:
        return "Ctrl+A";
    }
    return "?";
}

void enter(Entry entry, const QString &text)
{
    switch (entry) {
    case Entry::Keys:
        typeText(text);
        break;
    case Entry::InputMethod:
        commitText(text);
        break;
    case Entry::Paste:
        QApplication::clipboard()->setText(text);
        keyToFocus(Qt::Key_V, Qt::ControlModifier);
        break;
    case Entry::Drop: {
        QWidget *target = QApplication::focusWidget();
        if (!target)
            return;
        // On the caret, which Home has put at the text's start: left or right, as the text's
        // direction has it. A line edit scrolls there when it paints.
        target->repaint();
        QPoint at = target->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        if (auto *memo = qobject_cast<QPlainTextEdit *>(target)) {
            target = memo->viewport();
            at = memo->cursorRect().center();
        }
        QMimeData data;
        data.setText(text);
        QDragEnterEvent enterEvent(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enterEvent);
        QDropEvent dropEvent(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &dropEvent);
        break;
    }
    }
}

// After an entry the caret, or the selection an entry that was all refused keeps, stands where
// the reference has it.
void checkEntry(Window &window, const QString &action)
{
    const Ref::Model::Outcome &expected = window.ref.entry;
    if (!expected.known)
        return;
    ++entriesChecked;
    entriesWatched += refusals->watching ? 1 : 0;
    if (refusals->watching && (refusals->count > 0) != expected.refused) {
        RC_FAIL(u"after action %1 (%2): %3"_qs.arg(window.actions).arg(action)
                    .arg(expected.refused ? u"nothing was refused, expected a refusal"_qs
                                          : u"%1 refusals, expected none"_qs
                                                .arg(refusals->count))
                    .toStdString());
    }
    if (!expected.caret)
        return;
    QWidget *focused = QApplication::focusWidget();
    int from = -1;
    int to = -1;
    if (auto *edit = qobject_cast<QLineEdit *>(focused)) {
        from = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        to = edit->hasSelectedText() ? edit->selectionEnd() : edit->cursorPosition();
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(focused)) {
        from = memo->textCursor().selectionStart();
        to = memo->textCursor().selectionEnd();
    }
    if (from != expected.from || to != expected.to) {
        RC_FAIL(u"after action %1 (%2): the selection is [%3, %4), expected [%5, %6)"_qs
                    .arg(window.actions).arg(action).arg(from).arg(to).arg(expected.from)
                    .arg(expected.to)
                    .toStdString());
    }
}

const auto genWhere = [] {
    return *rc::gen::weightedElement<Ref::Where>(
        {{3, Ref::Where::End}, {1, Ref::Where::Home}, {2, Ref::Where::All}});
};

struct TypeInControl : Action
{
    TypeInControl() = default;
    TypeInControl(Text typed, Ref::Where at, Entry how)
        : text(std::move(typed)), where(at), entry(how)
    {
    }
    const char *Name() const override { return "TypeInControl"; }
    Text text;
    Ref::Where where = genWhere();
    Entry entry = *rc::gen::weightedElement<Entry>({{3, Entry::Keys}, {1, Entry::InputMethod}});
    mutable bool memo = false;
    bool Predict(Ref::Model &m) const override
    {
        memo = Ref::CONTROLS[size_t(m.focus)].memo;
        return m.TypeInControl(text.Get(entry, memo), where, entry == Entry::InputMethod);
    }
    void Send(Window &) const override
    {
        placeCaret(where);
        enter(entry, text.Get(entry, memo));
    }
    QString Describe() const override
    {
        return u"%1, %2 %3 in the focused control"_qs
            .arg(QLatin1String(whereName(where)),
                 entry == Entry::Keys ? u"type"_qs : u"commit by input method"_qs,
                 quoted(text.Get(entry, memo)));
    }
    void CheckMore(Window &window) const override { checkEntry(window, Describe()); }
};

// A paste, or a drop at the start of the text.
struct PasteInControl : Action
{
    PasteInControl() = default;
    PasteInControl(Text pasted, Ref::Where at, Entry how)
        : text(std::move(pasted)), entry(how), where(at)
    {
    }
    const char *Name() const override { return "PasteInControl"; }
    Text text;
    Entry entry = *rc::gen::weightedElement<Entry>({{3, Entry::Paste}, {1, Entry::Drop}});
    Ref::Where where = entry == Entry::Drop ? Ref::Where::Home : genWhere();
    bool Predict(Ref::Model &m) const override
    {
        const bool possible = m.PasteInControl(text.Get(entry, true), where,
                                               entry == Entry::Drop);
        if (entry == Entry::Drop)
            m.entry.caret = false; // where the caret goes after a drop is the toolkit's choice
        return possible;
    }
    void Send(Window &) const override
    {
        placeCaret(where);
        enter(entry, text.Get(entry, true));
    }
    QString Describe() const override
    {
        return u"%1, %2 %3 in the focused control"_qs
            .arg(QLatin1String(whereName(where)),
                 entry == Entry::Drop ? u"drop"_qs : u"paste"_qs,
                 quoted(text.Get(entry, true)));
    }
    void CheckMore(Window &window) const override { checkEntry(window, Describe()); }
};

struct BackspaceInControl : Action
{
    const char *Name() const override { return "BackspaceInControl"; }
    bool Predict(Ref::Model &m) const override { return m.BackspaceInControl(); }
    void Send(Window &) const override
    {
        toEnd();
        keyToFocus(Qt::Key_Backspace);
    }
    QString Describe() const override { return u"End, Backspace in the focused control"_qs; }
};

void clickCell(Window &w, int viewRow, int column, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex index = w.view->model()->index(viewRow, Ref::COLUMN_FIELD[size_t(column)]);
    w.view->scrollTo(index);
    const QRect cell = w.view->visualRect(index);
    QTest::mouseClick(w.view->viewport(), Qt::LeftButton, modifiers, cell.center());
}

struct ClickCell : Action
{
    ClickCell() = default;
    ClickCell(int pick, int at) : row(pick), column(at) {}
    const char *Name() const override { return "ClickCell"; }
    int row = *rc::gen::inRange(0, 64);
    int column = *rc::gen::elementOf(EDIT_COLUMNS);
    mutable int viewRow = 0;
    bool Predict(Ref::Model &m) const override
    {
        if (m.order.empty())
            return false;
        viewRow = row % int(m.order.size());
        return m.ClickCell(viewRow, column);
    }
    void Send(Window &w) const override { clickCell(w, viewRow, column, Qt::NoModifier); }
    QString Describe() const override
    {
        return u"click cell (view row %1, %2)"_qs.arg(row).arg(columnName(column));
    }
};

// A click on a cell of the focused row, as after Insert.
struct ClickFocusedRow : ClickCell
{
    explicit ClickFocusedRow(int at) : ClickCell(0, at) {}
    bool Predict(Ref::Model &m) const override
    {
        viewRow = m.CurrentViewRow();
        return viewRow >= 0 && m.ClickCell(viewRow, column);
    }
    QString Describe() const override
    {
        return u"click cell (the focused row, %1)"_qs.arg(columnName(column));
    }
};

// A click on a cell of a row in view other than the focused one.
struct ClickOtherRow : ClickCell
{
    ClickOtherRow() = default;
    bool Predict(Ref::Model &m) const override
    {
        std::vector<int> others;
        for (int position = 0; position < int(m.order.size()); ++position) {
            if (position != m.CurrentViewRow())
                others.push_back(position);
        }
        if (others.empty())
            return false;
        viewRow = others[size_t(row) % others.size()];
        return m.ClickCell(viewRow, column);
    }
    QString Describe() const override
    {
        return u"click cell (another row #%1, %2)"_qs.arg(row).arg(columnName(column));
    }
};

// Ctrl+click on a cell: it moves the current cell but opens no editor.
struct CtrlClickCell : ClickCell
{
    CtrlClickCell() = default;
    CtrlClickCell(int pick, int at) : ClickCell(pick, at) {}
    const char *Name() const override { return "CtrlClickCell"; }
    bool Predict(Ref::Model &m) const override
    {
        if (m.order.empty())
            return false;
        viewRow = row % int(m.order.size());
        return m.CtrlClickCell(viewRow, column);
    }
    void Send(Window &w) const override { clickCell(w, viewRow, column, Qt::ControlModifier); }
    QString Describe() const override
    {
        return u"Ctrl+click cell (view row %1, %2)"_qs.arg(row).arg(columnName(column));
    }
};

struct TypeInCell : Action
{
    TypeInCell() = default;
    TypeInCell(Text typed, Ref::Where at, Entry how) : text(std::move(typed)), where(at), entry(how)
    {
    }
    const char *Name() const override { return "TypeInCell"; }
    Text text;
    Ref::Where where = genWhere();
    Entry entry = *rc::gen::weightedElement<Entry>({{3, Entry::Keys}, {1, Entry::InputMethod}});
    bool Predict(Ref::Model &m) const override
    {
        return m.TypeInCell(text.Get(entry, false), where, entry == Entry::InputMethod);
    }
    void Send(Window &) const override
    {
        placeCaret(where);
        enter(entry, text.Get(entry, false));
    }
    QString Describe() const override
    {
        return u"%1, %2 %3 in the cell editor"_qs
            .arg(QLatin1String(whereName(where)),
                 entry == Entry::Keys ? u"type"_qs : u"commit by input method"_qs,
                 quoted(text.Get(entry, false)));
    }
    void CheckMore(Window &window) const override { checkEntry(window, Describe()); }
};

struct PasteInCell : Action
{
    PasteInCell() = default;
    PasteInCell(Text pasted, Ref::Where at, Entry how)
        : text(std::move(pasted)), entry(how), where(at)
    {
    }
    const char *Name() const override { return "PasteInCell"; }
    Text text;
    Entry entry = *rc::gen::weightedElement<Entry>({{3, Entry::Paste}, {1, Entry::Drop}});
    Ref::Where where = entry == Entry::Drop ? Ref::Where::Home : genWhere();
    bool Predict(Ref::Model &m) const override
    {
        const bool possible = m.PasteInCell(text.Get(entry, false), where,
                                            entry == Entry::Drop);
        if (entry == Entry::Drop)
            m.entry.caret = false;
        return possible;
    }
    void Send(Window &) const override
    {
        placeCaret(where);
        enter(entry, text.Get(entry, false));
    }
    QString Describe() const override
    {
        return u"%1, %2 %3 in the cell editor"_qs
            .arg(QLatin1String(whereName(where)),
                 entry == Entry::Drop ? u"drop"_qs : u"paste"_qs,
                 quoted(text.Get(entry, false)));
    }
    void CheckMore(Window &window) const override { checkEntry(window, Describe()); }
};

struct EnterInCell : Action
{
    const char *Name() const override { return "EnterInCell"; }
    bool Predict(Ref::Model &m) const override { return m.EnterInCell(); }
    void Send(Window &) const override { keyToFocus(Qt::Key_Return); }
    QString Describe() const override { return u"Enter in the cell editor"_qs; }
};

// BackSpace at the end of the cell editor's text, once for each unit it holds.
struct EraseInCell : Action
{
    mutable qsizetype keys = 0;
    const char *Name() const override { return "EraseInCell"; }
    bool Predict(Ref::Model &m) const override
    {
        keys = m.editorText.size();
        return m.EraseInCell();
    }
    void Send(Window &) const override
    {
        toEnd();
        for (qsizetype i = 0; i < keys; ++i)
            keyToFocus(Qt::Key_Backspace);
    }
    QString Describe() const override
    {
        return u"End, BackSpace until the cell editor is empty"_qs;
    }
};

// Ctrl+Z, Ctrl+Shift+Z or Ctrl+Y in the focused control or the open cell editor.
enum class UndoKind { Undo, RedoShiftZ, RedoY };

struct UndoKey : Action
{
    UndoKey() = default;
    explicit UndoKey(UndoKind which) : kind(which) {}
    UndoKind kind = *rc::gen::weightedElement<UndoKind>(
        {{3, UndoKind::Undo}, {1, UndoKind::RedoShiftZ}, {1, UndoKind::RedoY}});
    const char *Name() const override { return "UndoKey"; }
    bool Predict(Ref::Model &m) const override { return m.UndoKey(kind != UndoKind::Undo); }
    void Press() const
    {
        switch (kind) {
        case UndoKind::Undo:
            keyToFocus(Qt::Key_Z, Qt::ControlModifier);
            break;
        case UndoKind::RedoShiftZ:
            keyToFocus(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        case UndoKind::RedoY:
            keyToFocus(Qt::Key_Y, Qt::ControlModifier);
            break;
        }
    }
    QString Describe() const override
    {
        static const char *keys[] = {"Ctrl+Z", "Ctrl+Shift+Z", "Ctrl+Y"};
        return u"%1 in the focused control"_qs.arg(QLatin1String(keys[int(kind)]));
    }
    mutable QString before;
    void Send(Window &w) const override
    {
        before = FocusedText(w);
        Press();
    }
    static QString FocusedText(const Window &w)
    {
        if (QLineEdit *editor = w.OpenEditor())
            return editor->text();
        if (auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            return edit->text();
        if (auto *memo = qobject_cast<QPlainTextEdit *>(QApplication::focusWidget()))
            return memoText(memo);
        return {};
    }
    void CheckMore(Window &window) const override
    {
        ++undoKeys;
        undoKeysThatChanged += FocusedText(window) != before ? 1 : 0;
        // What an undo gives back was accepted once: nothing of it is refused.
        if (refusals->watching && refusals->count > 0) {
            RC_FAIL(u"after action %1 (%2): %3 refusals"_qs.arg(window.actions)
                        .arg(Describe()).arg(refusals->count)
                        .toStdString());
        }
    }
};

struct Escape : Action
{
    const char *Name() const override { return "Escape"; }
    bool Predict(Ref::Model &m) const override { return m.Escape(); }
    void Send(Window &) const override { keyToFocus(Qt::Key_Escape); }
    QString Describe() const override { return u"Escape"_qs; }
};

struct InsertRow : Action
{
    const char *Name() const override { return "InsertRow"; }
    bool Predict(Ref::Model &m) const override { return m.InsertRow(); }
    void Send(Window &) const override { keyToFocus(Qt::Key_Insert); }
    QString Describe() const override { return u"Insert in the grid"_qs; }
};

struct DeleteRow : Action
{
    DeleteRow() = default;
    DeleteRow(bool withCtrl, bool answerOk) : ctrl(withCtrl), ok(answerOk) {}
    const char *Name() const override { return "DeleteRow"; }
    bool ctrl = *rc::gen::weightedElement<bool>({{3, false}, {1, true}});
    bool ok = *rc::gen::weightedElement<bool>({{3, true}, {1, false}});
    bool Predict(Ref::Model &m) const override { return m.DeleteRow(ok); }
    void Send(Window &) const override
    {
        answerer->deleteOk = ok;
        keyToFocus(Qt::Key_Delete, ctrl ? Qt::ControlModifier : Qt::NoModifier);
    }
    QString Describe() const override
    {
        return u"%1 in the grid, answer %2"_qs.arg(ctrl ? u"Ctrl+Delete"_qs : u"Delete"_qs,
                                                  ok ? u"OK"_qs : u"Cancel"_qs);
    }
};

struct UpDown : Action
{
    UpDown() = default;
    UpDown(bool downward, bool inEditor) : down(downward), fromEditor(inEditor) {}
    const char *Name() const override { return "UpDown"; }
    bool down = *rc::gen::arbitrary<bool>();
    bool fromEditor = false;
    bool Predict(Ref::Model &m) const override { return m.UpDown(down, fromEditor); }
    void Send(Window &) const override { keyToFocus(down ? Qt::Key_Down : Qt::Key_Up); }
    QString Describe() const override
    {
        return u"%1 in the %2"_qs.arg(down ? u"Down"_qs : u"Up"_qs,
                                      fromEditor ? u"cell editor"_qs : u"grid"_qs);
    }
};

const std::map<Ref::CtrlKey, std::pair<Qt::Key, const char *>> CTRL_KEYS = {
    {Ref::CtrlKey::Left, {Qt::Key_Left, "Left"}},   {Ref::CtrlKey::Right, {Qt::Key_Right, "Right"}},
    {Ref::CtrlKey::Up, {Qt::Key_Up, "Up"}},         {Ref::CtrlKey::Down, {Qt::Key_Down, "Down"}},
    {Ref::CtrlKey::Home, {Qt::Key_Home, "Home"}},   {Ref::CtrlKey::End, {Qt::Key_End, "End"}},
};

// Ctrl with an arrow, Home or End in the grid, no cell editor open.
struct CtrlKeyPress : Action
{
    CtrlKeyPress() = default;
    explicit CtrlKeyPress(Ref::CtrlKey which) : key(which) {}
    Ref::CtrlKey key = *rc::gen::element(Ref::CtrlKey::Left, Ref::CtrlKey::Right,
                                         Ref::CtrlKey::Up, Ref::CtrlKey::Down,
                                         Ref::CtrlKey::Home, Ref::CtrlKey::End);
    const char *Name() const override { return "CtrlKey"; }
    bool Predict(Ref::Model &m) const override { return m.CtrlMove(key); }
    void Send(Window &) const override
    {
        keyToFocus(CTRL_KEYS.at(key).first, Qt::ControlModifier);
    }
    QString Describe() const override
    {
        return u"Ctrl+%1 in the grid"_qs.arg(QLatin1String(CTRL_KEYS.at(key).second));
    }
};

// Scrolls a grid column's header section into view; the header has a section per table field.
QPoint showSection(Window &w, int gridColumn)
{
    const int column = Ref::COLUMN_FIELD[size_t(gridColumn)];
    QHeaderView *header = w.view->horizontalHeader();
    if (header->sectionViewportPosition(column) < 0
        || header->sectionViewportPosition(column) + 40 > header->viewport()->width()) {
        w.view->horizontalScrollBar()->setValue(header->sectionPosition(column));
    }
    return QPoint(header->sectionViewportPosition(column) + 6, header->height() / 2);
}

struct SortClick : Action
{
    SortClick() = default;
    SortClick(int at, bool withCtrl) : column(at), ctrl(withCtrl) {}
    const char *Name() const override { return "SortClick"; }
    int column = *rc::gen::elementOf(SORT_COLUMNS);
    bool ctrl = *rc::gen::weightedElement<bool>({{4, false}, {1, true}});
    bool Predict(Ref::Model &m) const override { return m.SortClick(column, ctrl); }
    void Send(Window &w) const override
    {
        const QPoint at = showSection(w, column);
        QTest::mouseClick(w.view->horizontalHeader()->viewport(), Qt::LeftButton,
                          ctrl ? Qt::ControlModifier : Qt::NoModifier, at);
    }
    QString Describe() const override
    {
        return u"%1click header %2"_qs.arg(ctrl ? u"Ctrl+"_qs : QString(), columnName(column));
    }
};

struct ChooseFilter : Action
{
    ChooseFilter() = default;
    ChooseFilter(int at, int kind, int value) : column(at), entry(kind), pick(value) {}
    const char *Name() const override { return "ChooseFilter"; }
    int column = *rc::gen::elementOf(FILTER_COLUMNS);
    int entry = *rc::gen::weightedElement<int>({{2, 0}, {1, 1}, {1, 2}, {3, 3}});
    int pick = *rc::gen::inRange(0, 16);
    mutable QString entryText;
    mutable QStringList offered;
    mutable bool boxFirst = false; // the editor's text is refused as the button is clicked
    bool PredictAny(Ref::Model &m) const
    {
        const qsizetype boxes = m.dialogs.size();
        const bool possible = m.ChooseFilter(column, entry, pick, &entryText, &offered);
        boxFirst = m.dialogs.size() > boxes;
        return possible;
    }
    bool Predict(Ref::Model &m) const override { return PredictAny(m) && !boxFirst; }
    void Send(Window &w) const override
    {
        showSection(w, column);
        auto *header = qobject_cast<TcxGridHeader *>(w.view->horizontalHeader());
        RC_ASSERT(header != nullptr);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          header->FilterButtonRect(Ref::COLUMN_FIELD[size_t(column)]).center());
        QCoreApplication::processEvents();
        QWidget *popup = QApplication::activePopupWidget();
        auto *list = popup ? popup->findChild<QListView *>() : nullptr;
        w.filterListOpened = list != nullptr;
        if (!list && boxFirst) {
            if (trace())
                qInfo("the error box came before the filter list, which did not open");
            return;
        }
        if (!list) {
            const QString message =
                u"the filter button of %1 opened no list"_qs.arg(columnName(column));
            qInfo("%s", qPrintable(message));
            RC_FAIL(message.toStdString());
        }
        QStringList entries;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            entries << list->model()->index(row, 0).data().toString();
        const auto fail = [&](const QString &problem) {
            QTest::keyClick(popup, Qt::Key_Escape); // as the user leaves a list
            QCoreApplication::processEvents();
            const QString message = u"the filter list of %1 %2: %3"_qs
                                        .arg(columnName(column), problem, entries.join(u", "_qs));
            qInfo("%s", qPrintable(message));
            RC_FAIL(message.toStdString());
        };
        // After the fixed entries, the values in Estonian order (numbers as numbers).
        static const QStringList FIXED = {u"(All)"_qs, u"(Blanks)"_qs, u"(NonBlanks)"_qs};
        for (const QString &fixed : FIXED) {
            if (!entries.contains(fixed))
                fail(u"lacks "_qs + fixed);
        }
        QStringList values = entries;
        values.removeIf([](const QString &entry) { return FIXED.contains(entry); });
        const Ref::Kind kind =
            Ref::CONTACT[size_t(Ref::COLUMN_FIELD[size_t(column)])].kind;
        for (qsizetype i = 1; i < values.size(); ++i) {
            if (Ref::CompareCells(kind, values.at(i - 1), values.at(i)) > 0) {
                fail(u"has %1 before %2"_qs.arg(quoted(values.at(i - 1)),
                                                quoted(values.at(i))));
            }
        }
        for (const QString &value : std::as_const(offered)) {
            if (!values.contains(value))
                fail(u"lacks "_qs + quoted(value));
        }
        const qsizetype at = entries.indexOf(entryText);
        if (at < 0)
            fail(u"lacks "_qs + quoted(entryText));
        const QModelIndex index = list->model()->index(int(at), 0);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        QCoreApplication::processEvents();
        if (QWidget *open = QApplication::activePopupWidget()) {
            qInfo("the filter list stayed open after choosing %s", qPrintable(quoted(entryText)));
            QTest::keyClick(open, Qt::Key_Escape);
            QCoreApplication::processEvents();
            RC_FAIL("the filter list stayed open after a choice");
        }
    }
    QString Describe() const override
    {
        static const char *kinds[] = {"(All)", "(Blanks)", "(NonBlanks)", "a value"};
        return u"filter %1 by %2 %3"_qs.arg(columnName(column), QString::fromLatin1(kinds[entry]),
                                           entry == 3 ? u"#"_qs + QString::number(pick)
                                                      : QString());
    }
};

// Actions made where the grid is busiest: Tab or Shift+Tab out of an open cell editor, a sort
// with an editor open, a filter changed while a row is being edited, a filter set back to
// "(All)".
struct TabFromEditor : Tab
{
    const char *Name() const override { return "TabFromEditor"; }
    bool Predict(Ref::Model &m) const override
    {
        return m.focus == Ref::cGrid && m.editorOpen && Tab::Predict(m);
    }
    QString Describe() const override { return Tab::Describe() + u" from the cell editor"_qs; }
};

struct SortWhileEditing : SortClick
{
    const char *Name() const override { return "SortWhileEditing"; }
    bool Predict(Ref::Model &m) const override
    {
        return m.focus == Ref::cGrid && m.editorOpen && SortClick::Predict(m);
    }
    QString Describe() const override
    {
        return SortClick::Describe() + u" with the cell editor open"_qs;
    }
};

struct FilterWhileEditing : ChooseFilter
{
    using ChooseFilter::ChooseFilter;
    const char *Name() const override { return "FilterWhileEditing"; }
    bool Predict(Ref::Model &m) const override
    {
        return (m.editorOpen || m.Pending()) && ChooseFilter::Predict(m);
    }
    QString Describe() const override
    {
        return ChooseFilter::Describe() + u" while a row is being edited"_qs;
    }
};

// The same with a text in the cell editor that its field refuses.
struct FilterOverRefusedText : ChooseFilter
{
    using ChooseFilter::ChooseFilter;
    const char *Name() const override { return "FilterOverRefusedText"; }
    bool Predict(Ref::Model &m) const override
    {
        return m.editorOpen && PredictAny(m) && boxFirst;
    }
    QString Describe() const override
    {
        return ChooseFilter::Describe() + u" over a refused text in the cell editor"_qs;
    }
};

struct FilterToAll : ChooseFilter
{
    FilterToAll() = default;
    explicit FilterToAll(const Ref::Model &m)
    {
        entry = 0;
        std::vector<int> filtered;
        for (const auto &[filteredColumn, filter] : m.filters)
            filtered.push_back(filteredColumn);
        if (!filtered.empty())
            column = *rc::gen::elementOf(filtered);
    }
    const char *Name() const override { return "FilterToAll"; }
    bool Predict(Ref::Model &m) const override
    {
        return entry == 0 && m.filters.count(column) > 0 && ChooseFilter::Predict(m);
    }
};

using Steps = QList<std::shared_ptr<const Action>>;

// An action made of steps, each sent and compared with the reference on its own.
struct Sequence : Action
{
    Steps steps;
    bool Predict(Ref::Model &m) const override
    {
        for (const auto &step : steps) {
            m.dialogs.clear();
            m.entry = {};
            if (!step->Predict(m))
                return false;
        }
        return true;
    }
    void Send(Window &) const override {}
    void run(const Ref::Model &model, Window &window) const override
    {
        ++sentByKind[QLatin1String(Name())];
        for (const auto &step : steps)
            step->run(model, window);
    }
    QString Describe() const override
    {
        QStringList parts;
        for (const auto &step : steps)
            parts << step->Describe();
        return parts.join(u"; "_qs);
    }
};

// Now and then Delete, answered OK or Cancel, after a move.
void perhapsDelete(Steps &steps)
{
    if (*rc::gen::arbitrary<bool>())
        steps << std::make_shared<DeleteRow>();
}

struct CtrlMove : Sequence
{
    CtrlMove()
    {
        steps << std::make_shared<CtrlKeyPress>();
        perhapsDelete(steps);
    }
    const char *Name() const override { return "CtrlMove"; }
};

struct CtrlClick : Sequence
{
    CtrlClick()
    {
        steps << std::make_shared<CtrlClickCell>();
        perhapsDelete(steps);
    }
    const char *Name() const override { return "CtrlClick"; }
};

// Insert, click a cell of the new row, type, erase it all with BackSpace, and leave the row by
// Tab or Shift+Tab, Down, a click on another row or on a control, or a header click.
struct InsertTypeErase : Sequence
{
    InsertTypeErase()
    {
        static constexpr std::array<int, 5> TEXT_COLUMNS = {0, 1, 3, 4, Ref::INTEGER_COLUMN};
        steps << std::make_shared<InsertRow>()
              << std::make_shared<ClickFocusedRow>(*rc::gen::elementOf(TEXT_COLUMNS))
              << std::make_shared<TypeInCell>(Text(), Ref::Where::End, Entry::Keys)
              << std::make_shared<EraseInCell>();
        switch (*rc::gen::inRange(0, 5)) {
        case 0:
            steps << std::make_shared<Tab>();
            break;
        case 1:
            steps << std::make_shared<UpDown>(true, true);
            break;
        case 2:
            steps << std::make_shared<ClickOtherRow>();
            break;
        case 3:
            steps << std::make_shared<ClickControl>();
            break;
        default:
            steps << std::make_shared<SortClick>();
            break;
        }
    }
    const char *Name() const override { return "InsertTypeErase"; }
};

// An entry in the focused control or the open cell editor, then one to three undo or redo
// keys, where the history is told.
struct EntryThenUndo : Sequence
{
    EntryThenUndo()
    {
        switch (*rc::gen::inRange(0, 6)) {
        case 0:
            steps << std::make_shared<TypeInControl>();
            break;
        case 1:
            steps << std::make_shared<PasteInControl>();
            break;
        case 2:
            steps << std::make_shared<BackspaceInControl>();
            break;
        case 3:
            steps << std::make_shared<TypeInCell>();
            break;
        case 4:
            steps << std::make_shared<PasteInCell>();
            break;
        default:
            steps << std::make_shared<EraseInCell>();
            break;
        }
        const int keys = *rc::gen::inRange(1, 4);
        for (int i = 0; i < keys; ++i)
            steps << std::make_shared<UndoKey>();
    }
    const char *Name() const override { return "EntryThenUndo"; }
};

unsigned seedFromEnvironment()
{
    return qEnvironmentVariableIsSet("HOLVASTER_MONKEY_SEED")
        ? unsigned(qEnvironmentVariableIntValue("HOLVASTER_MONKEY_SEED"))
        : DEFAULT_SEED;
}

QString randomText(std::mt19937 &random)
{
    static const QString pieces[] = {
        u"a"_qs, u"Õunapuu"_qs, u"12"_qs, u"-"_qs, u"+"_qs, u"1-2"_qs, u" "_qs, u"Жанна"_qs,
        u"😀"_qs, u"中文"_qs, u"€"_qs, QString(QChar(0)), u"\n"_qs, u"\t"_qs,
        QString(QChar(0xD800)), u"ñ"_qs, u"True"_qs, u"'"_qs, u"%1"_qs,
    };
    QString text;
    const int count = int(random() % 8) + 1;
    for (int i = 0; i < count; ++i)
        text += pieces[random() % std::size(pieces)];
    if (random() % 50 == 0)
        text = text.repeated(int(random() % 300) + 1); // well past every Size
    return text;
}

// Any characters at all, one key event per character (a surrogate pair in one event).
void typeAnything(QWidget *target, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString piece = text.mid(i, length);
        i += length - 1;
        const int key = piece.size() == 1 && piece.at(0).isLetterOrNumber()
            ? QChar(piece.at(0)).toUpper().unicode()
            : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, piece);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, piece);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }
}

QString problemWith(const TField *field, const TFieldValue &value)
{
    if (std::holds_alternative<std::monostate>(value))
        return {};
    switch (field->DataType()) {
    case TFieldType::ftString: {
        const auto *bytes = std::get_if<QByteArray>(&value);
        if (!bytes)
            return u"not narrow text"_qs;
        if (bytes->size() > field->Size() || bytes->isEmpty() || bytes->contains('\0'))
            return u"narrow text of %1 bytes"_qs.arg(bytes->size());
        return {};
    }
    case TFieldType::ftWideString: {
        const auto *text = std::get_if<QString>(&value);
        if (!text)
            return u"not wide text"_qs;
        if (text->size() > field->Size() || text->isEmpty() || text->back().isHighSurrogate())
            return u"wide text of %1 units"_qs.arg(text->size());
        return {};
    }
    case TFieldType::ftInteger:
        return std::holds_alternative<std::int32_t>(value) ? QString() : u"not an integer"_qs;
    case TFieldType::ftBoolean:
        return std::holds_alternative<bool>(value) ? QString() : u"not a Boolean"_qs;
    }
    return u"unknown kind"_qs;
}

const QList<Qt::Key> KEYS = {
    Qt::Key_Tab,      Qt::Key_Backtab, Qt::Key_Insert, Qt::Key_Delete,   Qt::Key_Escape,
    Qt::Key_Return,   Qt::Key_Enter,   Qt::Key_Space,  Qt::Key_Backspace, Qt::Key_Left,
    Qt::Key_Right,    Qt::Key_Up,      Qt::Key_Down,   Qt::Key_Home,     Qt::Key_End,
    Qt::Key_PageUp,   Qt::Key_PageDown, Qt::Key_F2,    Qt::Key_A,        Qt::Key_V,
    Qt::Key_X,        Qt::Key_C,       Qt::Key_Z,      Qt::Key_1,        Qt::Key_Minus,
    Qt::Key_Plus,
};

const QList<Qt::KeyboardModifiers> MODIFIERS = {
    Qt::NoModifier, Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
    Qt::ControlModifier | Qt::ShiftModifier, Qt::AltModifier,
};

// Runs a fixed action list on a new window as the storm runs its lists: the message of the
// first mismatch, or of an action that cannot be made at its point, or nothing.
QString runFixed(const Steps &steps)
{
    try {
        Window window;
        for (qsizetype i = 0; i < steps.size(); ++i) {
            Ref::Model probe = window.ref;
            if (!steps.at(i)->Predict(probe)) {
                return u"action %1 (%2) cannot be made at its point"_qs.arg(i + 1)
                    .arg(steps.at(i)->Describe());
            }
            steps.at(i)->run(window.ref, window);
        }
    } catch (const rc::detail::CaseResult &result) {
        return QString::fromStdString(result.description);
    }
    return {};
}

template <typename T, typename... Args>
std::shared_ptr<const Action> step(Args &&...args)
{
    return std::make_shared<const T>(std::forward<Args>(args)...);
}

} // namespace

Q_DECLARE_METATYPE(Steps)

class tst_Monkey : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void referenceStorm();
    void fixedCases_data();
    void fixedCases();
    void rawStorm();
};

void tst_Monkey::initTestCase()
{
    answerer = new DialogAnswerer;
    qApp->installEventFilter(answerer);
    refusals = new RefusalWatch;
}

void tst_Monkey::referenceStorm()
{
    qInfo("RapidCheck parameters: %s (replay a failure with the RC_PARAMS RapidCheck prints)",
          qgetenv("RC_PARAMS").constData());
    const bool passed = rc::check("the window follows the reference of what the user did", [] {
        Window window;
        rc::state::check(
            window.ref, window,
            rc::state::gen::execOneOfWithArgs<
                Tab, Tab, ClickControl, ClickControl, TypeInControl, TypeInControl,
                PasteInControl, BackspaceInControl, ClickCell, ClickCell, ClickCell, ClickCell,
                TypeInCell, TypeInCell, TypeInCell, PasteInCell, EnterInCell, Escape, Escape,
                InsertRow, InsertRow, DeleteRow, DeleteRow, UpDown, SortClick, ChooseFilter,
                TabFromEditor, SortWhileEditing, FilterWhileEditing, FilterOverRefusedText,
                FilterToAll, CtrlMove, CtrlMove, CtrlClick, CtrlClick, InsertTypeErase,
                InsertTypeErase, UndoKey, UndoKey, EntryThenUndo, EntryThenUndo>());
    });
    qInfo("%lld actions sent, %lld left out; %lld entries, the refusals of %lld observed",
          actionsSent, actionsLeftOut, entriesChecked, entriesWatched);
    QStringList kinds;
    for (const auto &[name, count] : sentByKind)
        kinds << u"%1 %2"_qs.arg(name).arg(count);
    qInfo("sent: %s", qPrintable(kinds.join(u", "_qs)));
    qInfo("%lld actions left a choice open, at most %zu outcomes", actionsWithChoices,
          mostOutcomes);
    qInfo("%lld undo and redo keys, %lld of them changed the text", undoKeys,
          undoKeysThatChanged);
    QVERIFY2(passed, "the window differs from the reference; the shrunk action list is above");
}

void tst_Monkey::fixedCases_data()
{
    QTest::addColumn<Steps>("steps");
    constexpr int PERENIMI = 1;
    constexpr int TELEFON = 3;
    constexpr int SEOS = Ref::INTEGER_COLUMN;
    constexpr int ARVE = Ref::CHECK_COLUMN;
    constexpr int NON_BLANKS = 2;
    constexpr int VALUE = 3;
    const auto typed = [](std::vector<int> pieces, int times = 1) {
        return step<TypeInCell>(Text(std::move(pieces), times), Ref::Where::End, Entry::Keys);
    };
    const std::shared_ptr<const Action> erase = step<EraseInCell>();
    const std::shared_ptr<const Action> enter = step<EnterInCell>();
    const std::shared_ptr<const Action> insert = step<InsertRow>();
    const std::shared_ptr<const Action> deleteOk = step<DeleteRow>(false, true);
    // The window starts with the focus on the e-mail edit: a click and Escape bring it to the
    // grid with no cell editor open.
    const Steps focusGrid{step<ClickCell>(0, PERENIMI), step<Escape>()};

    // The row being edited stays in view while a filter hides it; the refused text keeps its
    // place in the editor. After Escape, Insert posts the row, which follows the filters.
    QTest::newRow("a filter over a refused text, Escape, then Insert")
        << Steps{step<ClickCell>(0, ARVE), step<FilterWhileEditing>(SEOS, NON_BLANKS, 0),
                 step<ClickCell>(0, SEOS),
                 step<TypeInCell>(Text({0, 26}, 110), Ref::Where::Home, Entry::Keys),
                 step<FilterOverRefusedText>(SEOS, VALUE, 0), step<Escape>(), insert};

    // A new row above the seeded one, still pending, its editor closed; a Ctrl move, then
    // Delete asks for the current row, and OK removes it.
    const Steps twoRows =
        focusGrid + Steps{insert, step<ClickFocusedRow>(PERENIMI), typed({25}), enter};
    for (const auto &[key, name] : CTRL_KEYS) {
        QTest::addRow("Ctrl+%s, then Delete", name.second)
            << (twoRows + Steps{step<CtrlKeyPress>(key), deleteOk});
    }
    QTest::newRow("Ctrl+click, then Delete")
        << (twoRows + Steps{step<CtrlClickCell>(1, TELEFON), deleteOk});
    QTest::newRow("Ctrl+click on the check box, then Delete")
        << (twoRows + Steps{step<CtrlClickCell>(1, ARVE), deleteOk});
    QTest::newRow("click, Escape, Ctrl+Right, then Delete")
        << Steps{step<ClickCell>(0, PERENIMI), step<Escape>(),
                 step<CtrlKeyPress>(Ref::CtrlKey::Right), deleteOk};

    // A new row in which a text was typed and erased is dropped when left; one that keeps
    // its text is posted.
    const Steps typedAndErased =
        focusGrid + Steps{insert, step<ClickFocusedRow>(PERENIMI), typed({0}), erase};
    QTest::newRow("typed and erased, left by Tab") << (typedAndErased + Steps{step<Tab>(false)});
    QTest::newRow("typed and erased, left by Down")
        << (typedAndErased + Steps{step<UpDown>(true, true)});
    QTest::newRow("typed and erased, left by a click on another row")
        << (typedAndErased + Steps{step<ClickCell>(1, TELEFON)});
    QTest::newRow("typed and erased, left by a click on a control")
        << (typedAndErased + Steps{step<ClickControl>(int(Ref::cEPost))});
    QTest::newRow("typed and erased, left by a header click")
        << (typedAndErased + Steps{step<SortClick>(PERENIMI, false)});
    QTest::newRow("digits typed and erased, left by Tab")
        << (focusGrid
            + Steps{insert, step<ClickFocusedRow>(SEOS), typed({2, 3}), erase, step<Tab>(false)});
    QTest::newRow("typed and kept, left by Tab")
        << (focusGrid
            + Steps{insert, step<ClickFocusedRow>(PERENIMI), typed({0}), step<Tab>(false)});

    // Rows that tie on the sort key stand in table order: "õ" was placed above "TIIRAKAS".
    const Steps placedAbove =
        focusGrid + Steps{insert, step<ClickFocusedRow>(PERENIMI), typed({7}), step<Tab>(false)};
    QTest::newRow("ties after two header clicks")
        << (placedAbove + Steps{step<SortClick>(PERENIMI, false), step<SortClick>(SEOS, false)});
    QTest::newRow("ties after an edit and its post")
        << (placedAbove
            + Steps{step<SortClick>(SEOS, false), step<ClickCell>(0, SEOS), typed({3}), enter,
                    step<ClickFocusedRow>(SEOS), erase, enter, step<Tab>(false)});

    // A refusal keeps the undo history: Ctrl+Z after a refused key or paste undoes the typing
    // before it, and a partly refused paste is one step holding what was kept. Töökoht is
    // entered by Tab from Aadress, which selects its text: the typing after End is then one
    // step of its own, so the reference tells exactly where each undo ends.
    const Steps intoTookoht{step<ClickControl>(int(Ref::cAadress)), step<Tab>(false)};
    const auto typeAt = [](const QString &text, Ref::Where where) {
        return step<TypeInControl>(Text(text), where, Entry::Keys);
    };
    const auto pasteAt = [](const QString &text, Ref::Where where) {
        return step<PasteInControl>(Text(text), where, Entry::Paste);
    };
    const auto press = [](UndoKind kind) { return step<UndoKey>(kind); };
    const auto undoKey = press(UndoKind::Undo);
    const Steps typedAbc = intoTookoht + Steps{typeAt(u" abc"_qs, Ref::Where::End)};
    QTest::newRow("type, refused paste, Ctrl+Z in a bound edit")
        << (typedAbc + Steps{pasteAt(u"Я"_qs, Ref::Where::End), undoKey});
    QTest::newRow("type, refused key, Ctrl+Z in a bound edit")
        << (typedAbc + Steps{typeAt(u"Я"_qs, Ref::Where::End), undoKey});
    QTest::newRow("type, Ctrl+Z, refused paste, Ctrl+Shift+Z in a bound edit")
        << (typedAbc
            + Steps{undoKey, pasteAt(u"Я"_qs, Ref::Where::End), press(UndoKind::RedoShiftZ)});
    QTest::newRow("type, Ctrl+Z, refused key, Ctrl+Y in a bound edit")
        << (typedAbc + Steps{undoKey, typeAt(u"Я"_qs, Ref::Where::End), press(UndoKind::RedoY)});
    QTest::newRow("refused key over a selection, Ctrl+Z in a bound edit")
        << (typedAbc + Steps{typeAt(u"Я"_qs, Ref::Where::All), undoKey});

    // In a memo typing may merge with what came before it, so only the paste's own step is
    // told there.
    struct Place
    {
        const char *name;
        Steps into;
        bool cell;
    };
    const Place places[] = {
        {"a bound edit", intoTookoht, false},
        {"a memo", {step<ClickControl>(int(Ref::cPohjus))}, false},
        {"a cell editor", {step<ClickCell>(0, TELEFON)}, true},
    };
    for (const Place &place : places) {
        const auto paste = [&place](Ref::Where where) -> std::shared_ptr<const Action> {
            if (place.cell)
                return step<PasteInCell>(Text(u"X Я Y"_qs), where, Entry::Paste);
            return step<PasteInControl>(Text(u"X Я Y"_qs), where, Entry::Paste);
        };
        const std::shared_ptr<const Action> typeAb = place.cell
            ? step<TypeInCell>(Text(u"ab"_qs), Ref::Where::End, Entry::Keys)
            : typeAt(u"ab"_qs, Ref::Where::End);
        QTest::addRow("partly refused paste, Ctrl+Z, Ctrl+Shift+Z in %s", place.name)
            << (place.into + Steps{paste(Ref::Where::End), undoKey, press(UndoKind::RedoShiftZ)});
        QTest::addRow("partly refused paste over all, Ctrl+Z, Ctrl+Y in %s", place.name)
            << (place.into + Steps{paste(Ref::Where::All), undoKey, press(UndoKind::RedoY)});
        QTest::addRow("type, partly refused paste, Ctrl+Z in %s", place.name)
            << (place.into + Steps{typeAb, paste(Ref::Where::End), undoKey});
        if (place.name != std::string_view("a memo")) {
            QTest::addRow("type, partly refused paste, Ctrl+Z twice in %s", place.name)
                << (place.into + Steps{typeAb, paste(Ref::Where::End), undoKey, undoKey});
        }
    }

    // Line breaks pasted into a one-line control become one blank each; a run of them is one.
    const std::pair<const char *, QString> breaks[] = {
        {"LF", u"\n"_qs},        {"CR LF", u"\r\n"_qs},     {"CR", u"\r"_qs},
        {"U+2028", u"\u2028"_qs}, {"U+2029", u"\u2029"_qs}, {"a run", u"\r\n\n\u2029"_qs},
    };
    const Steps intoLinn{step<ClickControl>(int(Ref::cLinnVald))};
    for (const auto &[name, lineBreak] : breaks) {
        const QString text = u"Tallinn"_qs + lineBreak + u"Harju maakond"_qs;
        QTest::addRow("%s pasted into Linn", name)
            << (intoLinn + Steps{pasteAt(text, Ref::Where::All)});
        QTest::addRow("%s pasted into a Perenimi cell", name)
            << Steps{step<ClickCell>(0, PERENIMI),
                     step<PasteInCell>(Text(text), Ref::Where::All, Entry::Paste)};
        QTest::addRow("%s dropped into Linn", name)
            << (intoLinn + Steps{step<PasteInControl>(Text(text), Ref::Where::Home, Entry::Drop)});
    }
    QTest::newRow("line breaks pasted into a memo stay")
        << Steps{step<ClickControl>(int(Ref::cPohjus)),
                 pasteAt(u"Tallinn\r\nHarju\u2028maakond\u2029"_qs, Ref::Where::All)};

    // A refused integer keeps its place: after the error box the cell editor is open again
    // with the text and the focus; only Escape lets the focus move on.
    const Steps minusTyped{step<ClickCell>(0, SEOS),
                           step<TypeInCell>(Text(u"-"_qs), Ref::Where::All, Entry::Keys)};
    const std::pair<const char *, std::shared_ptr<const Action>> leaving[] = {
        {"Tab", step<Tab>(false)},
        {"Shift+Tab", step<Tab>(true)},
        {"Enter", enter},
        {"a click on a control", step<ClickControl>(int(Ref::cEPost))},
        {"a click on another cell", step<ClickCell>(0, PERENIMI)},
        {"a header click", step<SortClick>(PERENIMI, false)},
    };
    for (const auto &[name, leave] : leaving) {
        QTest::addRow("\"-\" in the SeosPatsiendigaID cell, then %s", name)
            << (minusTyped + Steps{leave});
        QTest::addRow("\"-\" in the SeosPatsiendigaID cell, then %s, Escape and Tab", name)
            << (minusTyped + Steps{leave, step<Escape>(), step<Tab>(false)});
    }
    // The row whose value was refused is still the row being edited: its earlier change stays
    // pending, so that Escape can still cancel it.
    const Steps changedThenMinus{step<ClickCell>(0, SEOS), typed({2, 3}), enter,
                                 step<ClickFocusedRow>(SEOS),
                                 step<TypeInCell>(Text(u"-"_qs), Ref::Where::All, Entry::Keys)};
    for (const auto &[name, leave] : leaving) {
        QTest::addRow("a changed row, \"-\" in the SeosPatsiendigaID cell, then %s", name)
            << (changedThenMinus + Steps{leave, step<Escape>(), step<Escape>()});
    }
    // In a new row too: the row stays, pending, and the focus in its editor.
    const Steps newRowMinus = focusGrid
        + Steps{insert, step<ClickFocusedRow>(SEOS),
                step<PasteInCell>(Text(u"aa-"_qs), Ref::Where::All, Entry::Paste)};
    for (const auto &[name, leave] : leaving) {
        QTest::addRow("a new row, \"-\" in the SeosPatsiendigaID cell, then %s", name)
            << (newRowMinus + Steps{leave});
    }
    // The editor whose text was refused is the same editor, its undo history kept.
    for (const auto &[name, leave] : leaving) {
        QTest::addRow("\"-\" in the SeosPatsiendigaID cell, %s, Ctrl+Z gives the cell's text back",
                      name)
            << (minusTyped + Steps{leave, undoKey});
    }
    QTest::newRow("\"-\" over a value, Tab, Ctrl+Z gives the value back")
        << (changedThenMinus + Steps{step<Tab>(false), undoKey, step<Tab>(false)});
}

// Action lists kept as they are: cases the storm found, and each rule the grid once broke.
void tst_Monkey::fixedCases()
{
    QFETCH(Steps, steps);
    const QString problem = runFixed(steps);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void tst_Monkey::rawStorm()
{
    const unsigned seed = seedFromEnvironment();
    const int actions = qEnvironmentVariableIsSet("HOLVASTER_MONKEY_ACTIONS")
        ? qEnvironmentVariableIntValue("HOLVASTER_MONKEY_ACTIONS")
        : 10'000;
    qInfo("raw storm seed %u, %d actions (replay with HOLVASTER_MONKEY_SEED=%u)", seed, actions,
          seed);
    std::mt19937 random(seed);
    answerer->random = &random;
    const auto restore = qScopeGuard([] { answerer->random = nullptr; });

    TfmIsikuAndmed window;
    window.AfterConstruction();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QString megabyte = QString(1 << 20, u'x');
    for (int i = 0; i < actions; ++i) {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        const unsigned roll = random() % 1000;
        if (trace()) {
            qInfo("raw %d: roll %u, focus %s", i, roll,
                  target->metaObject()->className());
        }
        if (roll < 600) {
            QTest::keyClick(target, KEYS[random() % KEYS.size()],
                            MODIFIERS[random() % MODIFIERS.size()]);
        } else if (roll < 800) {
            typeAnything(target, randomText(random));
        } else if (roll < 810) {
            QApplication::clipboard()->setText(randomText(random));
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        } else if (roll < 811) {
            QApplication::clipboard()->setText(megabyte);
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        } else {
            const QPoint at(int(random() % window.width()), int(random() % window.height()));
            QWidget *child = window.childAt(at);
            QWidget *under = child ? child : &window;
            const QPoint local = under->mapFrom(&window, at);
            if (random() % 5 == 0)
                QTest::mouseDClick(under, Qt::LeftButton, {}, local);
            else
                QTest::mouseClick(under, Qt::LeftButton, {}, local);
        }
        if (i % 200 == 0)
            QCoreApplication::processEvents();
        // A closed dialog does not hand the activation back on every platform; the storm is
        // meant for the window, so give it back.
        if (!window.isActiveWindow()) {
            window.show();
            window.activateWindow();
            QCoreApplication::processEvents();
        }
    }
    QCoreApplication::processEvents();
    answerer->shown.clear();

    for (TClientDataSet *table : {window.cdIsik, window.cdKontaktisikud}) {
        for (int row = 0; row < table->RecordCount(); ++row) {
            for (const TField *field : table->Fields()) {
                const QString problem = problemWith(field, table->RowValue(row, field->Index()));
                QVERIFY2(problem.isEmpty(),
                         qPrintable(u"seed %1: %2 row %3 field %4: %5"_qs.arg(seed)
                                        .arg(table->objectName()).arg(row)
                                        .arg(field->FieldName(), problem)));
            }
        }
    }
}

int main(int argc, char *argv[])
{
    // A short fixed run unless RC_PARAMS asks for more (read by RapidCheck at its first use).
    if (!qEnvironmentVariableIsSet("RC_PARAMS")) {
        qputenv("RC_PARAMS", QByteArray("seed=") + QByteArray::number(seedFromEnvironment())
                                 + " max_success=150 max_size=150");
    }
    TApplication app(argc, argv);
    app.Initialize();
    tst_Monkey test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_monkey.moc"
