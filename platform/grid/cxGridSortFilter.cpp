#include "platform/grid/cxGridSortFilter.h"

#include "platform/core/ItemRoles.h"

#include <QCollator>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <string_view>

namespace {

// Comparisons made without keys before the keys of the whole column pay for themselves: a
// single inserted or changed row needs a few (a binary search), a re-sort needs millions.
constexpr int COMPARE_BUDGET = 64;

std::u16string_view View(const QString &AText)
{
    return std::u16string_view(reinterpret_cast<const char16_t *>(AText.utf16()),
                               size_t(AText.size()));
}

// Texts compare as Estonian whatever the machine's language, since every caption of the window
// is Estonian: "š" and "ž" after "s" and "z", "z" before "t", "õ", "ä", "ö", "ü" after "w". Case
// counts only where the letters tie.
const QCollator &Collator()
{
    static const QCollator collator = [] {
        QCollator estonian(QLocale(QLocale::Estonian, QLocale::Estonia));
        estonian.setCaseSensitivity(Qt::CaseSensitive);
        estonian.setNumericMode(false);
        return estonian;
    }();
    return collator;
}

// Texts in Estonian order; texts the collation finds equal in the order of their UTF-16 units,
// so that only equal texts tie.
int CompareTexts(const QString &ALeft, const QString &ARight)
{
    const int collated = Collator().compare(ALeft, ARight);
    if (collated != 0)
        return collated < 0 ? -1 : 1;
    const int units = View(ALeft).compare(View(ARight));
    return units < 0 ? -1 : units > 0 ? 1 : 0;
}

// A number that orders texts of ASCII digits alone, up to sixteen of them, as CompareTexts does:
// digit by digit, a text before the longer ones it begins. Other texts have none.
std::optional<std::uint64_t> DigitsKey(const QString &AText)
{
    constexpr qsizetype LONGEST = 16; // 11^16 fits 64 bits
    if (AText.isEmpty() || AText.size() > LONGEST)
        return std::nullopt;
    std::uint64_t key = 0;
    for (qsizetype i = 0; i < LONGEST; ++i) {
        std::uint64_t digit = 0; // past the end: before every digit
        if (i < AText.size()) {
            const char16_t unit = AText.at(i).unicode();
            if (unit < u'0' || unit > u'9')
                return std::nullopt;
            digit = unit - u'0' + 1;
        }
        key = key * 11 + digit;
    }
    return key;
}

// Distinct texts in the order CompareTexts gives, each collation key made once.
std::vector<int> CollatedOrder(const QList<QString> &ATexts)
{
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(ATexts.size()));
    for (const QString &text : ATexts)
        keys.push_back(Collator().sortKey(text));
    std::vector<int> order(size_t(ATexts.size()));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const int collated = keys[size_t(a)].compare(keys[size_t(b)]);
        if (collated != 0)
            return collated < 0;
        return View(ATexts.at(a)) < View(ATexts.at(b));
    });
    return order;
}

// Adds ADelta to every entry from AFrom to ATo. Written without a branch, so that it runs as
// vector code over a million rows.
void Shift(std::vector<int> &AEntries, int AFrom, int ATo, int ADelta)
{
    for (int &entry : AEntries)
        entry += entry >= AFrom && entry <= ATo ? ADelta : 0;
}

void Shift(std::vector<int> &AEntries, int AFrom, int ADelta)
{
    Shift(AEntries, AFrom, std::numeric_limits<int>::max(), ADelta);
}

// Room for rows to come, so that the first inserts after a list is built do not move a million
// entries to new memory.
void Headroom(std::vector<int> &AList)
{
    AList.reserve(AList.size() + AList.size() / 8 + 64);
}

// Sort keys: a class in the top bits (null, Boolean, number, text), the value or the text's rank
// below. Numbers are kept whole within +-2^58.
constexpr int CLASS_SHIFT = 60;
enum TValueClass : std::uint64_t { vcNull, vcBoolean, vcNumber, vcText };
constexpr std::int64_t NUMBER_RANGE = std::int64_t(1) << 58;

bool IsText(const QVariant &AValue)
{
    const int type = AValue.metaType().id();
    return AValue.isValid() && type != QMetaType::Bool && type != QMetaType::Int
        && type != QMetaType::UInt && type != QMetaType::LongLong && type != QMetaType::Short
        && type != QMetaType::UShort && type != QMetaType::Char && type != QMetaType::SChar
        && type != QMetaType::UChar;
}

