#pragma once

// A plain reference of what the window should hold after each user action: both tables (rows,
// values, current row, state), the grid's order, filters, open cell editor and the focus, and
// the texts of the bound controls. It knows nothing of the window's code; it applies the rules
// the window is meant to follow to each action.

#include "platform/dataset/FieldValue.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace Ref {

enum class Kind { Narrow, Wide, Integer, Boolean };
enum class State { Browse, Edit, Insert };

struct FieldDef
{
    const char *name;
    Kind kind;
    int size;
};

constexpr int PERSON_FIELDS = 9;
constexpr int CONTACT_FIELDS = 13;
// Grid columns 0..8 are shown; column 9 (EsmaneKontaktIsik) is hidden.
constexpr int GRID_COLUMNS = 10;
constexpr int SHOWN_COLUMNS = 9;
constexpr int CHECK_COLUMN = 8;
constexpr int INTEGER_COLUMN = 7;

extern const std::array<FieldDef, PERSON_FIELDS> PERSON;
extern const std::array<FieldDef, CONTACT_FIELDS> CONTACT;
// The contact field each grid column shows.
extern const std::array<int, GRID_COLUMNS> COLUMN_FIELD;

// The focusable controls in tab order.
enum Control {
    cEPost, cMobiil, cTelefon, cLinnVald, cRiik, cAadress, cTookoht, cAmet, cLisa, cKustuta,
    cGrid, cPohjus, cSelgitus, cPoordumisePohjus, cKinnita, CONTROL_COUNT
};
struct ControlDef
{
    const char *name;
    int field; // index into PERSON, -1 for none (an unbound edit) or a button
    bool editable; // an edit or memo
    bool memo;
};
extern const std::array<ControlDef, CONTROL_COUNT> CONTROLS;

// Windows-1257, read from the code page's reference file. Entered text reaches a narrow field
// only as characters of the code page, so ToAnsi converts it byte for byte; "?" stands for
// anything else, which only text the program assigns itself could hold.
QByteArray ToAnsi(const QString &text);
QString FromAnsi(const QByteArray &bytes);
bool InCodePage(QChar ch);

// What one entry (a typed character, a paste, an input method's commit) does to the text of a
// control or cell editor holding the selection [from, to); from == to is a bare caret. The
// text afterwards is composed (NFC) as a whole, and Size is judged on the composed text. In a
// one-line control a run of line breaks (CR, LF, U+2028, U+2029 in any mix) arrives as one
// blank; a memo takes each break (CR LF counting as one) as LF.
struct EntryRule
{
    Kind kind;
    int size; // 0: no limit
    bool memo;
};
struct Entered
{
    QString text;
    int from = 0; // the selection afterwards; a caret when from == to
    int to = 0;
    bool accepted = false; // the text changed
    bool refused = false;  // something was refused: the system beep sounds
    // Whether the caret afterwards is told: not when the text after it composed with what
    // was entered.
    bool caretKnown = true;
};
Entered Enter(const QString &text, int from, int to, const QString &incoming,
              const EntryRule &rule);

// Where an entry goes: after End, after Home, or over the whole text (Ctrl+A).
enum class Where { End, Home, All };

// How a text arrives: key by key, in one input method commit, pasted or dropped.
enum class Way { Keys, Commit, Paste, Drop };

// The undo history of the focused edit, memo or cell editor as far as the rules tell it: a
// plain Qt edit's. Each accepted change adds a text; Ctrl+Z goes back and Ctrl+Shift+Z or
// Ctrl+Y forward by whole steps, and a refused input adds nothing and removes nothing. Qt may
// merge a run of typed keys, and changes next to them, into one step, so the reference knows
// for sure only where a step must end (a wall) and where one may end (a stop):
// - a one-line edit makes a paste one step of its own, and starts a new step after a caret
//   move (Home, End, Ctrl+A, entering by Tab) and after an undo; a memo starts one at a paste,
//   a drop, an input method's commit and at typing over a selection;
// - both start one where typing turns into erasing or back;
// - a step may also end at a refused key, at a line break typed in a memo and at a key that
//   composed with the text before it.
// Where no wall lies within reach, the storm does not undo.
struct UndoTrack
{
    enum class Change { None, Insert, Remove };
    bool active = false;
    bool line = true;
    std::vector<QString> texts;
    // A wall that the change into a text set (the end of a paste into a one-line edit, the
    // start of a new editor), and one that the change out of it set, which goes when that
    // change is undone and another made.
    std::vector<char> wallAfter;
    std::vector<char> wallBefore;
    std::vector<char> stop;
    int at = 0;
    bool startEmpty = false; // nothing before texts[0] can be undone: a new cell editor
    bool redoEmpty = false;  // nothing beyond texts.back() can be redone
    bool pending = false;    // a one-line edit starts a new step at the next change
    int caret = -1;          // a one-line edit's cursor, when told
    Change last = Change::None;

