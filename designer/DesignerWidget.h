#pragma once

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <functional>

// Presents one of the window's widget classes to Qt Designer: its name, header, box in the
// widget box, whether it holds children, the XML a new instance starts from, and how to create
// it. A widget created here is the same class the program runs, so the form looks in Designer
// as it does at run time.
class TDesignerWidget final : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    // What Designer needs to know of a class besides its name.
    struct TDefinition
    {
        QString ClassName;
        QString BaseClassName;
        QString IncludeFile;
        QString ToolTip;
        // The widget's properties when dropped from the widget box, as <property> elements.
        QString DefaultProperties;
        bool Container = false;
        std::function<QWidget *(QWidget *parent)> Create;
    };

    explicit TDesignerWidget(TDefinition definition, QObject *parent = nullptr);

    QString name() const override { return m_definition.ClassName; }
    QString group() const override;
    QString toolTip() const override { return m_definition.ToolTip; }
    QString whatsThis() const override { return m_definition.ToolTip; }
    QString includeFile() const override { return m_definition.IncludeFile; }
    QIcon icon() const override;
    bool isContainer() const override { return m_definition.Container; }
    // The class, its base class and its default properties, as Designer's domXml() expects.
    QString domXml() const override;
    QWidget *createWidget(QWidget *parent) override;

private:
    TDefinition m_definition;
};
