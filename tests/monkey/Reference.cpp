#include "Reference.h"

#include <QCollator>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <deque>
#include <limits>

namespace Ref {

const std::array<FieldDef, PERSON_FIELDS> PERSON = {{
    {"PereNimi", Kind::Narrow, 50},   {"IsikuKood", Kind::Narrow, 20},
    {"Riik", Kind::Narrow, 50},       {"Selgitus", Kind::Narrow, 500},
    {"Linn", Kind::Narrow, 100},      {"Pohjus", Kind::Narrow, 255},
    {"Tookoht", Kind::Narrow, 255},   {"EPost", Kind::Narrow, 150},
    {"Synniaeg", Kind::Narrow, 50},
}};

const std::array<FieldDef, CONTACT_FIELDS> CONTACT = {{
    {"KontaktIsikID", Kind::Integer, 0},      {"IsikID", Kind::Integer, 0},
    {"Isikukood", Kind::Narrow, 20},          {"Perenimi", Kind::Wide, 200},
    {"Eesnimi", Kind::Wide, 200},             {"Telefon", Kind::Narrow, 100},
    {"MobiilTelefon", Kind::Narrow, 25},      {"Email", Kind::Narrow, 255},
    {"Aadress", Kind::Narrow, 255},           {"SeosPatsiendigaID", Kind::Integer, 0},
    {"ArveSaaja", Kind::Boolean, 0},          {"KontaktIsikuIsikID", Kind::Integer, 0},
    {"EsmaneKontaktIsik", Kind::Boolean, 0},
}};

const std::array<int, GRID_COLUMNS> COLUMN_FIELD = {2, 3, 4, 5, 6, 7, 8, 9, 10, 12};

const std::array<ControlDef, CONTROL_COUNT> CONTROLS = {{
    {"cxDBTextEditEPost", 7, true, false},
    {"cxDBTextEditMobiil", -1, true, false},
    {"cxDBTextEditTelefon", -1, true, false},
    {"cxDBButtonEditLinnVald", 4, true, false},
    {"cxDBButtonEditRiik", 2, true, false},
    {"cxDBTextEditAadress", -1, true, false},
    {"cxDBTextEditTookoht", 6, true, false},
    {"cxDBTextEditAmet", -1, true, false},
    {"cxButtonZuLisaKontaktisik", -1, false, false},
    {"cxButtonZuKustutaKontaktisik", -1, false, false},
    {"cxGridKontaktisikud", -1, false, false},
    {"cxDBMemoPohjus", 5, true, true},
    {"cxDBMemoSelgitus", 3, true, true},
    {"cxButtonZuPoordumisePohjus", -1, false, false},
    {"cxButtonZuKinnita", -1, false, false},
}};

namespace {

// Windows-1257 as the code page's reference file, written by another codec, has it: the
// character of every byte (U+FFFD where the code page leaves a byte undefined), and the byte of
// every character it encodes.
struct CodePage
{
    std::array<char16_t, 256> decode{};
    QHash<char16_t, char> encode;
};

const CodePage &Windows1257()
{
    static const CodePage table = [] {
        CodePage page;
        page.decode.fill(u'\xFFFD');
        QFile file(QStringLiteral(HOLVASTER_CODE_PAGE_FILE));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            qFatal("the code page file %s cannot be read", HOLVASTER_CODE_PAGE_FILE);
        while (!file.atEnd()) {
            const QList<QByteArray> parts = file.readLine().trimmed().split(' ');
            if (parts.size() != 3)
                continue;
            bool byteOk = false;
            bool charOk = false;
            if (parts[0] == "d") {
                const uint byte = parts[1].toUInt(&byteOk, 16);
                const uint ch = parts[2].toUInt(&charOk, 16);
                if (byteOk && charOk && byte < 256)
                    page.decode[byte] = char16_t(ch);
            } else if (parts[0] == "e") {
                const uint ch = parts[1].toUInt(&charOk, 16);
                const uint byte = parts[2].toUInt(&byteOk, 16);
                if (byteOk && charOk && byte < 256)
                    page.encode.insert(char16_t(ch), char(byte));
            }
        }
        if (page.encode.size() < 128)
            qFatal("the code page file %s holds no code page", HOLVASTER_CODE_PAGE_FILE);
        return page;
    }();
    return table;
}

// A letter and the combining marks after it that compose into no character of the field are
// kept or refused together: a narrow field keeps no letter without the mark it was entered with.
constexpr bool MARKS_GO_WITH_THEIR_LETTER = true;

// The characters of a text, a surrogate pair as one and a half pair as itself.
QStringList CodePoints(const QString &text)
{
    QStringList points;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size()
            && text.at(i + 1).isLowSurrogate();
        points << text.mid(i, pair ? 2 : 1);
        i += pair ? 1 : 0;
    }
    return points;
}

char32_t CodePoint(const QString &point)
{
    return point.size() == 2 ? QChar::surrogateToUcs4(point.at(0), point.at(1))
                             : char32_t(point.at(0).unicode());
}

bool IsMark(const QString &point)
{
    const QChar::Category category = QChar::category(CodePoint(point));
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
        || category == QChar::Mark_Enclosing;
}

bool IsHalfPair(const QString &point)
{
    return point.size() == 1 && point.at(0).isSurrogate();
}

bool IsControl(const QString &point)
{
    return QChar::category(CodePoint(point)) == QChar::Other_Control;
}

// Whether one character with the marks on it may enter a field of the rule's kind.
bool Allowed(const QString &unit, const EntryRule &rule)
{
    const QStringList points = CodePoints(unit);
    for (const QString &point : points) {
        if (IsHalfPair(point))
            return false;
        if (IsControl(point) && !(rule.memo && point == u"\n"))
            return false;
    }
    switch (rule.kind) {
    case Kind::Integer:
        return unit.size() == 1 && QStringLiteral("0123456789+-").contains(unit.at(0));
    case Kind::Narrow:
        return std::all_of(unit.begin(), unit.end(), [](QChar ch) { return InCodePage(ch); });
    case Kind::Wide:
    case Kind::Boolean:
        return true;
    }
    return false;
}

bool IsNull(const TFieldValue &value)
{
    return std::holds_alternative<std::monostate>(value);
}

// The error box's text: a full stop is added unless the text ends in one or in a character of
// a lower code.
QString BoxText(const QString &message)
{
    if (!message.isEmpty() && message.back().unicode() <= u'.')
        return message;
    return message + u'.';
}

// Texts in Estonian alphabetical order (... s š z ž t u v w õ ä ö ü x y), whatever the machine's
// language; a difference of case only breaks a tie.
int CompareTexts(const QString &left, const QString &right)
{
    static const QCollator estonian = [] {
        QCollator collator(QLocale(QLocale::Estonian, QLocale::Estonia));
        collator.setCaseSensitivity(Qt::CaseSensitive);
        return collator;
    }();
    const int result = estonian.compare(left, right);
    return result == 0 ? 0 : (result < 0 ? -1 : 1);
}

template <typename T>
int Sign(const T &left, const T &right)
{
    return left == right ? 0 : (left < right ? -1 : 1);
}

} // namespace

