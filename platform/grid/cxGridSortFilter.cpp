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

char16_t Folded(char16_t AUnit)
{
    return char16_t(QChar(AUnit).toCaseFolded().unicode());
}

std::u16string_view View(const QString &AText)
{
    return std::u16string_view(reinterpret_cast<const char16_t *>(AText.utf16()),
                               size_t(AText.size()));
}

// Texts in the order of their case-folded UTF-16 units, the shorter first where one begins the
// other; texts equal but for case in the order of their own units.
int CompareTexts(const QString &ALeft, const QString &ARight)
{
    const qsizetype common = qMin(ALeft.size(), ARight.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t a = Folded(ALeft.at(i).unicode());
        const char16_t b = Folded(ARight.at(i).unicode());
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (ALeft.size() != ARight.size())
        return ALeft.size() < ARight.size() ? -1 : 1;
    return View(ALeft).compare(View(ARight));
}

// The first four UTF-16 units of a text, case-folded, most significant first: ordered as
// CompareTexts orders the texts, up to ties.
std::uint64_t TextPrefix(const QString &AText)
{
    std::uint64_t key = 0;
    for (int i = 0; i < 4; ++i) {
        key <<= 16;
        if (i < AText.size())
            key |= Folded(AText.at(i).unicode());
    }
    return key;
}

bool IsNull(const TFieldValue &AValue)
{
    return std::holds_alternative<std::monostate>(AValue);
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
    FFilters.clear();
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

void TcxGridSortFilterModel::setColumnFilter(int AColumn, const TcxGridColumnFilter &AFilter)
{
    if (AFilter.Kind == TcxGridColumnFilter::fkNone)
        FFilters.remove(AColumn);
    else
        FFilters.insert(AColumn, AFilter);
    invalidateFilter();
}

QString TcxGridSortFilterModel::TextOf(int AColumn, const TFieldValue &AValue) const
{
    const TField *field = Field(AColumn);
    return field ? field->TextOf(AValue) : QString();
}

bool TcxGridSortFilterModel::filterAcceptsRow(int ASourceRow, const QModelIndex &) const
{
    if (FFilters.isEmpty())
        return true;
    // The row being edited or inserted stays in view until it is posted.
    const TClientDataSet *table = DataSet();
    if (!table || (table->IsEditing() && table->CurrentRow() == ASourceRow))
        return true;
    for (auto it = FFilters.cbegin(); it != FFilters.cend(); ++it) {
        const QString text = TextOf(it.key(), table->RowValue(ASourceRow, it.key()));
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

QStringList TcxGridSortFilterModel::ColumnValues(int AColumn) const
{
    auto less = [](const QString &a, const QString &b) { return CompareTexts(a, b) < 0; };
    std::set<QString, decltype(less)> values(less);
    const TClientDataSet *table = DataSet();
    const int rows = table ? table->RecordCount() : 0;
    for (int row = 0; row < rows; ++row) {
        QString text = TextOf(AColumn, table->RowValue(row, AColumn));
        if (!text.isEmpty())
            values.insert(std::move(text));
    }
    return QStringList(values.begin(), values.end());
}

std::uint64_t TcxGridSortFilterModel::KeyOf(int AColumn, const TFieldValue &AValue) const
{
    if (IsNull(AValue))
        return 0;
    if (const auto *number = std::get_if<std::int32_t>(&AValue))
        return std::uint64_t(std::int64_t(*number) - std::numeric_limits<std::int32_t>::min()) + 1;
    if (const auto *flag = std::get_if<bool>(&AValue))
        return *flag ? 2 : 1;
    // A text: equal keys are settled by comparing the whole texts.
    return TextPrefix(TextOf(AColumn, AValue));
}

void TcxGridSortFilterModel::DropKeys() const
{
    FKeys.clear();
    FKeys.shrink_to_fit();
    FKeysColumn = -1;
    FComparesWithoutKeys = 0;
}

void TcxGridSortFilterModel::BuildKeys(int AColumn) const
{
    const TClientDataSet *table = DataSet();
    const int rows = table ? table->RecordCount() : 0;
    FKeys.resize(size_t(rows));
    const TField *field = Field(AColumn);
    const bool isText = field && (field->DataType() == TFieldType::ftString
                                  || field->DataType() == TFieldType::ftWideString);
    if (!isText) {
        // Numbers and Booleans: the key is the whole value.
        for (int row = 0; row < rows; ++row)
            FKeys[size_t(row)] = KeyOf(AColumn, table->RowValue(row, AColumn));
        FKeysColumn = AColumn;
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
        const QString text = TextOf(AColumn, table->RowValue(row, AColumn));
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
        FKeys[size_t(order[i].second)] = rank;
    }
    FKeysColumn = AColumn;
}

int TcxGridSortFilterModel::CompareCells(int AColumn, int ALeftRow, int ARightRow) const
{
    const TClientDataSet *table = DataSet();
    if (!table)
        return 0;
    const TFieldValue left = table->RowValue(ALeftRow, AColumn);
    const TFieldValue right = table->RowValue(ARightRow, AColumn);
    const std::uint64_t a = KeyOf(AColumn, left);
    const std::uint64_t b = KeyOf(AColumn, right);
    if (a != b)
        return a < b ? -1 : 1;
    if (IsNull(left) || IsNull(right) || !(std::holds_alternative<QByteArray>(left)
                                           || std::holds_alternative<QString>(left))) {
        return 0;
    }
    return CompareTexts(TextOf(AColumn, left), TextOf(AColumn, right));
}

bool TcxGridSortFilterModel::lessThan(const QModelIndex &ALeft, const QModelIndex &ARight) const
{
    const int column = ALeft.column();
    if (FKeysColumn != column && ++FComparesWithoutKeys > kCompareBudget)
        BuildKeys(column);
    // With keys (whole values or ranks) the order is the keys' order.
    if (FKeysColumn == column)
        return FKeys[size_t(ALeft.row())] < FKeys[size_t(ARight.row())];
    return CompareCells(column, ALeft.row(), ARight.row()) < 0;
}

void TcxGridSortFilterModel::sort(int AColumn, Qt::SortOrder AOrder)
{
    if (AColumn >= 0 && AColumn < columnCount() && FKeysColumn != AColumn)
        BuildKeys(AColumn);
    QSortFilterProxyModel::sort(AColumn, AOrder);
}
