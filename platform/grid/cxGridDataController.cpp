/*
 * Keeps a Qt table model in step with the table behind a data link and writes cell edits back into
 * that table. setDataSource connects the table's row, field and whole-table signals to handlers
 * that tell views about a single inserted, removed or changed row, and that fall back to a full
 * reset when the row count they expect does not match the table's. Columns are bound to fields by
 * name, and ResolveFields looks the names up again on every reset. An edit goes through setData,
 * which moves the table to the row, starts editing through the link and stores the value; errors
 * are shown later through ShowGridError.
 */
#include "platform/grid/cxGridDataController.h"

#include "platform/application/Application.h"
#include "platform/core/Exception.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"

#include <QTimer>

void ShowGridError(const std::exception &error)
{
    // The message is copied now because the exception object is gone once the catch block ends;
    // the lambda owns only the copy. An error that is not an Exception gives its what() text,
    // decoded as local 8-bit.
    const auto *own = dynamic_cast<const Exception *>(&error);
    Exception copy(own ? own->Message() : QString::fromLocal8Bit(error.what()));
    // A zero-delay single shot runs after the event being handled has returned to the event loop.
    QTimer::singleShot(0, qApp, [copy] { TApplication::ShowException(copy); });
}

TcxGridDataController::TcxGridDataController(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void TcxGridDataController::setDataSource(TDataSource *link)
{
    // Setting the same link again does nothing: there is no reset and no second set of
    // connections.
    if (m_link == link)
        return;
    if (m_link)
        disconnect(m_link, nullptr, this, nullptr);
    m_link = link;
    if (link) {
        TClientDataSet *t = link->DataSet();
        connect(t, &TClientDataSet::activeChanged, this, &TcxGridDataController::Reset);
        connect(t, &TClientDataSet::rowInserted, this, &TcxGridDataController::RowInserted);
        connect(t, &TClientDataSet::rowRemoved, this, &TcxGridDataController::RowRemoved);
        connect(t, &TClientDataSet::rowUpdated, this, &TcxGridDataController::RowChanged);
        connect(t, &TClientDataSet::recordChanged, this, &TcxGridDataController::FieldChanged);
        connect(t, &TClientDataSet::dataSetChanged, this, &TcxGridDataController::DataSetChanged);
        // Scrolling is forwarded straight as currentRowChanged, so a plain cursor move reaches the
        // view without touching the model's rows.
        connect(t, &TClientDataSet::dataSetScrolled, this,
                &TcxGridDataController::currentRowChanged);
        // Forwarded so that views write their open editors' text before the table writes its row.
        connect(t, &TClientDataSet::updateRecord, this, &TcxGridDataController::updateRecord);
        // When the link is destroyed, the model is emptied so that views stop asking for rows:
        // DataSet() then returns nullptr and the row count drops to 0.
        connect(link, &QObject::destroyed, this, [this] {
            m_link = nullptr;
            Reset();
        });
    }
    // The reset runs even for a null link, so clearing the link leaves zero rows.
    Reset();
}

void TcxGridDataController::setColumnFieldNames(const QStringList &names)
{
    // An equal list skips the reset, which would cost the view its current index and selection.
    if (names == m_fieldNames)
        return;
    beginResetModel();
    m_fieldNames = names;
    // There is one caption per field name: resize pads with empty captions, which fall back in
    // headerData, or cuts off extra ones.
    m_captions.resize(names.size());
    ResolveFields();
    endResetModel();
}

void TcxGridDataController::setColumnCaptions(const QStringList &captions)
{
    m_captions = captions;
    // For example, 3 names and 5 captions drop the last 2; 1 caption gains 2 empty ones. The
    // header notice then covers sections 0 to 2.
    m_captions.resize(m_fieldNames.size());
    if (!m_fieldNames.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_fieldNames.size()) - 1);
}

TClientDataSet *TcxGridDataController::DataSet() const
{
    // A closed table counts as no table even though the link still has one, so a closed table
    // shows zero rows.
    if (!m_link || m_link->State() == TClientDataSet::dsInactive)
        return nullptr;
    return m_link->DataSet();
}