// The key of a value that is not a text.
std::uint64_t KeyOf(const QVariant &AValue)
{
    if (!AValue.isValid())
        return std::uint64_t(vcNull) << CLASS_SHIFT;
    if (AValue.metaType().id() == QMetaType::Bool)
        return (std::uint64_t(vcBoolean) << CLASS_SHIFT) | (AValue.toBool() ? 1 : 0);
    const std::int64_t number = qBound(-NUMBER_RANGE, AValue.toLongLong(), NUMBER_RANGE - 1);
    return (std::uint64_t(vcNumber) << CLASS_SHIFT) | std::uint64_t(number + NUMBER_RANGE);
}

} // namespace

QStringList TcxGridSortFilterModel::ColumnValues(int AColumn) const
{
    // One row for each distinct text, ordered as the column sorts.
    const QAbstractItemModel *source = sourceModel();
    const int rows = source ? source->rowCount() : 0;
    if (AColumn < 0 || AColumn >= columnCount())
        return {};
    QHash<QString, int> distinct;
    for (int row = 0; row < rows; ++row) {
        QString text = TextOf(row, AColumn);
        if (!text.isEmpty())
            distinct.insert(std::move(text), row);
    }
    // The view sorted by this column holds its keys already (they go with any change).
    std::vector<std::uint64_t> fresh;
    if (FKeysColumn != AColumn)
        fresh = KeysOf(AColumn);
    const std::vector<std::uint64_t> &keys = FKeysColumn == AColumn ? FKeys : fresh;
    std::vector<std::pair<std::uint64_t, QString>> ordered;
    ordered.reserve(size_t(distinct.size()));
    for (auto it = distinct.cbegin(); it != distinct.cend(); ++it)
        ordered.emplace_back(keys[size_t(it.value())], it.key());
    std::sort(ordered.begin(), ordered.end(), [](const auto &ALeft, const auto &ARight) {
        return ALeft.first != ARight.first ? ALeft.first < ARight.first
                                           : View(ALeft.second) < View(ARight.second);
    });
    QStringList values;
    values.reserve(qsizetype(ordered.size()));
    for (auto &[key, text] : ordered)
        values.append(std::move(text));
    return values;
}

void TcxGridSortFilterModel::DropKeys() const
{
    FKeys.clear();
    FKeys.shrink_to_fit();
    FKeysColumn = -1;
    FComparesWithoutKeys = 0;
}

std::vector<std::uint64_t> TcxGridSortFilterModel::KeysOf(int AColumn) const
{
    const QAbstractItemModel *source = sourceModel();
    const int rows = source ? source->rowCount() : 0;
    std::vector<std::uint64_t> keys(size_t(rows), 0);
    // Nulls, Booleans and numbers: the key is the whole value. Texts: every row gets the rank of
    // its text in Estonian order. A text of digits alone (a personal code) collates as its digits
    // read, so it is ranked by a number made of them; every other distinct text gets a collation
    // key once (surnames and towns repeat). The two runs are then merged by the collator.
    std::vector<std::pair<std::uint64_t, int>> numbered;
    QHash<QString, int> distinct;
    QList<QString> texts;
    std::vector<int> textOfRow(static_cast<size_t>(rows), -1);
    for (int row = 0; row < rows; ++row) {
        const QVariant value = SortValue(row, AColumn);
        if (!IsText(value)) {
            keys[size_t(row)] = KeyOf(value);
            continue;
        }
        QString text = value.toString();
        if (const std::optional<std::uint64_t> number = DigitsKey(text)) {
            numbered.emplace_back(*number, row);
            continue;
        }
        auto found = distinct.constFind(text);
        if (found == distinct.cend()) {
            found = distinct.insert(text, int(texts.size()));
            texts.append(std::move(text));
        }
        textOfRow[size_t(row)] = *found;
    }
    std::sort(numbered.begin(), numbered.end());
    const std::vector<int> order = CollatedOrder(texts);
    std::vector<std::uint64_t> rankOfText(size_t(texts.size()));
    std::uint64_t rank = std::uint64_t(vcText) << CLASS_SHIFT;
    size_t number = 0;
    size_t other = 0;
    QString numberText;
    while (number < numbered.size() || other < order.size()) {
        bool takeNumber = other == order.size();
        if (!takeNumber && number < numbered.size()) {
            if (numberText.isNull())
                numberText = SortValue(numbered[number].second, AColumn).toString();
            takeNumber = CompareTexts(numberText, texts.at(order[other])) < 0;
        }
        if (takeNumber) {
            // Equal numbers are equal texts: they share a rank.
            const std::uint64_t key = numbered[number].first;
            for (; number < numbered.size() && numbered[number].first == key; ++number)
                keys[size_t(numbered[number].second)] = rank;
            numberText = QString();
        } else {
            rankOfText[size_t(order[other++])] = rank;
        }
        ++rank;
    }
    for (int row = 0; row < rows; ++row) {
        if (const int text = textOfRow[size_t(row)]; text >= 0)
            keys[size_t(row)] = rankOfText[size_t(text)];
    }
    return keys;
}