bool InCodePage(QChar ch)
{
    return Windows1257().encode.contains(ch.unicode());
}

QByteArray ToAnsi(const QString &text)
{
    QByteArray out;
    for (const QChar ch : text)
        out.append(Windows1257().encode.value(ch.unicode(), '?'));
    return out;
}

QString FromAnsi(const QByteArray &bytes)
{
    QString out;
    for (const char byte : bytes)
        out.append(QChar(Windows1257().decode[static_cast<unsigned char>(byte)]));
    return out;
}

namespace {

bool IsBreak(QChar ch)
{
    return ch == u'\r' || ch == u'\n' || ch == QChar::LineSeparator
        || ch == QChar::ParagraphSeparator;
}

// Whether every character of a text may stand in a field of the rule's kind.
bool AllAllowed(const QString &text, const EntryRule &rule)
{
    const QStringList points = CodePoints(text);
    return std::all_of(points.begin(), points.end(),
                       [&rule](const QString &point) { return Allowed(point, rule); });
}

} // namespace

Entered Enter(const QString &text, int from, int to, const QString &incoming,
              const EntryRule &rule)
{
    Entered out{text, from, to, false, false};
    QString arriving;
    if (rule.memo) {
        // A memo keeps line breaks: CR LF, a lone CR and the line and paragraph separators
        // each become one.
        arriving = incoming;
        arriving.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        arriving.replace(u'\r', u'\n');
        arriving.replace(QChar::LineSeparator, u'\n');
        arriving.replace(QChar::ParagraphSeparator, u'\n');
    } else {
        // A one-line control takes a run of line breaks as one blank.
        for (qsizetype i = 0; i < incoming.size(); ++i) {
            if (!IsBreak(incoming.at(i))) {
                arriving += incoming.at(i);
                continue;
            }
            arriving += u' ';
            while (i + 1 < incoming.size() && IsBreak(incoming.at(i + 1)))
                ++i;
        }
    }
    const QString prefix = text.left(from);
    const QString suffix = text.mid(to);

    // Each character with the marks that follow it is kept or refused whole. A control
    // character, a half pair or a mark with nothing before it stands alone.
    QStringList units;
    bool takesMarks = false;
    for (const QString &point : CodePoints(arriving)) {
        if (MARKS_GO_WITH_THEIR_LETTER && IsMark(point) && takesMarks) {
            units.back() += point;
            continue;
        }
        units << point;
        takesMarks = !IsControl(point) && !IsHalfPair(point);
    }

    // What is allowed is kept in order as long as the composed text fits Size; the entry ends
    // at the first character that no longer fits. A mark that composes with the character
    // before it is judged on what they make together.
    bool full = false;
    QString kept;
    for (const QString &unit : units) {
        if (full) {
            out.refused = true;
            continue;
        }
        const QString composed = (prefix + kept + unit + suffix)
                                     .normalized(QString::NormalizationForm_C);
        if (!AllAllowed(composed, rule)) {
            out.refused = true;
            continue;
        }
        if (rule.size > 0 && composed.size() > rule.size) {
            full = true;
            out.refused = true;
            continue;
        }
        kept += unit;
    }
    if (kept.isEmpty())
        return out; // all refused: the text and the selection stay
    out.text = (prefix + kept + suffix).normalized(QString::NormalizationForm_C);
    const QString head = (prefix + kept).normalized(QString::NormalizationForm_C);
    out.caretKnown = out.text == head + suffix;
    out.from = out.to = int(head.size());
    out.accepted = true;
    return out;
}