    void Begin(const QString &text, bool oneLine, bool byTab, bool fresh);
    void Place(Where where, int length);
    void Add(const QString &text, Change kind, Way way, bool overSelection, bool special);
    void MayStop();
    void EndAction();
    // The texts Ctrl+Z (or redo) may lead to; nothing when it is not told; the present text
    // alone when nothing can be undone (redone).
    std::vector<int> Targets(bool redo) const;
    void Land(int index, bool redo);
    bool Wall(int index) const { return wallAfter[size_t(index)] || wallBefore[size_t(index)]; }
};

// The text a value shows (null and empty read as empty text).
QString TextOf(Kind kind, const TFieldValue &value);

using Row = std::array<TFieldValue, CONTACT_FIELDS>;

// Ctrl with an arrow moves as the arrow alone does: Left and Right within the row, Up and Down
// to the next row. Ctrl+Home and Ctrl+End go to the first and the last row in view.
enum class CtrlKey { Left, Right, Up, Down, Home, End };

struct Filter
{
    enum Kind { Blanks, NonBlanks, Value } kind = Blanks;
    QString text;
};

// Estonian order of two cell texts of a field kind: integers as numbers, texts collated as
// Estonian with case breaking ties only, empty before anything. 0 when they tie.
int CompareCells(Kind kind, const QString &left, const QString &right);

struct Model
{
    // cdIsik: one row, never posted by the window.
    std::array<TFieldValue, PERSON_FIELDS> person{};
    State personState = State::Browse;
    // The table may already be in edit state although no value changed (an edit whose typing
    // left its text as it was): the rules leave open whether that counts as a change.
    bool personMaybeEditing = false;
    std::array<QString, CONTROL_COUNT> controlText{};
    std::array<bool, CONTROL_COUNT> controlModified{};
    // The row as seeded: it is never posted, so an edit that leaves it so changed nothing.
    std::array<TFieldValue, PERSON_FIELDS> personSeed{};

    UndoTrack undo;

    // The last entry into the focused control or cell editor: its selection afterwards and
    // whether it refused something. Unknown after any other action.
    struct Outcome
    {
        bool known = false;
        bool caret = true; // whether the selection afterwards is told
        int from = 0;
        int to = 0;
        bool refused = false;
    } entry;

    // cdKontaktisikud, in table order: rows stay where they were placed.
    std::vector<Row> rows;
    std::vector<int> ids; // a stable identity for each row, in table order
    int nextId = 0;
    int current = -1; // the table's current row, which is the grid's focused row
    State state = State::Browse;
    Row before{};         // the current row as it was when its change began
    bool touched = false; // a value of the pending row was changed
    bool maybeEditing = false; // as personMaybeEditing, for the contact table
    // A pending insert stands directly above this row in the view (-1: last); it was inserted
    // above the row focused then, to which a cancel returns.
    int anchor = -1;
    int insertedAbove = -1;

    // The grid.
    int sortColumn = -1;
    bool descending = false;
    std::map<int, Filter> filters;
    std::vector<int> order; // row identities in view order
    bool editorOpen = false;
    int editorColumn = 0;
    QString editorText;

    int focus = cEPost;
    QStringList dialogs; // the message boxes the last action should have shown
    // Whether the last filter choice ended with its list closed unchosen, as the error box of
    // a refused text came first.
    bool filterListClosed = false;

    // Where the rules leave a choice open (which row takes the focus after a delete, where a
    // pending insert stands after a filter), an action is followed once for every choice; the
    // window must match one of the outcomes.
    std::vector<int> script;
    size_t scriptAt = 0;
    std::vector<std::vector<int>> *forks = nullptr;
    int Choose(int count);

    // The seeded window; the demonstration e-mail address is the implementer's choice.
    static Model Initial(const QByteArray &demoEmail);

    // The view position of the current row, -1 when it is not shown.
    int CurrentViewRow() const;
    QString CellText(int row, int column) const;
    QString TextShown(int control) const;
    int IndexOf(int id) const;
    bool Shown(int id) const;
    int CurrentId() const;
    bool Pending() const { return state != State::Browse; }

