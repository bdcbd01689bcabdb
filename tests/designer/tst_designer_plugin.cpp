// The Qt Designer plugin offers every widget class of the window's form, QFormBuilder builds the
// form from it with no warning, and reading a property of any of its widgets changes nothing.
// The description itself is the reference: its widget classes, their base classes and which
// of them hold children.

#include <QDomDocument>
#include <QFile>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QTest>
#include <QWidget>
#include <QtDesigner/QFormBuilder>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <memory>

namespace {

struct TDescribedClass
{
    QString Extends;
    QString Header;
    bool Container = false;
};

QDomDocument ReadForm(const QString &path)
{
    QDomDocument document;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        document.setContent(&file);
    return document;
}

// The custom widget classes the description declares.
QMap<QString, TDescribedClass> DescribedClasses(const QDomDocument &form)
{
    QMap<QString, TDescribedClass> classes;
    const QDomNodeList list = form.elementsByTagName(QStringLiteral("customwidget"));
    for (int i = 0; i < list.size(); ++i) {
        const QDomElement element = list.at(i).toElement();
        classes.insert(element.firstChildElement(QStringLiteral("class")).text(),
                       {element.firstChildElement(QStringLiteral("extends")).text(),
                        element.firstChildElement(QStringLiteral("header")).text(),
                        element.firstChildElement(QStringLiteral("container")).text()
                            == QLatin1String("1")});
    }
    return classes;
}

// Every <widget> of the description: name and class.
QList<QPair<QString, QString>> DescribedWidgets(const QDomDocument &form)
{
    QList<QPair<QString, QString>> widgets;
    const QDomNodeList list = form.elementsByTagName(QStringLiteral("widget"));
    for (int i = 0; i < list.size(); ++i) {
        const QDomElement element = list.at(i).toElement();
        widgets.append({element.attribute(QStringLiteral("name")),
                        element.attribute(QStringLiteral("class"))});
    }
    return widgets;
}

// The properties the description writes by name (<enum>, <set>): widget and property.
QList<QPair<QString, QString>> NamedValues(const QDomDocument &form)
{
    QList<QPair<QString, QString>> named;
    const QDomNodeList properties = form.elementsByTagName(QStringLiteral("property"));
    for (int i = 0; i < properties.size(); ++i) {
        const QDomElement property = properties.at(i).toElement();
        const QString kind = property.firstChildElement().tagName();
        const QDomElement owner = property.parentNode().toElement();
        if ((kind == QLatin1String("enum") || kind == QLatin1String("set"))
            && owner.tagName() == QLatin1String("widget")) {
            named.append({owner.attribute(QStringLiteral("name")),
                          property.attribute(QStringLiteral("name"))});
        }
    }
    return named;
}

QVariantList ReadAll(QObject *object)
{
    QVariantList values;
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i)
        values.append(meta->property(i).read(object));
    return values;
}

// Equal values; values of a type without equality (an icon, say) count as equal.
bool Same(const QVariant &a, const QVariant &b)
{
    if (a.metaType() == b.metaType() && !a.metaType().isEqualityComparable())
        return true;
    return a == b;
}

} // namespace

class TestDesignerPlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void offersEveryWidgetClassOfTheForm();
    void describesEachClassAsTheFormDoes_data();
    void describesEachClassAsTheFormDoes();
    void formBuilderBuildsTheFormFromThePlugin();
    void readingAPropertyChangesNothing_data();
    void readingAPropertyChangesNothing();

private:
    QDesignerCustomWidgetInterface *Widget(const QString &className) const;

    QPluginLoader m_loader{QStringLiteral(HOLVASTER_DESIGNER_PLUGIN)};
    QDesignerCustomWidgetCollectionInterface *m_collection = nullptr;
    QDomDocument m_form;
    // The form as QFormBuilder builds it with the plugin's widgets.
    std::unique_ptr<QWidget> m_builtForm;
};

void TestDesignerPlugin::initTestCase()
{
    QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
    m_collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(m_loader.instance());
    QVERIFY(m_collection);
    m_form = ReadForm(QStringLiteral(HOLVASTER_FORM));
    QVERIFY(!DescribedClasses(m_form).isEmpty());

    QFormBuilder builder;
    builder.setPluginPath({QFileInfo(QStringLiteral(HOLVASTER_DESIGNER_PLUGIN)).absolutePath()});
    QFile file(QStringLiteral(HOLVASTER_FORM));
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_builtForm.reset(builder.load(&file));
}