void UndoTrack::Begin(const QString &text, bool oneLine, bool byTab, bool fresh)
{
    active = true;
    line = oneLine;
    texts = {text};
    wallAfter = {char(fresh)};
    wallBefore = {0};
    stop = {1};
    at = 0;
    startEmpty = fresh;
    redoEmpty = fresh;
    // Entering a one-line edit by Tab selects its text, which moves the cursor.
    pending = oneLine && byTab && !text.isEmpty();
    caret = oneLine && byTab ? int(text.size()) : -1;
    last = Change::None;
}

void UndoTrack::Place(Where where, int length)
{
    if (!active || !line)
        return;
    switch (where) {
    case Where::All:
        pending = pending || length > 0; // selecting moves the cursor from the start
        break;
    case Where::Home:
        pending = pending || (caret > 0);
        break;
    case Where::End:
        pending = pending || (caret >= 0 && caret != length);
        break;
    }
    caret = where == Where::Home ? 0 : length;
}

void UndoTrack::Add(const QString &text, Change kind, Way way, bool overSelection, bool special)
{
    if (!active)
        return;
    if (size_t(at) + 1 < texts.size())
        wallBefore[size_t(at)] = 0; // the change it stood before is gone
    texts.resize(size_t(at) + 1);
    wallAfter.resize(size_t(at) + 1);
    wallBefore.resize(size_t(at) + 1);
    stop.resize(size_t(at) + 1);
    bool before = pending || (last != Change::None && last != kind);
    if (line)
        before = before || way == Way::Paste;
    else
        before = before || way != Way::Keys || overSelection;
    wallBefore[size_t(at)] = wallBefore[size_t(at)] || before;
    stop[size_t(at)] = stop[size_t(at)] || special;
    texts.push_back(text);
    wallAfter.push_back(char(line && way == Way::Paste));
    wallBefore.push_back(0);
    stop.push_back(char(special));
    ++at;
    last = kind;
    redoEmpty = true;
    pending = false;
}

void UndoTrack::MayStop()
{
    if (active)
        stop[size_t(at)] = 1;
}

void UndoTrack::EndAction()
{
    if (active)
        stop[size_t(at)] = 1;
}

std::vector<int> UndoTrack::Targets(bool redo) const
{
    if (!active)
        return {};
    const int lastIndex = int(texts.size()) - 1;
    std::vector<int> targets;
    if (!redo) {
        if (at == 0)
            return startEmpty ? std::vector<int>{0} : std::vector<int>{};
        int floor = -1;
        for (int i = at - 1; i >= 0 && floor < 0; --i) {
            if (Wall(i))
                floor = i;
        }
        if (floor < 0)
            return {};
        // The most merged step first, as Qt takes it where nothing separates the changes.
        for (int i = floor; i < at; ++i) {
            if (Wall(i) || stop[size_t(i)])
                targets.push_back(i);
        }
        return targets;
    }
    if (at == lastIndex)
        return redoEmpty ? std::vector<int>{at} : std::vector<int>{};
    int ceiling = lastIndex;
    for (int i = at + 1; i <= lastIndex; ++i) {
        if (Wall(i)) {
            ceiling = i;
            break;
        }
    }
    targets.push_back(ceiling);
    for (int i = at + 1; i < ceiling; ++i) {
        if (stop[size_t(i)])
            targets.push_back(i);
    }
    return targets;
}

void UndoTrack::Land(int index, bool redo)
{
    if (index == at)
        return; // nothing to undo or redo: nothing happens
    at = index;
    caret = -1;
    last = Change::None;
    // A one-line edit starts a new step after an undo; a redo takes that back.
    pending = line && !redo;
}

QString TextOf(Kind kind, const TFieldValue &value)
{
    if (IsNull(value))
        return {};
    switch (kind) {
    case Kind::Narrow:
        return FromAnsi(std::get<QByteArray>(value));
    case Kind::Wide:
        return std::get<QString>(value);
    case Kind::Integer:
        return QString::number(std::get<std::int32_t>(value));
    case Kind::Boolean:
        return std::get<bool>(value) ? QStringLiteral("True") : QStringLiteral("False");
    }
    return {};
}

int CompareCells(Kind kind, const QString &left, const QString &right)
{
    if (left.isEmpty() || right.isEmpty())
        return Sign(!left.isEmpty(), !right.isEmpty()); // empty first
    switch (kind) {
    case Kind::Integer:
        return Sign(left.toLongLong(), right.toLongLong());
    case Kind::Boolean:
        return Sign(left == u"True", right == u"True");
    case Kind::Narrow:
    case Kind::Wide:
        break;
    }
    return CompareTexts(left, right);
}

