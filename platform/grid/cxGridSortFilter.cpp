#include "platform/grid/cxGridSortFilter.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Field.h"

#include <algorithm>
#include <limits>
#include <set>
#include <string_view>

namespace {

// Comparisons made without keys before the keys of the whole column pay for themselves: a
// single inserted or changed row needs a few (a binary search), a re-sort needs millions.
constexpr int kCompareBudget = 64;

char16_t Folded(char16_t unit)
{
    return char16_t(QChar(unit).toCaseFolded().unicode());
}

std::u16string_view View(const QString &text)
{
    return std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()),
                               size_t(text.size()));
}

// Texts in the order of their case-folded UTF-16 units, the shorter first where one begins the
// other; texts equal but for case in the order of their own units.
int CompareTexts(const QString &left, const QString &right)
{
    const qsizetype common = qMin(left.size(), right.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t a = Folded(left.at(i).unicode());
        const char16_t b = Folded(right.at(i).unicode());
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (left.size() != right.size())
        return left.size() < right.size() ? -1 : 1;
    return View(left).compare(View(right));
}

// The first four UTF-16 units of a text, case-folded, most significant first: ordered as
// CompareTexts orders the texts, up to ties.
std::uint64_t TextPrefix(const QString &text)
{
    std::uint64_t key = 0;
    for (int i = 0; i < 4; ++i) {
        key <<= 16;
        if (i < text.size())
            key |= Folded(text.at(i).unicode());
    }
    return key;
}

bool IsNull(const TFieldValue &value)
{
    return std::holds_alternative<std::monostate>(value);
}

} // namespace

TcxGridSortFilterModel::TcxGridSortFilterModel(QObject *AParent)
    : QSortFilterProxyModel(AParent)
{
    setDynamicSortFilter(true);
}

void TcxGridSortFilterModel::setSourceModel(QAbstractItemModel *ASourceModel)
{
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    DropKeys();
    // Filters name columns of the table shown.
    m_filters.clear();
    // Keys go stale the moment rows change; these connections come before the proxy's own, so
    // the proxy never places a changed row by a stale key.
    if (ASourceModel) {
        for (auto stale : {&QAbstractItemModel::rowsAboutToBeInserted,
                           &QAbstractItemModel::rowsAboutToBeRemoved}) {
            connect(ASourceModel, stale, this, [this] { DropKeys(); });
        }
        connect(ASourceModel, &QAbstractItemModel::modelAboutToBeReset, this,
                [this] { DropKeys(); });
        connect(ASourceModel, &QAbstractItemModel::layoutAboutToBeChanged, this,
                [this] { DropKeys(); });
        connect(ASourceModel, &QAbstractItemModel::dataChanged, this, [this] { DropKeys(); });
    }
    QSortFilterProxyModel::setSourceModel(ASourceModel);
}

TClientDataSet *TcxGridSortFilterModel::DataSet() const
{
    return qobject_cast<TClientDataSet *>(sourceModel());
}

TField *TcxGridSortFilterModel::Field(int AColumn) const
{
    const TClientDataSet *table = DataSet();
    return table && AColumn >= 0 && AColumn < table->Fields().size() ? table->Fields().at(AColumn)
                                                                     : nullptr;
}

void TcxGridSortFilterModel::setColumnFilter(int column, const TcxGridColumnFilter &filter)
{
    if (filter.Kind == TcxGridColumnFilter::fkNone)
        m_filters.remove(column);
    else
        m_filters.insert(column, filter);
    invalidateFilter();
}

QString TcxGridSortFilterModel::TextOf(int column, const TFieldValue &value) const
{
    const TField *field = Field(column);
    return field ? field->TextOf(value) : QString();
}