QVariant TcxGridSortFilterModel::SortValue(int ASourceRow, int AColumn) const
{
    return sourceModel()->index(ASourceRow, AColumn).data(Qt::EditRole);
}

int TcxGridSortFilterModel::CompareCells(int AColumn, int ALeftRow, int ARightRow) const
{
    const QVariant left = SortValue(ALeftRow, AColumn);
    const QVariant right = SortValue(ARightRow, AColumn);
    const bool leftText = IsText(left);
    const bool rightText = IsText(right);
    if (leftText && rightText)
        return CompareTexts(left.toString(), right.toString());
    const std::uint64_t a = leftText ? std::uint64_t(vcText) << CLASS_SHIFT : KeyOf(left);
    const std::uint64_t b = rightText ? std::uint64_t(vcText) << CLASS_SHIFT : KeyOf(right);
    return a < b ? -1 : a > b ? 1 : 0;
}

int TcxGridSortFilterModel::RowState(int ASourceRow) const
{
    return sourceModel()->index(ASourceRow, 0).data(HolvasterRole::RowStateRole).toInt();
}

QString TcxGridSortFilterModel::TextOf(int ASourceRow, int AColumn) const
{
    const QModelIndex cell = sourceModel()->index(ASourceRow, AColumn);
    const QVariant text = cell.data(HolvasterRole::TextRole);
    return text.isValid() ? text.toString() : cell.data(Qt::DisplayRole).toString();
}

TcxGridSortFilterModel::TcxGridSortFilterModel(QObject *AParent)
    : QAbstractProxyModel(AParent)
{
}

void TcxGridSortFilterModel::setSourceModel(QAbstractItemModel *ASourceModel)
{
    if (ASourceModel == sourceModel())
        return;
    beginResetModel();
    if (QAbstractItemModel *old = sourceModel())
        disconnect(old, nullptr, this, nullptr);
    QAbstractProxyModel::setSourceModel(ASourceModel);
    DropKeys();
    // Filters name columns of the model shown; the sort order carries over.
    FFilters.clear();
    ForgetRows();
    if (ASourceModel) {
        using M = QAbstractItemModel;
        // Only the top level has rows.
        using THandler = void (TcxGridSortFilterModel::*)(int, int);
        const auto topLevel = [this](THandler AHandler) {
            return [this, AHandler](const QModelIndex &AParent, int AFirst, int ALast) {
                if (!AParent.isValid())
                    (this->*AHandler)(AFirst, ALast);
            };
        };
        connect(ASourceModel, &M::rowsAboutToBeInserted, this,
                topLevel(&TcxGridSortFilterModel::SourceRowsAboutToBeInserted));
        connect(ASourceModel, &M::rowsInserted, this,
                topLevel(&TcxGridSortFilterModel::SourceRowsInserted));
        connect(ASourceModel, &M::rowsAboutToBeRemoved, this,
                topLevel(&TcxGridSortFilterModel::SourceRowsAboutToBeRemoved));
        connect(ASourceModel, &M::rowsRemoved, this,
                topLevel(&TcxGridSortFilterModel::SourceRowsRemoved));
        connect(ASourceModel, &M::dataChanged, this, &TcxGridSortFilterModel::SourceDataChanged);
        connect(ASourceModel, &M::headerDataChanged, this,
                [this](Qt::Orientation AOrientation, int AFirst, int ALast) {
                    if (AOrientation == Qt::Horizontal)
                        emit headerDataChanged(AOrientation, AFirst, ALast);
                });
        // The source moves its rows only as a whole (a table never sorts itself): the view
        // starts afresh, as after a reset.
        connect(ASourceModel, &M::modelAboutToBeReset, this, [this] { beginResetModel(); });
        connect(ASourceModel, &M::layoutAboutToBeChanged, this, [this] { beginResetModel(); });
        connect(ASourceModel, &M::modelReset, this, &TcxGridSortFilterModel::SourceReset);
        connect(ASourceModel, &M::layoutChanged, this, &TcxGridSortFilterModel::SourceReset);
        // Columns are the source's (a table's fields): one added or removed starts the view
        // afresh, and filters and the sort order named columns by number.
        for (auto about : {&M::columnsAboutToBeInserted, &M::columnsAboutToBeRemoved})
            connect(ASourceModel, about, this, [this] { beginResetModel(); });
        for (auto done : {&M::columnsInserted, &M::columnsRemoved}) {
            connect(ASourceModel, done, this, [this] {
                FFilters.clear();
                FSortColumn = -1;
                SourceReset();
            });
        }
        // The source going away takes its rows with it (the base class has let it go already).
        connect(ASourceModel, &QObject::destroyed, this, [this] {
            beginResetModel();
            FFilters.clear();
            DropKeys();
            ForgetRows();
            FPinned = -1;
            endResetModel();
        });
        RebuildRows();
    }
    endResetModel();
}