int Model::Choose(int count)
{
    if (count <= 1)
        return 0;
    if (scriptAt < script.size())
        return script[scriptAt++];
    if (forks) {
        for (int choice = 1; choice < count; ++choice) {
            std::vector<int> path(script.begin(), script.begin() + qsizetype(scriptAt));
            path.push_back(choice);
            forks->push_back(path);
        }
    }
    script.push_back(0);
    ++scriptAt;
    return 0;
}

std::vector<Model> Outcomes(const Model &start, const std::function<bool(Model &)> &action,
                            bool *possible)
{
    // Bounded: a storm's views are small, and a few choices per action suffice.
    constexpr size_t MOST = 512;
    std::vector<Model> outcomes;
    std::deque<std::vector<int>> paths{{}};
    std::vector<std::vector<int>> forks;
    while (!paths.empty() && outcomes.size() < MOST) {
        Model next = start;
        next.script = paths.front();
        paths.pop_front();
        next.scriptAt = 0;
        forks.clear();
        next.forks = &forks;
        const bool can = action(next);
        if (outcomes.empty()) {
            *possible = can;
            if (!can)
                return {};
        }
        next.forks = nullptr;
        next.script.clear();
        next.scriptAt = 0;
        paths.insert(paths.end(), forks.begin(), forks.end());
        outcomes.push_back(std::move(next));
    }
    return outcomes;
}

Model Model::Initial(const QByteArray &demoEmail)
{
    Model m;
    const char *seed[PERSON_FIELDS] = {
        "ARVEK TIIRAKAS", "900000000012", "Eesti",
        "See on EMO-sse p\xF6\xF6rdumiser p\xF5hjuse selgitus.", "Viljandi",
        "Trauma (kukkumine, l\xF6\xF6k)", "AS Hea Asutus", nullptr, "02.12.1976",
    };
    for (int f = 0; f < PERSON_FIELDS; ++f)
        m.person[size_t(f)] = seed[f] ? QByteArray(seed[f]) : demoEmail;
    m.personSeed = m.person;
    for (int c = 0; c < CONTROL_COUNT; ++c)
        m.controlText[size_t(c)] = m.TextShown(c);

    Row row{};
    row[2] = QByteArray("90000000003");
    row[3] = QStringLiteral("TIIRAKAS");
    row[4] = QStringLiteral("ARVEK");
    row[5] = QByteArray("+372000123");
    m.rows.push_back(row);
    m.ids.push_back(m.nextId++);
    m.current = 0;
    m.Reorder();
    m.FocusTaken(false);
    return m;
}

int Model::IndexOf(int id) const
{
    const auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : int(it - ids.begin());
}

bool Model::Shown(int id) const
{
    return std::find(order.begin(), order.end(), id) != order.end();
}

int Model::CurrentId() const
{
    return current >= 0 ? ids[size_t(current)] : -1;
}

int Model::CurrentViewRow() const
{
    const auto it = std::find(order.begin(), order.end(), CurrentId());
    return current < 0 || it == order.end() ? -1 : int(it - order.begin());
}

QString Model::CellText(int row, int column) const
{
    const int field = COLUMN_FIELD[size_t(column)];
    return TextOf(CONTACT[size_t(field)].kind, rows[size_t(row)][size_t(field)]);
}

QString Model::TextShown(int control) const
{
    const ControlDef &def = CONTROLS[size_t(control)];
    if (!def.editable || def.field < 0)
        return {};
    return TextOf(Kind::Narrow, person[size_t(def.field)]);
}

bool Model::PassesFilters(int row) const
{
    for (const auto &[column, filter] : filters) {
        const QString text = CellText(row, column);
        switch (filter.kind) {
        case Filter::Blanks:
            if (!text.isEmpty())
                return false;
            break;
        case Filter::NonBlanks:
            if (text.isEmpty())
                return false;
            break;
        case Filter::Value:
            if (text != filter.text)
                return false;
            break;
        }
    }
    return true;
}

int Model::Compare(int leftRow, int rightRow) const
{
    if (sortColumn < 0)
        return 0;
    const Kind kind = CONTACT[size_t(COLUMN_FIELD[size_t(sortColumn)])].kind;
    const int result = CompareCells(kind, CellText(leftRow, sortColumn),
                                    CellText(rightRow, sortColumn));
    return descending ? -result : result;
}

void Model::Reorder()
{
    const int inserted = state == State::Insert ? CurrentId() : -1;
    std::vector<int> shownRows;
    for (int row = 0; row < int(rows.size()); ++row) {
        if (ids[size_t(row)] == inserted)
            continue;
        if (PassesFilters(row) || (row == current && Pending()))
            shownRows.push_back(row);
    }
    // Stable: rows that tie keep their table order, whichever the direction.
    std::stable_sort(shownRows.begin(), shownRows.end(),
                     [this](int a, int b) { return Compare(a, b) < 0; });
    order.clear();
    for (const int row : shownRows)
        order.push_back(ids[size_t(row)]);
    if (inserted >= 0) {
        const auto at = std::find(order.begin(), order.end(), anchor);
        order.insert(at, inserted); // at the end when the anchor is not shown
    }
}