void TestDesignerPlugin::init()
{
    // Designer shows what the widgets and QFormBuilder warn about; none may warn.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

QDesignerCustomWidgetInterface *TestDesignerPlugin::Widget(const QString &className) const
{
    for (QDesignerCustomWidgetInterface *widget : m_collection->customWidgets()) {
        if (widget->name() == className)
            return widget;
    }
    return nullptr;
}

void TestDesignerPlugin::offersEveryWidgetClassOfTheForm()
{
    QStringList offered;
    for (QDesignerCustomWidgetInterface *widget : m_collection->customWidgets())
        offered += widget->name();
    offered.sort();
    QCOMPARE(offered, DescribedClasses(m_form).keys());
}

void TestDesignerPlugin::describesEachClassAsTheFormDoes_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("extends");
    QTest::addColumn<QString>("header");
    QTest::addColumn<bool>("container");
    const QMap<QString, TDescribedClass> classes = DescribedClasses(m_form);
    for (auto it = classes.begin(); it != classes.end(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key() << it->Extends << it->Header
                                         << it->Container;
}

void TestDesignerPlugin::describesEachClassAsTheFormDoes()
{
    QFETCH(QString, className);
    QFETCH(QString, extends);
    QFETCH(QString, header);
    QFETCH(bool, container);

    QDesignerCustomWidgetInterface *widget = Widget(className);
    QVERIFY(widget);
    QCOMPARE(widget->isContainer(), container);
    // Designer writes the plugin's header and base class into the form it saves.
    QCOMPARE(widget->includeFile(), header);

    // The XML a new instance starts from names the class and the base class the form names.
    QDomDocument dom;
    QVERIFY(dom.setContent(widget->domXml()));
    QCOMPARE(dom.documentElement().firstChildElement(QStringLiteral("widget"))
                 .attribute(QStringLiteral("class")),
             className);
    QCOMPARE(dom.elementsByTagName(QStringLiteral("extends")).at(0).toElement().text(), extends);

    // Created without a window, it is that class and a kind of its base class.
    std::unique_ptr<QWidget> instance(widget->createWidget(nullptr));
    QVERIFY(instance);
    QCOMPARE(QString::fromLatin1(instance->metaObject()->className()), className);
    QVERIFY(instance->inherits(qPrintable(extends)));
}

void TestDesignerPlugin::formBuilderBuildsTheFormFromThePlugin()
{
    QFormBuilder builder;
    builder.setPluginPath({QFileInfo(QStringLiteral(HOLVASTER_DESIGNER_PLUGIN)).absolutePath()});
    QCOMPARE(builder.customWidgets().size(), m_collection->customWidgets().size());

    QFile file(QStringLiteral(HOLVASTER_FORM));
    QVERIFY(file.open(QIODevice::ReadOnly));
    static QStringList messages;
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &message) {
            messages += message;
        });
    std::unique_ptr<QWidget> form(builder.load(&file));
    qInstallMessageHandler(previous);
    QVERIFY2(form, qPrintable(builder.errorString()));

    for (const auto &[name, className] : DescribedWidgets(m_form)) {
        const QObject *object = form->objectName() == name ? form.get()
                                                           : form->findChild<QObject *>(name);
        QVERIFY2(object, qPrintable(name));
        QCOMPARE(QString::fromLatin1(object->metaObject()->className()), className);
    }

    // A value written by name into a property that is no registered enumeration reads as -1,
    // which a widget may warn about.
    for (const auto &[name, property] : NamedValues(m_form)) {
        const QObject *object = form->objectName() == name ? form.get()
                                                           : form->findChild<QObject *>(name);
        const int index = object->metaObject()->indexOfProperty(property.toUtf8());
        if (index >= 0 && !object->metaObject()->property(index).isEnumType()) {
            QEXPECT_FAIL("", qPrintable(name + '.' + property + " is written by name but is no "
                                                                "registered enumeration"),
                         Abort);
            break;
        }
    }
    QCOMPARE(messages, QStringList());
}

void TestDesignerPlugin::readingAPropertyChangesNothing_data()
{
    QTest::addColumn<QString>("className");
    for (QDesignerCustomWidgetInterface *widget : m_collection->customWidgets()) {
        // The styled button has a test of its own.
        if (widget->name() != QLatin1String("TcxButtonZu"))
            QTest::newRow(qPrintable(widget->name())) << widget->name();
    }
}

void TestDesignerPlugin::readingAPropertyChangesNothing()
{
    QFETCH(QString, className);

    // A fresh widget, and the form's widgets of the class with the description's settings.
    std::vector<std::unique_ptr<QWidget>> owned;
    owned.emplace_back(Widget(className)->createWidget(nullptr));
    QVERIFY(m_builtForm);
    QList<QObject *> widgets{owned.front().get()};
    for (QObject *object : m_builtForm->findChildren<QObject *>()) {
        if (QLatin1String(object->metaObject()->className()) == className)
            widgets += object;
    }
    if (QLatin1String(m_builtForm->metaObject()->className()) == className)
        widgets += m_builtForm.get();

    // Designer shows its widgets, so they are polished (Qt polishes a widget lazily, on the first
    // size hint asked of it, say) before any property is read.
    for (QObject *widget : widgets)
        static_cast<QWidget *>(widget)->ensurePolished();
    for (QObject *widget : widgets) {
        const QMetaObject *meta = widget->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QVariantList before = ReadAll(widget);
            const QVariant first = meta->property(i).read(widget);
            const QVariant second = meta->property(i).read(widget);
            const QVariantList after = ReadAll(widget);
            const QByteArray where = widget->objectName().toUtf8() + '.' + meta->property(i).name();
            QVERIFY2(Same(first, second), where.constData());
            for (int j = 0; j < before.size(); ++j) {
                const QByteArray changed = where + " changed " + meta->property(j).name();
                QVERIFY2(Same(before.at(j), after.at(j)), changed.constData());
            }
        }
    }
}

QTEST_MAIN(TestDesignerPlugin)
#include "tst_designer_plugin.moc"