QModelIndex TcxGridSortFilterModel::index(int ARow, int AColumn, const QModelIndex &AParent) const
{
    if (AParent.isValid() || ARow < 0 || AColumn < 0 || ARow >= rowCount()
        || AColumn >= columnCount()) {
        return {};
    }
    return createIndex(ARow, AColumn);
}

QModelIndex TcxGridSortFilterModel::parent(const QModelIndex &) const
{
    return {};
}

int TcxGridSortFilterModel::rowCount(const QModelIndex &AParent) const
{
    const QAbstractItemModel *source = sourceModel();
    if (AParent.isValid() || !source)
        return 0;
    return FKeepsRows ? int(FProxyToSource.size()) : source->rowCount();
}

int TcxGridSortFilterModel::columnCount(const QModelIndex &AParent) const
{
    const QAbstractItemModel *source = sourceModel();
    return AParent.isValid() || !source ? 0 : source->columnCount();
}

bool TcxGridSortFilterModel::hasChildren(const QModelIndex &AParent) const
{
    return rowCount(AParent) > 0 && columnCount(AParent) > 0;
}

QModelIndex TcxGridSortFilterModel::mapToSource(const QModelIndex &AProxyIndex) const
{
    const QAbstractItemModel *source = sourceModel();
    if (!source || !AProxyIndex.isValid() || AProxyIndex.model() != this
        || AProxyIndex.row() >= rowCount()) {
        return {};
    }
    const int row = FKeepsRows ? FProxyToSource[size_t(AProxyIndex.row())] : AProxyIndex.row();
    return source->index(row, AProxyIndex.column());
}

QModelIndex TcxGridSortFilterModel::mapFromSource(const QModelIndex &ASourceIndex) const
{
    if (!ASourceIndex.isValid() || !sourceModel() || ASourceIndex.model() != sourceModel()
        || ASourceIndex.parent().isValid()) {
        return {};
    }
    int row = ASourceIndex.row();
    if (FKeepsRows) {
        const std::vector<int> &rows = SourceToProxy();
        row = size_t(row) < rows.size() ? rows[size_t(row)] : -1;
    }
    return index(row, ASourceIndex.column());
}

QVariant TcxGridSortFilterModel::headerData(int ASection, Qt::Orientation AOrientation,
                                            int ARole) const
{
    // Columns are the source's own.
    if (AOrientation == Qt::Horizontal)
        return sourceModel() ? sourceModel()->headerData(ASection, AOrientation, ARole)
                             : QVariant();
    return QAbstractProxyModel::headerData(ASection, AOrientation, ARole);
}

void TcxGridSortFilterModel::setColumnFilter(int AColumn, const TcxGridColumnFilter &AFilter)
{
    if (AFilter.Kind == TcxGridColumnFilter::fkNone)
        FFilters.remove(AColumn);
    else
        FFilters.insert(AColumn, AFilter);
    Refilter();
}

bool TcxGridSortFilterModel::Accepts(int ASourceRow) const
{
    if (FFilters.isEmpty())
        return true;
    // A row being edited or inserted stays in view until it is settled.
    if (RowState(ASourceRow) != HolvasterRole::rsSettled)
        return true;
    for (auto it = FFilters.cbegin(); it != FFilters.cend(); ++it) {
        const QString text = TextOf(ASourceRow, it.key());
        switch (it->Kind) {
        case TcxGridColumnFilter::fkBlanks:
            if (!text.isEmpty())
                return false;
            break;
        case TcxGridColumnFilter::fkNonBlanks:
            if (text.isEmpty())
                return false;
            break;
        case TcxGridColumnFilter::fkValue:
            if (text != it->Text)
                return false;
            break;
        case TcxGridColumnFilter::fkNone:
            break;
        }
    }
    return true;
}