QStringList Model::FilterValues(int column) const
{
    QStringList values;
    for (const int id : order) {
        const int row = IndexOf(id);
        if ((row == current && Pending()) || !PassesFilters(row))
            continue;
        const QString text = CellText(row, column);
        if (!text.isEmpty() && !values.contains(text))
            values << text;
    }
    return values;
}

void Model::FocusInView()
{
    if (current >= 0 && Shown(CurrentId()))
        return;
    maybeEditing = false;
    if (!order.empty()) {
        current = IndexOf(order[size_t(Choose(int(order.size())))]);
        return;
    }
    current = rows.empty() ? -1 : Choose(int(rows.size()));
}

void Model::PlaceInsertAnew()
{
    if (state != State::Insert)
        return;
    std::vector<int> others = order;
    others.erase(std::find(others.begin(), others.end(), CurrentId()));
    // The first choice keeps the anchor it had where that is still shown.
    std::vector<int> anchors;
    if (std::find(others.begin(), others.end(), anchor) != others.end())
        anchors.push_back(anchor);
    for (const int id : others) {
        if (id != anchor)
            anchors.push_back(id);
    }
    anchors.push_back(-1);
    anchor = anchors[size_t(Choose(int(anchors.size())))];
    Reorder();
}

void Model::Change(int row, int field, const TFieldValue &value)
{
    if (rows[size_t(row)][size_t(field)] == value) {
        if (state == State::Browse)
            maybeEditing = true;
        return;
    }
    if (state == State::Browse) {
        state = State::Edit;
        before = rows[size_t(row)];
    }
    touched = true;
    rows[size_t(row)][size_t(field)] = value;
    Reorder();
}

bool Model::CommitEditor()
{
    if (!editorOpen)
        return true;
    const int field = COLUMN_FIELD[size_t(editorColumn)];
    const FieldDef &def = CONTACT[size_t(field)];
    TFieldValue value;
    switch (def.kind) {
    case Kind::Narrow: // the editor holds only what the field can hold
        if (!editorText.isEmpty())
            value = ToAnsi(editorText);
        break;
    case Kind::Wide:
        if (!editorText.isEmpty())
            value = editorText;
        break;
    case Kind::Integer: {
        if (editorText.isEmpty())
            break;
        bool ok = false;
        const qlonglong number = editorText.toLongLong(&ok);
        static const QString DIGITS = QStringLiteral("0123456789");
        const QString digits = editorText.mid(editorText.front() == u'+'
                                              || editorText.front() == u'-' ? 1 : 0);
        const bool whole = !digits.isEmpty()
            && std::all_of(digits.begin(), digits.end(),
                           [](QChar ch) { return DIGITS.contains(ch); });
        if (!ok || !whole || number < std::numeric_limits<std::int32_t>::min()
            || number > std::numeric_limits<std::int32_t>::max()) {
            // The refused value keeps its place: after the box the editor is open again with
            // the text and the focus.
            dialogs << BoxText(QStringLiteral("'%1' is not a valid integer value for field '%2'")
                                   .arg(editorText, QString::fromLatin1(def.name)));
            if (state == State::Browse)
                maybeEditing = true;
            undo.caret = -1;
            return false;
        }
        value = std::int32_t(number);
        break;
    }
    case Kind::Boolean:
        break;
    }
    editorOpen = false;
    undo.active = false;
    if (def.kind != Kind::Boolean)
        Change(current, field, value);
    return true;
}

void Model::LeaveRow(bool settle)
{
    maybeEditing = false;
    if (!Pending() || current < 0)
        return;
    if (state == State::Insert && !touched) {
        // Nothing was changed in the new row: it is dropped, and the focus returns to the row
        // it was inserted above.
        rows.erase(rows.begin() + current);
        ids.erase(ids.begin() + current);
        current = -1;
        state = State::Browse;
        Reorder();
        if (settle) {
            if (Shown(insertedAbove))
                current = IndexOf(insertedAbove);
            FocusInView();
        }
        return;
    }
    // Posted: the row takes its sorted place and the focus goes with it, unless a filter
    // hides it now.
    state = State::Browse;
    touched = false;
    Reorder();
    if (settle)
        FocusInView();
}

bool Model::MoveToRow(int id)
{
    if (!CommitEditor())
        return false;
    if (id != CurrentId())
        LeaveRow(false);
    current = IndexOf(id);
    return true;
}

void Model::KeyTo(int target, const std::function<int()> &afterLeaving)
{
    if (!CommitEditor())
        return;
    if (!Pending()) {
        maybeEditing = false;
        current = IndexOf(target);
        return;
    }
    LeaveRow(true);
    std::vector<int> targets{target};
    if (const int after = afterLeaving(); after >= 0 && after != target)
        targets.push_back(after);
    current = IndexOf(targets[size_t(Choose(int(targets.size())))]);
}

