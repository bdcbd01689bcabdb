#pragma once

#include <QObject>
#include <QString>

class TField;
class TcxGridDBTableView;

// A column of a data-bound table view, bound to a field of the view's table by name. Its
// header shows the field's display name. Without a width it is as wide as
// the field's display width in digits of the cell font, plus 4, at least 20.
class TcxGridDBColumn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString FieldName READ FieldName WRITE setFieldName)
    Q_PROPERTY(int Width READ Width WRITE setWidth)
    Q_PROPERTY(bool Visible READ Visible WRITE setVisible)

public:
    // A column of the view given as parent, after its other columns.
    explicit TcxGridDBColumn(QObject *AParent = nullptr);

    QString FieldName() const { return FFieldName; }
    void setFieldName(const QString &AName);
    // 0: the default width.
    int Width() const { return FWidth; }
    void setWidth(int AWidth);
    bool Visible() const { return FVisible; }
    void setVisible(bool AVisible);

    TcxGridDBTableView *GridView() const;
    // Position among the view's columns.
    int Index() const;
    // The field shown, from the view's table; nullptr when it has none of that name.
    TField *Field() const;

private:
    void Changed();

    QString FFieldName;
    int FWidth = 0;
    bool FVisible = true;
};