bool TcxGridSortFilterModel::Before(int ALeftRow, int ARightRow) const
{
    if (FSortColumn < 0)
        return ALeftRow < ARightRow;
    if (FKeysColumn != FSortColumn && ++FComparesWithoutKeys > COMPARE_BUDGET) {
        FKeys = KeysOf(FSortColumn);
        FKeysColumn = FSortColumn;
    }
    // With keys (whole values or ranks) the order is the keys' order; cells that tie stand in
    // the source's order, whichever way the view is sorted.
    int order = 0;
    if (FKeysColumn == FSortColumn) {
        const std::uint64_t a = FKeys[size_t(ALeftRow)];
        const std::uint64_t b = FKeys[size_t(ARightRow)];
        order = a < b ? -1 : a > b ? 1 : 0;
    } else {
        order = CompareCells(FSortColumn, ALeftRow, ARightRow);
    }
    if (order == 0)
        return ALeftRow < ARightRow;
    return FSortOrder == Qt::AscendingOrder ? order < 0 : order > 0;
}

int TcxGridSortFilterModel::PlaceOf(int ASourceRow, int ABegin, int AEnd) const
{
    const auto first = FProxyToSource.begin();
    if (FSortColumn < 0)
        return int(std::lower_bound(first + ABegin, first + AEnd, ASourceRow) - first);
    // A new row being filled in stands out of order where it was inserted: it is stepped over,
    // and a row that belongs just before the row below it goes above it, so that it stays
    // right above that row.
    const int pinned = PinnedRow();
    const bool skip = pinned >= ABegin && pinned < AEnd;
    const auto row = [skip, pinned](int AOrdered) {
        return skip && AOrdered >= pinned ? AOrdered + 1 : AOrdered;
    };
    int low = ABegin;
    int high = skip ? AEnd - 1 : AEnd;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (Before(ASourceRow, FProxyToSource[size_t(row(middle))]))
            high = middle;
        else
            low = middle + 1;
    }
    return skip && low > pinned ? low + 1 : low;
}

int TcxGridSortFilterModel::PinnedRow() const
{
    if (!FKeepsRows || FSortColumn < 0 || FPinned < 0)
        return -1;
    const std::vector<int> &shown = SourceToProxy();
    return size_t(FPinned) < shown.size() ? shown[size_t(FPinned)] : -1;
}

int TcxGridSortFilterModel::PlaceOfNewRow(int ASourceRow) const
{
    // Right above the row that was current (now the next source row), where the view shows that
    // one; where it shows none, in order.
    const std::vector<int> &shown = SourceToProxy();
    const size_t next = size_t(ASourceRow) + 1;
    if (next < shown.size() && shown[next] >= 0)
        return shown[next];
    return PlaceOf(ASourceRow, 0, int(FProxyToSource.size()));
}

const std::vector<int> &TcxGridSortFilterModel::SourceToProxy() const
{
    if (FSourceToProxyStale) {
        const QAbstractItemModel *source = sourceModel();
        const size_t rows = source ? size_t(source->rowCount()) : 0;
        FSourceToProxy.assign(rows, -1);
        Headroom(FSourceToProxy);
        for (size_t proxy = 0; proxy < FProxyToSource.size(); ++proxy) {
            if (size_t(FProxyToSource[proxy]) < rows)
                FSourceToProxy[size_t(FProxyToSource[proxy])] = int(proxy);
        }
        FSourceToProxyStale = false;
    }
    return FSourceToProxy;
}

void TcxGridSortFilterModel::KeepRows()
{
    if (FKeepsRows)
        return;
    const QAbstractItemModel *source = sourceModel();
    FProxyToSource.resize(source ? size_t(source->rowCount()) : 0);
    std::iota(FProxyToSource.begin(), FProxyToSource.end(), 0);
    Headroom(FProxyToSource);
    FSourceToProxy = FProxyToSource;
    Headroom(FSourceToProxy);
    FSourceToProxyStale = false;
    FKeepsRows = true;
}