TField *TcxGridDataController::ColumnField(int column) const
{
    // An out-of-range column gives nullptr, and so does a field whose object has been deleted,
    // because the QPointer has cleared.
    return column >= 0 && column < m_fields.size() ? m_fields.at(column).data() : nullptr;
}

void TcxGridDataController::ResolveFields()
{
    m_fields.clear();
    // A name the table lacks keeps its slot as nullptr, so m_fields stays aligned with
    // m_fieldNames column for column.
    for (const QString &name : std::as_const(m_fieldNames))
        m_fields.append(m_link && m_link->DataSet() ? m_link->DataSet()->FindField(name) : nullptr);
}

void TcxGridDataController::Reset()
{
    beginResetModel();
    ResolveFields();
    const TClientDataSet *table = DataSet();
    // The row count is cached, and views learn of changes only through the begin/end calls, so
    // every change to m_rowCount sits between such a pair.
    m_rowCount = table ? table->RecordCount() : 0;
    endResetModel();
    // After a reset, views have lost their indexes; this signal lets them find the table's current
    // row again.
    emit currentRowChanged();
}

void TcxGridDataController::RowInserted(int row)
{
    const TClientDataSet *table = DataSet();
    // A notice is told as one insertion only when it matches the cache exactly. With a cache of 4,
    // a table of 5 rows and row 4, it is an append; row 6, or a table of 6 rows, resets instead.
    if (!table || table->RecordCount() != m_rowCount + 1 || row < 0 || row > m_rowCount) {
        Reset();
        return;
    }
    beginInsertRows({}, row, row);
    ++m_rowCount;
    endInsertRows();
    // Marks that a row signal has come, so the next DataSetChanged does not report the current row
    // a second time.
    m_rowTold = true;
}

void TcxGridDataController::RowRemoved(int row)
{
    const TClientDataSet *table = DataSet();
    // This mirrors the insertion check. With a cache of 5, a table of 4 rows and row 4, the row is
    // removed; row 5 resets.
    if (!table || table->RecordCount() != m_rowCount - 1 || row < 0 || row >= m_rowCount) {
        Reset();
        return;
    }
    beginRemoveRows({}, row, row);
    --m_rowCount;
    endRemoveRows();
    m_rowTold = true;
}

void TcxGridDataController::RowChanged(int row)
{
    // The whole row is reported across all columns; with no columns there is no range to report.
    if (row >= 0 && row < m_rowCount && !m_fieldNames.isEmpty())
        emit dataChanged(index(row, 0), index(row, int(m_fieldNames.size()) - 1));
    m_rowTold = true;
}

void TcxGridDataController::FieldChanged(TField *field)
{
    // Field changes are reported on the table's current row, the row whose record signalled the
    // change.
    const int row = CurrentRow();
    if (row < 0 || row >= m_rowCount)
        return;
    for (int column = 0; column < m_fields.size(); ++column) {
        // A null field stands for the whole record: every column of the current row is reported.
        if (!field || m_fields.at(column) == field)
            emit dataChanged(index(row, column), index(row, column));
    }
}

void TcxGridDataController::DataSetChanged()
{
    const TClientDataSet *table = DataSet();
    // A count mismatch resets the model; a closed table counts as 0 rows.
    if ((table ? table->RecordCount() : 0) != m_rowCount) {
        Reset();
        return;
    }
    // A change already told row by row is not told again: a sorted view would place the row
    // anew for every notice.
    if (!m_rowTold)
        RowChanged(CurrentRow());
    // The flag is cleared every time, so it covers only row notices since the last whole-table
    // change.
    m_rowTold = false;
    emit currentRowChanged();
}

int TcxGridDataController::CurrentRow() const
{
    const TClientDataSet *table = DataSet();
    return table ? table->CurrentRow() : -1;
}

TFieldValue TcxGridDataController::Value(int row, int column) const
{
    const TClientDataSet *table = DataSet();
    const TField *field = ColumnField(column);
    // A row outside the cached count reads nothing from the table and gives an empty value.
    if (!table || !field || row < 0 || row >= m_rowCount)
        return {};
    // The value is read by the field's index within the table's row, not by the grid column.
    return table->RowValue(row, field->Index());
}

