#pragma once

#include "platform/core/Component.h"

#include <QObject>
#include <QPointer>
#include <QTableView>

class TDataSource;
class TField;
class TcxGridCellDelegate;
class TcxGridDataController;
class TcxGridHeader;
class TcxGridSortFilterModel;

// A column of a data-bound table view, bound to a field of the view's table by name. Its
// header shows its caption, else the field's display name. Without a width it is as wide as
// the field's display width in digits of the cell font, plus 4, at least 20.
class TcxGridDBColumn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString FieldName READ FieldName WRITE setFieldName)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int Width READ Width WRITE setWidth)
    Q_PROPERTY(bool Visible READ Visible WRITE setVisible)

public:
    explicit TcxGridDBColumn(QObject *parent = nullptr);

    QString FieldName() const { return m_fieldName; }
    void setFieldName(const QString &name);
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    // 0: the default width.
    int Width() const { return m_width; }
    void setWidth(int width);
    bool Visible() const { return m_visible; }
    void setVisible(bool visible);

    class TcxGridDBTableView *GridView() const;
    // Position among the view's columns (its model column).
    int Index() const;

private:
    void Changed();

    QString m_fieldName;
    QString m_caption;
    int m_width = 0;
    bool m_visible = true;
};

// A table view of rows and columns whose data controller reads a data link. Its columns are its
// TcxGridDBColumn children in creation order. The focused row and the table's current row are
// kept the same; editing a cell edits the table's current row, which is posted when the focus
// leaves the row. Insert adds a row before the focused one, Delete (or Ctrl+Delete) deletes the
// focused row after confirmation, Escape cancels the row's change.
class TcxGridDBTableView : public QTableView, public TLoadedComponent
{
    Q_OBJECT
    Q_PROPERTY(QString DataSource READ DataSourceName WRITE setDataSourceName)
    Q_PROPERTY(bool GroupByBox READ GroupByBox WRITE setGroupByBox)

public:
    explicit TcxGridDBTableView(QWidget *parent = nullptr);
    ~TcxGridDBTableView() override;

    TDataSource *DataSource() const;
    void setDataSource(TDataSource *link);
    void setDataSource(const QString &name) { setDataSourceName(name); }
    // The data link by its object name, resolved among the components of the same window now or
    // once the window is built.
    QString DataSourceName() const;
    void setDataSourceName(const QString &name);
    // The box for grouping by dragged column headers. This view has none; it is kept for the
    // description's sake and must stay false.
    bool GroupByBox() const { return m_groupByBox; }
    void setGroupByBox(bool show) { m_groupByBox = show; }

    QList<TcxGridDBColumn *> Columns() const;
    TcxGridDBColumn *ColumnByFieldName(const QString &name) const;
    // A column's width when its Width is not set, in logical pixels of the cell font.
    int DefaultColumnWidth(const TcxGridDBColumn *column) const;

    TcxGridDataController *DataController() const { return m_controller; }
    TcxGridSortFilterModel *SortFilter() const { return m_sortFilter; }
    TcxGridHeader *Header() const { return m_header; }
    TcxGridCellDelegate *CellDelegate() const { return m_delegate; }

    // The text shown in place of rows when there are none.
    static QString NoDataText() { return QStringLiteral("<No data to display>"); }
    // The question asked before a row is deleted.
    static QString DeleteQuestion() { return QStringLiteral("Delete record?"); }

    // Whether a cell editor is open.
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }

    // Re-reads the columns and applies their fields, captions, widths and visibility.
    void RefreshColumns();
    void Loaded() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    friend class TcxGridDBColumn;

    TDataSource *ResolveDataSource() const;
    void ApplyColumnLayout();
    void SyncFocusedRow();
    void FocusChanged(QWidget *old, QWidget *now);
    void CommitOpenEditor();
    void ConfirmDelete();
    bool OwnsWidget(const QWidget *widget) const;

    TcxGridDataController *m_controller;
    TcxGridSortFilterModel *m_sortFilter;
    TcxGridHeader *m_header;
    TcxGridCellDelegate *m_delegate;
    QString m_dataSourceName;
    QByteArray m_savedHeader;
    QList<TField *> m_layoutFields;
    bool m_groupByBox = false;
    bool m_syncing = false;
    bool m_loaded = false;
};