bool Model::LeaveFocus()
{
    undo.active = false;
    if (focus == cGrid) {
        if (!CommitEditor()) {
            undo.active = true;
            return false;
        }
        LeaveRow(true);
        return true;
    }
    const ControlDef &def = CONTROLS[size_t(focus)];
    if (def.editable && def.field >= 0 && controlModified[size_t(focus)]) {
        // The edit holds only what the field can hold: it is stored as shown.
        const QByteArray bytes = ToAnsi(controlText[size_t(focus)]);
        person[size_t(def.field)] = bytes.isEmpty() ? TFieldValue() : TFieldValue(bytes);
        controlModified[size_t(focus)] = false;
        controlText[size_t(focus)] = TextShown(focus);
    }
    return true;
}

void Model::FocusTaken(bool byTab)
{
    const ControlDef &def = CONTROLS[size_t(focus)];
    undo = {};
    if (def.editable && def.field >= 0)
        undo.Begin(controlText[size_t(focus)], !def.memo, byTab, false);
}

Entered Model::ApplyEntries(const QString &old, const QString &incoming, Where where, Way way,
                           const EntryRule &rule)
{
    Entered state{old, 0, 0, false, false};
    switch (where) {
    case Where::End:
        state.from = state.to = int(old.size());
        break;
    case Where::Home:
        break;
    case Where::All:
        state.to = int(old.size());
        break;
    }
    undo.Place(where, int(old.size()));
    bool caretKnown = true;
    const QStringList pieces = way == Way::Keys ? CodePoints(incoming) : QStringList{incoming};
    for (const QString &piece : pieces) {
        const Entered next = Enter(state.text, state.from, state.to, piece, rule);
        if (next.accepted) {
            // A key that composed with the text around it, or a line break in a memo, may
            // stand in a step of its own.
            const bool plain = next.text == state.text.left(state.from) + piece
                    + state.text.mid(state.to);
            const bool special = !plain || piece == u"\n";
            undo.Add(next.text, UndoTrack::Change::Insert, way, state.from != state.to,
                     special);
            caretKnown = next.caretKnown;
        } else if (next.refused) {
            undo.MayStop();
        }
        state.text = next.text;
        state.from = next.from;
        state.to = next.to;
        state.accepted = state.accepted || next.accepted;
        state.refused = state.refused || next.refused;
    }
    undo.EndAction();
    undo.caret = caretKnown && way != Way::Drop ? state.to : -1;
    entry = {true, caretKnown, state.from, state.to, state.refused};
    return state;
}

bool Model::Tab(bool backward)
{
    // Tab leaves the grid whether or not a cell editor is open; the editor's text is written
    // first, as a click elsewhere writes it, and a refused text keeps the focus.
    if (!LeaveFocus())
        return true;
    focus = (focus + (backward ? CONTROL_COUNT - 1 : 1)) % CONTROL_COUNT;
    FocusTaken(true);
    return true;
}

bool Model::ClickControl(int control)
{
    if (control == cGrid || control == focus)
        return false;
    if (!LeaveFocus())
        return true;
    focus = control;
    FocusTaken(false);
    return true;
}

bool Model::TypeInControl(const QString &text, Where where, bool whole)
{
    return EntryInControl(text, where, whole ? Way::Commit : Way::Keys);
}

bool Model::EntryInControl(const QString &text, Where where, Way way)
{
    const ControlDef &def = CONTROLS[size_t(focus)];
    if (!def.editable)
        return false;
    if (def.field < 0)
        return true; // no table can be put into edit state: nothing changes
    const FieldDef &field = PERSON[size_t(def.field)];
    QString &shown = controlText[size_t(focus)];
    const Entered done = ApplyEntries(shown, text, where, way,
                                      {field.kind, field.size, def.memo});
    shown = done.text;
    if (done.accepted) {
        controlModified[size_t(focus)] = true;
        personState = State::Edit;
    } else {
        personMaybeEditing = true;
    }
    return true;
}

bool Model::PasteInControl(const QString &text, Where where, bool drop)
{
    return EntryInControl(text, where, drop ? Way::Drop : Way::Paste);
}

bool Model::BackspaceInControl()
{
    const ControlDef &def = CONTROLS[size_t(focus)];
    if (!def.editable)
        return false;
    if (def.field < 0)
        return true;
    QString &shown = controlText[size_t(focus)];
    undo.Place(Where::End, int(shown.size()));
    if (shown.isEmpty()) {
        personMaybeEditing = true;
        return true;
    }
    shown.chop(1);
    undo.Add(shown, UndoTrack::Change::Remove, Way::Keys, false, false);
    undo.EndAction();
    undo.caret = int(shown.size());
    controlModified[size_t(focus)] = true;
    personState = State::Edit;
    return true;
}

