/*
 * Answers Qt Designer for one widget class from the TDefinition given at construction. Most
 * answers come straight from its fields. domXml fills a template with the class, the derived
 * instance name, the default properties and the base class, and createWidget calls the stored
 * Create function.
 */
#include "designer/DesignerWidget.h"

#include <QIcon>

#include <utility>

TDesignerWidget::TDesignerWidget(TDefinition definition, QObject *parent)
    : QObject(parent), m_definition(std::move(definition))
{
}

QString TDesignerWidget::group() const
{
    return QStringLiteral("Holvaster");
}

QIcon TDesignerWidget::icon() const
{
    return {};
}

QString TDesignerWidget::domXml() const
{
    // The instance name is the class name without its leading T, as new components are named.
    const QString &className = m_definition.ClassName;
    // TcxLabel gives cxLabel. A class name of one character gives an empty instance name.
    const QString instanceName = className.mid(1, 1).toLower() + className.mid(2);
    return QStringLiteral(
               "<ui language=\"c++\">\n"
               " <widget class=\"%1\" name=\"%2\">\n%3 </widget>\n"
               " <customwidgets>\n"
               "  <customwidget>\n"
               "   <class>%1</class>\n"
               "   <extends>%4</extends>\n"
               "  </customwidget>\n"
               " </customwidgets>\n"
               "</ui>\n")
        .arg(className, instanceName, m_definition.DefaultProperties,
             m_definition.BaseClassName);
}

QWidget *TDesignerWidget::createWidget(QWidget *parent)
{
    return m_definition.Create(parent);
}