bool TcxGridSortFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (m_filters.isEmpty())
        return true;
    // The row being edited or inserted stays in view until it is posted.
    const TClientDataSet *table = DataSet();
    if (!table || (table->IsEditing() && table->CurrentRow() == sourceRow))
        return true;
    for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it) {
        const QString text = TextOf(it.key(), table->RowValue(sourceRow, it.key()));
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

QStringList TcxGridSortFilterModel::ColumnValues(int column) const
{
    auto less = [](const QString &a, const QString &b) { return CompareTexts(a, b) < 0; };
    std::set<QString, decltype(less)> values(less);
    const TClientDataSet *table = DataSet();
    const int rows = table ? table->RecordCount() : 0;
    for (int row = 0; row < rows; ++row) {
        QString text = TextOf(column, table->RowValue(row, column));
        if (!text.isEmpty())
            values.insert(std::move(text));
    }
    return QStringList(values.begin(), values.end());
}

std::uint64_t TcxGridSortFilterModel::KeyOf(int column, const TFieldValue &value) const
{
    if (IsNull(value))
        return 0;
    if (const auto *number = std::get_if<std::int32_t>(&value))
        return std::uint64_t(std::int64_t(*number) - std::numeric_limits<std::int32_t>::min()) + 1;
    if (const auto *flag = std::get_if<bool>(&value))
        return *flag ? 2 : 1;
    // A text: equal keys are settled by comparing the whole texts.
    return TextPrefix(TextOf(column, value));
}

void TcxGridSortFilterModel::DropKeys() const
{
    m_keys.clear();
    m_keys.shrink_to_fit();
    m_keysColumn = -1;
    m_comparesWithoutKeys = 0;
}

void TcxGridSortFilterModel::BuildKeys(int column) const
{
    const TClientDataSet *table = DataSet();
    const int rows = table ? table->RecordCount() : 0;
    m_keys.resize(size_t(rows));
    const TField *field = Field(column);
    const bool isText = field && (field->DataType() == TFieldType::ftString
                                  || field->DataType() == TFieldType::ftWideString);
    if (!isText) {
        // Numbers and Booleans: the key is the whole value.
        for (int row = 0; row < rows; ++row)
            m_keys[size_t(row)] = KeyOf(column, table->RowValue(row, column));
        m_keysColumn = column;
        return;
    }
    // Texts: sort the rows once by their whole texts, then key each row by its rank, equal
    // texts sharing one. The case-folded texts are packed into one buffer; the first four
    // characters of each, packed into a number, settle most comparisons.
    std::vector<char16_t> folded;
    std::vector<char16_t> original;
    std::vector<std::pair<qsizetype, qsizetype>> spans(static_cast<size_t>(rows));
    std::vector<std::pair<std::uint64_t, int>> order(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        const QString text = TextOf(column, table->RowValue(row, column));
        spans[size_t(row)] = {qsizetype(folded.size()), text.size()};
        for (const QChar ch : text) {
            folded.push_back(Folded(ch.unicode()));
            original.push_back(ch.unicode());
        }
        order[size_t(row)] = {TextPrefix(text), row};
    }
    const auto textIn = [&spans](const std::vector<char16_t> &buffer, int row) {
        const auto [from, length] = spans[size_t(row)];
        return std::u16string_view(buffer.data() + from, size_t(length));
    };
    const auto compare = [&](const std::pair<std::uint64_t, int> &a,
                             const std::pair<std::uint64_t, int> &b) {
        if (a.first != b.first)
            return a.first < b.first ? -1 : 1;
        const int byFolded = textIn(folded, a.second).compare(textIn(folded, b.second));
        if (byFolded != 0)
            return byFolded;
        return textIn(original, a.second).compare(textIn(original, b.second));
    };
    std::sort(order.begin(), order.end(),
              [&](const auto &a, const auto &b) { return compare(a, b) < 0; });
    std::uint64_t rank = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && compare(order[i - 1], order[i]) != 0)
            ++rank;
        m_keys[size_t(order[i].second)] = rank;
    }
    m_keysColumn = column;
}

int TcxGridSortFilterModel::CompareCells(int column, int leftRow, int rightRow) const
{
    const TClientDataSet *table = DataSet();
    if (!table)
        return 0;
    const TFieldValue left = table->RowValue(leftRow, column);
    const TFieldValue right = table->RowValue(rightRow, column);
    const std::uint64_t a = KeyOf(column, left);
    const std::uint64_t b = KeyOf(column, right);
    if (a != b)
        return a < b ? -1 : 1;
    if (IsNull(left) || IsNull(right) || !(std::holds_alternative<QByteArray>(left)
                                           || std::holds_alternative<QString>(left))) {
        return 0;
    }
    return CompareTexts(TextOf(column, left), TextOf(column, right));
}

bool TcxGridSortFilterModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const int column = left.column();
    if (m_keysColumn != column && ++m_comparesWithoutKeys > kCompareBudget)
        BuildKeys(column);
    // With keys (whole values or ranks) the order is the keys' order.
    if (m_keysColumn == column)
        return m_keys[size_t(left.row())] < m_keys[size_t(right.row())];
    return CompareCells(column, left.row(), right.row()) < 0;
}

void TcxGridSortFilterModel::sort(int column, Qt::SortOrder order)
{
    if (column >= 0 && column < columnCount() && m_keysColumn != column)
        BuildKeys(column);
    QSortFilterProxyModel::sort(column, order);
}