bool Model::CtrlClickCell(int viewRow, int column)
{
    if (order.empty())
        return false;
    const int id = order[size_t(viewRow % int(order.size()))];
    if (focus == cGrid && editorOpen && CurrentId() == id && editorColumn == column)
        return false; // a click inside the open editor only moves the caret
    if (focus != cGrid) {
        LeaveFocus();
        focus = cGrid;
    }
    MoveToRow(id);
    return true; // a refused text in the open editor keeps its place
}

bool Model::ClickCell(int viewRow, int column)
{
    // The click moves to the cell as a Ctrl+click does, then changes the check box or opens
    // the editor.
    if (!CtrlClickCell(viewRow, column))
        return false;
    if (editorOpen)
        return true; // the open editor's text was refused: it keeps its place
    if (column == CHECK_COLUMN) {
        // Unchecked or greyed becomes checked, checked becomes unchecked.
        const int field = COLUMN_FIELD[CHECK_COLUMN];
        const TFieldValue &value = rows[size_t(current)][size_t(field)];
        const bool checked = std::holds_alternative<bool>(value) && std::get<bool>(value);
        Change(current, field, !checked);
        return true;
    }
    editorOpen = true;
    editorColumn = column;
    editorText = CellText(current, column);
    undo.Begin(editorText, true, false, true);
    return true;
}

bool Model::TypeInCell(const QString &text, Where where, bool whole)
{
    return EntryInCell(text, where, whole ? Way::Commit : Way::Keys);
}

bool Model::EntryInCell(const QString &text, Where where, Way way)
{
    if (focus != cGrid || !editorOpen)
        return false;
    const FieldDef &def = CONTACT[size_t(COLUMN_FIELD[size_t(editorColumn)])];
    editorText = ApplyEntries(editorText, text, where, way,
                              {def.kind, def.kind == Kind::Integer ? 0 : def.size, false})
                     .text;
    return true;
}

bool Model::PasteInCell(const QString &text, Where where, bool drop)
{
    return EntryInCell(text, where, drop ? Way::Drop : Way::Paste);
}

bool Model::UndoKey(bool redo)
{
    QString *shown = nullptr;
    if (focus == cGrid) {
        if (!editorOpen)
            return false;
        shown = &editorText;
    } else {
        const ControlDef &def = CONTROLS[size_t(focus)];
        if (!def.editable)
            return false;
        if (def.field < 0)
            return true; // nothing was ever entered: nothing to undo
        shown = &controlText[size_t(focus)];
    }
    const std::vector<int> targets = undo.Targets(redo);
    if (targets.empty())
        return false; // where the step would end is not told
    const int target = targets[size_t(Choose(int(targets.size())))];
    const bool moved = target != undo.at;
    const QString text = undo.texts[size_t(target)];
    undo.Land(target, redo);
    if (focus != cGrid && moved) {
        // An undo is an edit like any other: the table goes into edit state.
        if (text != *shown)
            controlModified[size_t(focus)] = true;
        if (text != *shown || personState == State::Edit)
            personState = State::Edit;
        else
            personMaybeEditing = true;
    }
    *shown = text;
    return true;
}

bool Model::EnterInCell()
{
    if (focus != cGrid || !editorOpen)
        return false;
    CommitEditor();
    return true;
}

bool Model::EraseInCell()
{
    if (focus != cGrid || !editorOpen)
        return false;
    undo.Place(Where::End, int(editorText.size()));
    if (!editorText.isEmpty()) {
        undo.Add(QString(), UndoTrack::Change::Remove, Way::Keys, false, false);
        undo.EndAction();
        undo.caret = 0;
    }
    editorText.clear();
    return true;
}

bool Model::Escape()
{
    if (focus != cGrid) {
        const ControlDef &def = CONTROLS[size_t(focus)];
        if (!def.editable)
            return false;
        if (def.field >= 0 && controlModified[size_t(focus)]) {
            // What was typed since the edit took the focus is dropped.
            controlText[size_t(focus)] = TextShown(focus);
            controlModified[size_t(focus)] = false;
            undo = {};
            undo.Begin(controlText[size_t(focus)], !def.memo, false, false);
            if (person == personSeed && personState == State::Edit) {
                // An edit that changed nothing is no change: the table may leave edit state.
                personState = State::Browse;
                personMaybeEditing = true;
            }
        }
        return true;
    }
    if (editorOpen) {
        editorOpen = false; // the cell keeps its value
        undo.active = false;
        return true;
    }
    maybeEditing = false;
    if (state == State::Insert) {
        touched = false; // the new row is dropped whole, and the focus returns
        LeaveRow(true);
    } else if (state == State::Edit) {
        rows[size_t(current)] = before;
        state = State::Browse;
        touched = false;
        Reorder();
        FocusInView();
    }
    return true;
}

bool Model::InsertRow()
{
    if (focus != cGrid || editorOpen)
        return false;
    LeaveRow(true);
    // In the view directly above the focused row as shown; in the table before the current
    // row.
    anchor = CurrentViewRow() >= 0 ? CurrentId() : -1;
    insertedAbove = CurrentId();
    const int at = std::max(current, 0);
    rows.insert(rows.begin() + at, Row{});
    ids.insert(ids.begin() + at, nextId++);
    current = at;
    state = State::Insert;
    touched = false;
    Reorder();
    return true;
}