    // The view: the rows that pass every filter (the row being edited stays until it is
    // left), in table order or stably sorted, so that rows that tie on the sort key keep their
    // table order whatever was shown before; a pending insert directly above its anchor.
    void Reorder();
    bool PassesFilters(int row) const;
    int Compare(int leftRow, int rightRow) const; // by the sort column only
    // The values a filter list offers for sure: those of rows in view that pass every filter.
    QStringList FilterValues(int column) const;

    // Actions. Each returns false when it cannot be done in the present state (it is then not
    // sent to the window at all).
    bool Tab(bool backward);
    bool ClickControl(int control);
    // Typing sends one key per character (a surrogate pair in one key, a line break as Enter);
    // an input method's commit (whole) is one entry, as a paste or a drop is.
    bool TypeInControl(const QString &text, Where where, bool whole);
    bool PasteInControl(const QString &text, Where where, bool drop);
    bool EntryInControl(const QString &text, Where where, Way way);
    bool BackspaceInControl();
    // viewRow is taken modulo the rows shown.
    bool ClickCell(int viewRow, int column);
    // Ctrl+click: the current cell moves to the cell as a click moves it, but no editor opens
    // and a check box keeps its value.
    bool CtrlClickCell(int viewRow, int column);
    bool TypeInCell(const QString &text, Where where, bool whole);
    bool PasteInCell(const QString &text, Where where, bool drop);
    bool EntryInCell(const QString &text, Where where, Way way);
    // Ctrl+Z, or Ctrl+Shift+Z and Ctrl+Y, in the focused control or the open cell editor.
    bool UndoKey(bool redo);
    bool EnterInCell();
    // BackSpace at the end of the cell editor's text until none is left.
    bool EraseInCell();
    // In the grid: closes the editor, else cancels the row's change. In a bound edit or memo:
    // puts back the field's stored text.
    bool Escape();
    bool InsertRow();
    // Delete or Ctrl+Delete with no editor open; the question is answered OK or Cancel.
    bool DeleteRow(bool ok);
    // With no cell editor open; fromEditor: pressed in an open cell editor, whose text is
    // written first (not possible when no row lies that way).
    bool UpDown(bool down, bool fromEditor = false);
    // Ctrl with an arrow, Home or End in the grid with no cell editor open.
    bool CtrlMove(CtrlKey key);
    bool SortClick(int column, bool ctrl);
    // entryKind: 0 "(All)", 1 "(Blanks)", 2 "(NonBlanks)", 3 a value (valuePick among them);
    // offered: the values the list must hold.
    bool ChooseFilter(int column, int entryKind, int valuePick, QString *entryText,
                      QStringList *offered);

    // Helpers the actions share.
    // The focused control loses the focus; false when a cell editor's text was refused: the
    // editor then keeps the focus and the text.
    bool LeaveFocus();
    // The open cell editor writes its text; false when the field refused it: the error box,
    // then the editor stays open with the text and the focus.
    bool CommitEditor();
    // The undo history starts anew in the control that took the focus.
    void FocusTaken(bool byTab);
    // The focus leaves the pending row: it is posted, or dropped when it is an insert nothing
    // was changed in. With settle, the focus then stays on the row, returns to the row a
    // dropped insert stood above, or goes to a row in view.
    void LeaveRow(bool settle);
    // Another row becomes current (leaving the pending one); false as CommitEditor.
    bool MoveToRow(int id);
    // A key moves the focus to target, a row in view as the key found it (not when the open
    // editor's text is refused). Leaving the pending row posts or drops it, which may move
    // rows: then the row afterLeaving names (-1: none) may take the focus instead.
    void KeyTo(int target, const std::function<int()> &afterLeaving);
    // The focused row must be in view: when it is not, any row in view may take the focus;
    // with none in view the table keeps any row current.
    void FocusInView();
    // A pending insert's place after the view was filtered anew: any.
    void PlaceInsertAnew();
    void Change(int row, int field, const TFieldValue &value);
    // Applies entries to a text starting from where: each key of a typed text is one entry,
    // a paste or an input method's commit is one.
    Entered ApplyEntries(const QString &old, const QString &incoming, Where where, Way way,
                         const EntryRule &rule);
};

// Every outcome of an action the rules allow, the first one taking the first choice at every
// point. possible tells whether the action can be made at all.
std::vector<Model> Outcomes(const Model &start, const std::function<bool(Model &)> &action,
                            bool *possible);

} // namespace Ref
