/*
 * Builds one TDesignerWidget for each widget class in the table and keeps them in m_widgets, each
 * parented to the collection. Definition makes each entry: it pairs the class's names, header and
 * tool tip with default property XML built by Geometry and Text, and with a creator lambda that
 * constructs the class under the given parent. Entries go into m_widgets in table order.
 */
#include "designer/DesignerWidgetCollection.h"

#include "designer/DesignerWidget.h"
#include "platform/application/Form.h"
#include "platform/controls/Panel.h"
#include "platform/controls/cxDBButtonEdit.h"
#include "platform/controls/cxDBEdit.h"
#include "platform/controls/cxDBLabel.h"
#include "platform/controls/cxDBMemo.h"
#include "platform/controls/cxGroupBox.h"
#include "platform/controls/cxLabel.h"
#include "platform/controls/cxScrollBox.h"
#include "platform/grid/cxGrid.h"
#include "platform/grid/cxGridDBTableView.h"
#include "styling/cxButtonZu.h"

namespace {

// The position is always 0,0; only the size varies, so Geometry(185, 41) gives a 185 × 41 rect.
QString Geometry(int width, int height)
{
    return QStringLiteral("  <property name=\"geometry\">\n"
                          "   <rect><x>0</x><y>0</y><width>%1</width><height>%2</height></rect>\n"
                          "  </property>\n")
        .arg(width)
        .arg(height);
}

// notr="true" marks the string as not for translation. The text is inserted as it stands with no
// XML escaping, so it must not contain < or &.
QString Text(const char *property, const QString &text)
{
    return QStringLiteral("  <property name=\"%1\"><string notr=\"true\">%2</string></property>\n")
        .arg(QLatin1String(property), text);
}

// Widget must be constructible from a QWidget * parent. The lambda captures nothing, so each
// Create can be copied freely along with its TDefinition.
template <typename Widget>
TDesignerWidget::TDefinition Definition(const char *className, const char *baseClassName,
                                        const char *includeFile, const char *toolTip,
                                        QString defaultProperties, bool container = false)
{
    // Braced initialisation, so the order must match TDefinition's fields: ClassName,
    // BaseClassName, IncludeFile, ToolTip, DefaultProperties, Container, Create.
    return {QLatin1String(className),
            QLatin1String(baseClassName),
            QLatin1String(includeFile),
            QLatin1String(toolTip),
            std::move(defaultProperties),
            container,
            [](QWidget *parent) -> QWidget * { return new Widget(parent); }};
}

} // namespace

TDesignerWidgetCollection::TDesignerWidgetCollection(QObject *parent) : QObject(parent)
{
    // Five entries are containers: TForm, TPanel, TcxScrollBox, TcxGroupBox and TcxGrid.
    // TcxDBButtonEdit names TcxDBTextEdit as its base rather than a Qt class.
    const TDesignerWidget::TDefinition definitions[] = {
        Definition<TForm>("TForm", "QWidget", "platform/application/Form.h",
                          "A window built from a description", Geometry(640, 480), true),
        Definition<TPanel>("TPanel", "QFrame", "platform/controls/Panel.h",
                           "A plain panel in its own colour", Geometry(185, 41), true),
        Definition<TcxScrollBox>("TcxScrollBox", "QFrame", "platform/controls/cxScrollBox.h",
                                 "A box that scrolls its children vertically",
                                 Geometry(185, 41), true),
        Definition<TcxGroupBox>("TcxGroupBox", "QGroupBox", "platform/controls/cxGroupBox.h",
                                "A framed section with a caption",
                                Geometry(185, 105) + Text("title", QStringLiteral("Section")),
                                true),
        Definition<TcxLabel>("TcxLabel", "QLabel", "platform/controls/cxLabel.h",
                             "A caption on one line",
                             Geometry(60, 22) + Text("text", QStringLiteral("cxLabel"))),
        Definition<TcxDBLabel>("TcxDBLabel", "QLabel", "platform/controls/cxDBLabel.h",
                               "Shows one field of a table's current row", Geometry(121, 25)),
        Definition<TcxDBTextEdit>("TcxDBTextEdit", "QLineEdit", "platform/controls/cxDBEdit.h",
                                  "An edit bound to one field", Geometry(121, 29)),
        Definition<TcxDBButtonEdit>("TcxDBButtonEdit", "TcxDBTextEdit",
                                    "platform/controls/cxDBButtonEdit.h",
                                    "A bound edit with an ellipsis button", Geometry(121, 29)),
        Definition<TcxDBMemo>("TcxDBMemo", "QPlainTextEdit", "platform/controls/cxDBMemo.h",
                              "A multi-line edit bound to one field", Geometry(185, 89)),
        Definition<TcxGrid>("TcxGrid", "QWidget", "platform/grid/cxGrid.h",
                            "A grid showing the view of its first level", Geometry(250, 200),
                            true),
        Definition<TcxGridDBTableView>("TcxGridDBTableView", "QTableView",
                                       "platform/grid/cxGridDBTableView.h",
                                       "A grid view of a table's rows", Geometry(250, 200)),
        Definition<TcxButtonZu>("TcxButtonZu", "QPushButton", "styling/cxButtonZu.h",
                                "A styled button of one of five kinds",
                                Geometry(90, 25) + Text("text", QStringLiteral("cxButtonZu"))),
    };
    // Each definition is copied into its own TDesignerWidget, and the collection, as parent,
    // deletes them along with itself.
    for (const TDesignerWidget::TDefinition &definition : definitions)
        m_widgets.append(new TDesignerWidget(definition, this));
}