int TcxGridDataController::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int TcxGridDataController::columnCount(const QModelIndex &parent) const
{
    // Columns follow the field names, unresolved ones included; those show empty cells.
    return parent.isValid() ? 0 : int(m_fieldNames.size());
}

QVariant TcxGridDataController::data(const QModelIndex &index, int role) const
{
    const TField *field = ColumnField(index.column());
    if (!field || !index.isValid())
        return {};
    // Boolean fields appear as check boxes: they give no display text, only a check state.
    const bool isBoolean = field->DataType() == TFieldType::ftBoolean;
    switch (role) {
    case Qt::DisplayRole:
        if (isBoolean)
            return {};
        return field->TextOf(Value(index.row(), index.column()));
    case Qt::EditRole: {
        const TFieldValue value = Value(index.row(), index.column());
        if (isBoolean) {
            const auto *flag = std::get_if<bool>(&value);
            // A null Boolean gives an invalid QVariant instead of a bool.
            return flag ? QVariant(*flag) : QVariant();
        }
        return field->TextOf(value);
    }
    case Qt::CheckStateRole: {
        if (!isBoolean)
            return {};
        const TFieldValue value = Value(index.row(), index.column());
        const auto *flag = std::get_if<bool>(&value);
        // A null Boolean reports partially checked, which the delegate draws as checked but
        // disabled.
        if (!flag)
            return Qt::PartiallyChecked;
        return *flag ? Qt::Checked : Qt::Unchecked;
    }
    default:
        return {};
    }
}

QVariant TcxGridDataController::headerData(int section, Qt::Orientation orientation,
                                           int role) const
{
    // Only horizontal display headers are answered here; row headers and other roles go to the
    // base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= m_fieldNames.size()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // The order is the caption, then the field's display name, then the raw field name when the
    // field is unresolved.
    if (!m_captions.at(section).isEmpty())
        return m_captions.at(section);
    if (const TField *field = ColumnField(section))
        return field->DisplayName();
    return m_fieldNames.at(section);
}

Qt::ItemFlags TcxGridDataController::flags(const QModelIndex &index) const
{
    const TField *field = ColumnField(index.column());
    if (!index.isValid() || !field)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Boolean cells change through their check state, not a text editor; every other resolved cell
    // is editable.
    if (field->DataType() == TFieldType::ftBoolean)
        result |= Qt::ItemIsUserCheckable;
    else
        result |= Qt::ItemIsEditable;
    return result;
}

bool TcxGridDataController::setData(const QModelIndex &index, const QVariant &value, int role)
{
    TField *field = ColumnField(index.column());
    TClientDataSet *table = DataSet();
    if (!index.isValid() || !field || !table || index.row() >= m_rowCount)
        return false;
    const bool isBoolean = field->DataType() == TFieldType::ftBoolean;
    // A Boolean takes EditRole (a bool) or CheckStateRole (a Qt::CheckState as an int); other
    // fields take only EditRole.
    if (role != Qt::EditRole && !(isBoolean && role == Qt::CheckStateRole))
        return false;
    try {
        // Refuse a text that is no value before the table is touched.
        QString text;
        if (!isBoolean) {
            text = value.toString();
            // ValueFromText is called only to check the text, and its result is not kept. Empty
            // text is skipped because it stores null. A refused text throws before the cursor
            // moves.
            if (!text.isEmpty())
                field->ValueFromText(text);
        }
        // Only the current row can be edited, so the table's cursor is moved to the edited row
        // first.
        if (table->CurrentRow() != index.row())
            table->MoveTo(index.row());
        // Nothing is stored if the cursor is not on the row after the move, or if the link does
        // not enter edit state.
        if (table->CurrentRow() != index.row() || !m_link->Edit())
            return false;
        if (!isBoolean) {
            field->setAsString(text);
        } else if (role == Qt::CheckStateRole) {
            // Only Qt::Checked stores true; partially checked stores false.
            static_cast<TBooleanField *>(field)->setAsBoolean(value.toInt() == Qt::Checked);
        } else {
            static_cast<TBooleanField *>(field)->setAsBoolean(value.toBool());
        }
    } catch (const std::exception &error) {
        // An error from checking, moving, editing or storing is shown after the event, and false
        // tells the delegate to put the cell's text back.
        ShowGridError(error);
        return false;
    }
    return true;
}