void TcxGridSortFilterModel::ForgetRows()
{
    FKeepsRows = false;
    FProxyToSource = {};
    FSourceToProxy = {};
    FSourceToProxyStale = false;
}

void TcxGridSortFilterModel::DropRowsIfPlain()
{
    const QAbstractItemModel *source = sourceModel();
    if (!FKeepsRows || FSortColumn >= 0 || !FFilters.isEmpty() || !source
        || int(FProxyToSource.size()) != source->rowCount()) {
        return;
    }
    // Unsorted and unfiltered, the view rows are the source's rows in order: nothing changes
    // for the view.
    ForgetRows();
}

std::vector<int> TcxGridSortFilterModel::ComputeRows() const
{
    std::vector<int> rows;
    const QAbstractItemModel *source = sourceModel();
    const int count = source ? source->rowCount() : 0;
    rows.reserve(size_t(count));
    for (int row = 0; row < count; ++row) {
        if (Accepts(row))
            rows.push_back(row);
    }
    if (FSortColumn >= 0) {
        if (FKeysColumn != FSortColumn) {
            FKeys = KeysOf(FSortColumn);
            FKeysColumn = FSortColumn;
        }
        std::sort(rows.begin(), rows.end(), [this](int a, int b) { return Before(a, b); });
    }
    return rows;
}

void TcxGridSortFilterModel::ShowRow(int ASourceRow, int AProxyRow)
{
    beginInsertRows({}, AProxyRow, AProxyRow);
    FProxyToSource.insert(FProxyToSource.begin() + AProxyRow, ASourceRow);
    if (!FSourceToProxyStale) {
        Shift(FSourceToProxy, AProxyRow, 1);
        FSourceToProxy[size_t(ASourceRow)] = AProxyRow;
    }
    endInsertRows();
}

void TcxGridSortFilterModel::HideRows(int AFirstProxyRow, int ALastProxyRow)
{
    beginRemoveRows({}, AFirstProxyRow, ALastProxyRow);
    const int count = ALastProxyRow - AFirstProxyRow + 1;
    if (!FSourceToProxyStale) {
        for (int proxy = AFirstProxyRow; proxy <= ALastProxyRow; ++proxy)
            FSourceToProxy[size_t(FProxyToSource[size_t(proxy)])] = -1;
        Shift(FSourceToProxy, ALastProxyRow + 1, -count);
    }
    FProxyToSource.erase(FProxyToSource.begin() + AFirstProxyRow,
                         FProxyToSource.begin() + ALastProxyRow + 1);
    endRemoveRows();
}

void TcxGridSortFilterModel::HideRows(const std::vector<int> &AProxyRows)
{
    // Each run of neighbours at once, from the last, so that the rows before keep their numbers.
    for (auto it = AProxyRows.rbegin(); it != AProxyRows.rend();) {
        const int last = *it;
        int first = last;
        for (++it; it != AProxyRows.rend() && *it == first - 1; ++it)
            first = *it;
        HideRows(first, last);
    }
}

int TcxGridSortFilterModel::PlaceChangedRow(int AProxyRow)
{
    const int count = int(FProxyToSource.size());
    const int row = FProxyToSource[size_t(AProxyRow)];
    // A new row stays where it was inserted until it is posted; others step over it.
    const int pinned = PinnedRow();
    if (AProxyRow == pinned)
        return AProxyRow;
    const int above = AProxyRow - 1 == pinned ? AProxyRow - 2 : AProxyRow - 1;
    const int below = AProxyRow + 1 == pinned ? AProxyRow + 2 : AProxyRow + 1;
    // The view row it goes before, counted before the move.
    int before = AProxyRow;
    if (above >= 0 && Before(row, FProxyToSource[size_t(above)]))
        before = PlaceOf(row, 0, AProxyRow);
    else if (below < count && Before(FProxyToSource[size_t(below)], row))
        before = PlaceOf(row, AProxyRow + 1, count);
    if (before == AProxyRow || before == AProxyRow + 1)
        return AProxyRow;
    beginMoveRows({}, AProxyRow, AProxyRow, {}, before);
    const auto first = FProxyToSource.begin();
    const int at = before > AProxyRow ? before - 1 : before;
    if (before > AProxyRow)
        std::rotate(first + AProxyRow, first + AProxyRow + 1, first + before);
    else
        std::rotate(first + before, first + AProxyRow, first + AProxyRow + 1);
    if (!FSourceToProxyStale) {
        // The rows between the old place and the new one move by one towards the old.
        if (at < AProxyRow)
            Shift(FSourceToProxy, at, AProxyRow - 1, 1);
        else
            Shift(FSourceToProxy, AProxyRow + 1, at, -1);
        FSourceToProxy[size_t(row)] = at;
    }
    endMoveRows();
    return at;
}