bool Model::DeleteRow(bool ok)
{
    if (focus != cGrid || editorOpen)
        return false;
    if (CurrentViewRow() < 0)
        return true; // no row is highlighted in view: nothing is asked, nothing deleted
    dialogs << QStringLiteral("Delete record?");
    if (!ok)
        return true;
    rows.erase(rows.begin() + current);
    ids.erase(ids.begin() + current);
    current = -1;
    state = State::Browse;
    touched = false;
    maybeEditing = false;
    Reorder();
    FocusInView();
    return true;
}

bool Model::UpDown(bool down, bool fromEditor)
{
    if (focus != cGrid || editorOpen != fromEditor)
        return false;
    const int at = CurrentViewRow();
    if (at < 0)
        return false;
    const int to = at + (down ? 1 : -1);
    if (to < 0 || to >= int(order.size()))
        return !fromEditor; // already at the end: nothing moves
    // The row that takes the focus is the neighbour as shown when the key was pressed, or the
    // neighbour of where the focus stands once the pending row was left.
    KeyTo(order[size_t(to)], [this, down] {
        const int from = CurrentViewRow();
        if (from < 0)
            return -1;
        const int next = from + (down ? 1 : -1);
        return next >= 0 && next < int(order.size()) ? order[size_t(next)] : CurrentId();
    });
    return true;
}

bool Model::CtrlMove(CtrlKey key)
{
    if (focus != cGrid || editorOpen)
        return false;
    if (CurrentViewRow() < 0)
        return true; // no row in view: there is nothing to move to
    switch (key) {
    case CtrlKey::Left:
    case CtrlKey::Right:
        return true; // the current cell moves within its row, or stays at the row's end
    case CtrlKey::Up:
    case CtrlKey::Down:
        return UpDown(key == CtrlKey::Down);
    case CtrlKey::Home:
    case CtrlKey::End: {
        const bool end = key == CtrlKey::End;
        const int target = end ? order.back() : order.front();
        if (target == CurrentId())
            return true; // already there: the row is not left
        KeyTo(target, [this, end] {
            return order.empty() ? -1 : (end ? order.back() : order.front());
        });
        return true;
    }
    }
    return false;
}

bool Model::SortClick(int column, bool ctrl)
{
    // A click on the header is a click on the grid off the row: the grid takes the focus, an
    // open editor's text is written and the pending row is left, as by any click elsewhere.
    // The focus stays on the row, or returns to the row a dropped insert stood above; the row
    // then takes its place in the new order. A refused text keeps its place in the open
    // editor; whether the click sorts all the same is open.
    if (focus != cGrid) {
        LeaveFocus();
        focus = cGrid;
    } else if (CommitEditor()) {
        LeaveRow(true);
    } else if (Choose(2) == 0) {
        return true;
    }
    if (ctrl) {
        sortColumn = -1;
        descending = false;
    } else if (column == sortColumn) {
        descending = !descending;
    } else {
        sortColumn = column;
        descending = false;
    }
    Reorder();
    return true;
}

bool Model::ChooseFilter(int column, int entryKind, int valuePick, QString *entryText,
                         QStringList *offered)
{
    if (focus != cGrid)
        return false;
    const qsizetype boxes = dialogs.size();
    // With no row in view no row is focused: which one is when rows come back is open.
    const bool noneInView = CurrentViewRow() < 0;
    const bool held = !CommitEditor();
    *offered = FilterValues(column);
    // The error box of a refused text comes before the list, and the editor keeps the text
    // and the focus; whether the list then opens all the same is open.
    filterListClosed = dialogs.size() > boxes && Choose(2) == 0;
    if (filterListClosed)
        return true;
    Filter filter;
    if (entryKind == 0) {
        *entryText = QStringLiteral("(All)");
    } else if (entryKind == 1) {
        filter.kind = Filter::Blanks;
        *entryText = QStringLiteral("(Blanks)");
    } else if (entryKind == 2) {
        filter.kind = Filter::NonBlanks;
        *entryText = QStringLiteral("(NonBlanks)");
    } else {
        const QStringList &values = *offered;
        if (values.isEmpty()) {
            filter.kind = Filter::Blanks;
            *entryText = QStringLiteral("(Blanks)");
        } else {
            filter.kind = Filter::Value;
            filter.text = values.at(valuePick % values.size());
            *entryText = filter.text;
        }
    }
    if (entryKind == 0)
        filters.erase(column);
    else
        filters[column] = filter;
    Reorder();
    PlaceInsertAnew();
    // A changed row the filter now hides stays in view while it is edited; or the focus
    // leaves it, which posts it.
    if (!held && state == State::Edit && !PassesFilters(current) && Choose(2) == 1)
        LeaveRow(true);
    if (noneInView && !Pending())
        current = -1;
    FocusInView();
    return true;
}

} // namespace Ref