void TcxGridSortFilterModel::Refilter()
{
    if (!sourceModel())
        return;
    KeepRows();
    // Many rows may come and go: the reverse list is rebuilt once, when next asked for.
    FSourceToProxyStale = true;
    // Rows no longer let through go.
    std::vector<int> gone;
    for (size_t proxy = 0; proxy < FProxyToSource.size(); ++proxy) {
        if (!Accepts(FProxyToSource[proxy]))
            gone.push_back(int(proxy));
    }
    HideRows(gone);
    // Rows let through now come in their places, the last first, so that the places found
    // before stay right; rows that share a place come in as one run.
    const std::vector<int> &shown = SourceToProxy();
    std::vector<int> added;
    for (size_t row = 0; row < shown.size(); ++row) {
        if (shown[row] < 0 && Accepts(int(row)))
            added.push_back(int(row));
    }
    if (FSortColumn >= 0)
        std::sort(added.begin(), added.end(), [this](int a, int b) { return Before(a, b); });
    std::vector<int> places(added.size());
    for (size_t i = 0; i < added.size(); ++i)
        places[i] = PlaceOf(added[i], 0, int(FProxyToSource.size()));
    for (size_t end = added.size(); end > 0;) {
        size_t begin = end - 1;
        while (begin > 0 && places[begin - 1] == places[end - 1])
            --begin;
        const int at = places[end - 1];
        beginInsertRows({}, at, at + int(end - begin) - 1);
        FProxyToSource.insert(FProxyToSource.begin() + at, added.begin() + qsizetype(begin),
                              added.begin() + qsizetype(end));
        FSourceToProxyStale = true;
        endInsertRows();
        end = begin;
    }
    DropRowsIfPlain();
    emit filterApplied();
}

void TcxGridSortFilterModel::Reorder(std::vector<int> ARows)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList from = persistentIndexList();
    std::vector<std::pair<int, int>> cells;
    cells.reserve(size_t(from.size()));
    for (const QModelIndex &index : from) {
        const QModelIndex source = mapToSource(index);
        cells.emplace_back(source.row(), source.column());
    }
    FProxyToSource = std::move(ARows);
    Headroom(FProxyToSource);
    FSourceToProxyStale = true;
    QModelIndexList to;
    to.reserve(from.size());
    for (const auto &[row, column] : cells)
        to.append(row < 0 ? QModelIndex() : index(SourceToProxy()[size_t(row)], column));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TcxGridSortFilterModel::sort(int AColumn, Qt::SortOrder AOrder)
{
    const QAbstractItemModel *source = sourceModel();
    if (!source || AColumn < 0 || AColumn >= source->columnCount()) {
        // The source's order again.
        if (FSortColumn < 0)
            return;
        FSortColumn = -1;
        if (FKeepsRows) {
            std::vector<int> rows = FProxyToSource;
            std::sort(rows.begin(), rows.end());
            Reorder(std::move(rows));
        }
        DropRowsIfPlain();
        return;
    }
    FSortColumn = AColumn;
    FSortOrder = AOrder;
    KeepRows();
    if (FKeysColumn != AColumn) {
        FKeys = KeysOf(AColumn);
        FKeysColumn = AColumn;
    }
    // A row being inserted keeps its place above the row it was placed before; the others are
    // put in order around it.
    std::vector<int> rows = FProxyToSource;
    const int pinned = PinnedRow();
    const int below = pinned >= 0 && size_t(pinned + 1) < rows.size() ? rows[size_t(pinned + 1)]
                                                                       : -1;
    if (pinned >= 0)
        rows.erase(rows.begin() + pinned);
    std::sort(rows.begin(), rows.end(), [this](int a, int b) { return Before(a, b); });
    if (pinned >= 0) {
        const auto at = below < 0 ? rows.end() : std::find(rows.begin(), rows.end(), below);
        rows.insert(at, FPinned);
    }
    Reorder(std::move(rows));
}

void TcxGridSortFilterModel::SourceRowsAboutToBeInserted(int AFirst, int ALast)
{
    DropKeys();
    if (!FKeepsRows)
        beginInsertRows({}, AFirst, ALast);
}

void TcxGridSortFilterModel::SourceRowsInserted(int AFirst, int ALast)
{
    // Source rows after the new ones moved down.
    const int count = ALast - AFirst + 1;
    if (FPinned >= AFirst)
        FPinned += count;
    if (!FKeepsRows) {
        for (int row = AFirst; row <= ALast; ++row) {
            if (RowState(row) == HolvasterRole::rsInserted)
                FPinned = row;
        }
        endInsertRows();
        return;
    }
    Shift(FProxyToSource, AFirst, count);
    if (!FSourceToProxyStale)
        FSourceToProxy.insert(FSourceToProxy.begin() + AFirst, size_t(count), -1);
    // A row that comes in being inserted stands above the row it was placed before.
    for (int row = AFirst; row <= ALast; ++row) {
        if (RowState(row) == HolvasterRole::rsInserted) {
            ShowRow(row, PlaceOfNewRow(row));
            FPinned = row;
        } else if (Accepts(row)) {
            ShowRow(row, PlaceOf(row, 0, int(FProxyToSource.size())));
        }
    }
}

void TcxGridSortFilterModel::SourceRowsAboutToBeRemoved(int AFirst, int ALast)
{
    DropKeys();
    if (FPinned >= AFirst && FPinned <= ALast)
        FPinned = -1;
    if (!FKeepsRows) {
        beginRemoveRows({}, AFirst, ALast);
        return;
    }
    // The rows go from the view first.
    std::vector<int> shown;
    for (int row = AFirst; row <= ALast; ++row) {
        const int proxy = SourceToProxy()[size_t(row)];
        if (proxy >= 0)
            shown.push_back(proxy);
    }
    std::sort(shown.begin(), shown.end());
    HideRows(shown);
}

void TcxGridSortFilterModel::SourceRowsRemoved(int AFirst, int ALast)
{
    // Source rows after the removed ones moved up.
    const int count = ALast - AFirst + 1;
    if (FPinned > ALast)
        FPinned -= count;
    if (!FKeepsRows) {
        endRemoveRows();
        return;
    }
    Shift(FProxyToSource, ALast + 1, -count);
    if (!FSourceToProxyStale) {
        FSourceToProxy.erase(FSourceToProxy.begin() + AFirst,
                             FSourceToProxy.begin() + ALast + 1);
    }
}

void TcxGridSortFilterModel::SourceDataChanged(const QModelIndex &ATopLeft,
                                               const QModelIndex &ABottomRight,
                                               const QList<int> &ARoles)
{
    if (!ATopLeft.isValid() || !ABottomRight.isValid() || ATopLeft.parent().isValid())
        return;
    DropKeys();
    const int left = ATopLeft.column();
    const int right = ABottomRight.column();
    // The row being inserted is settled: it takes its place in order.
    if (FPinned >= ATopLeft.row() && FPinned <= ABottomRight.row()
        && RowState(FPinned) != HolvasterRole::rsInserted) {
        FPinned = -1;
    }
    if (!FKeepsRows) {
        emit dataChanged(index(ATopLeft.row(), left), index(ABottomRight.row(), right), ARoles);
        return;
    }
    // Each changed row is shown, hidden or moved to its place as the filters and the sort
    // order now say.
    const bool placed = FSortColumn >= left && FSortColumn <= right;
    for (int row = ATopLeft.row(); row <= ABottomRight.row(); ++row) {
        int proxy = SourceToProxy()[size_t(row)];
        const bool accepted = Accepts(row);
        if (proxy < 0) {
            if (accepted)
                ShowRow(row, PlaceOf(row, 0, int(FProxyToSource.size())));
            continue;
        }
        if (!accepted) {
            HideRows(proxy, proxy);
            continue;
        }
        if (placed)
            proxy = PlaceChangedRow(proxy);
        emit dataChanged(index(proxy, left), index(proxy, right), ARoles);
    }
}

void TcxGridSortFilterModel::SourceReset()
{
    RebuildRows();
    endResetModel();
}

void TcxGridSortFilterModel::RebuildRows()
{
    DropKeys();
    ForgetRows();
    FPinned = -1;
    if (FSortColumn >= columnCount())
        FSortColumn = -1;
    if (FSortColumn >= 0 || !FFilters.isEmpty()) {
        FProxyToSource = ComputeRows();
        Headroom(FProxyToSource);
        FKeepsRows = true;
        FSourceToProxyStale = true;
    }
}

