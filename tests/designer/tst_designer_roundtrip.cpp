// What Qt Designer saves of the window's form builds the same window: uic makes code of the
// description and of Designer's save of it (both at build time), and the two builds are
// compared object by object, property by property, and setter call by setter call.

#include "BuiltForms.h"

#include <QDomDocument>
#include <QFile>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

QString ReadFile(const char *path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The objects of a tree in creation order (parents before children), with their class.
QStringList Objects(const QObject *root)
{
    QStringList objects{root->objectName() + QLatin1Char(':')
                        + QLatin1String(root->metaObject()->className())};
    for (const QObject *child : root->children()) {
        if (!child->objectName().isEmpty() && !child->objectName().startsWith(QLatin1String("qt_")))
            objects += Objects(child);
    }
    return objects;
}

// What the generated code does, in order: "name = new Class", "name.setter" for each setter
// call (a call through setProperty counts as the setter of that property), in setupUi and then
// in retranslateUi.
QStringList Steps(const QString &code)
{
    static const QRegularExpression created(
        QStringLiteral(R"re(^\s*(\w+) = new (\w+)\()re"));
    static const QRegularExpression set(QStringLiteral(R"re(^\s*(\w+)->(set\w+)\()re"));
    static const QRegularExpression setProperty(
        QStringLiteral(R"re(^\s*(\w+)->setProperty\("(\w+)")re"));
    QStringList steps;
    for (const QString &line : code.split(QLatin1Char('\n'))) {
        QRegularExpressionMatch match = created.match(line);
        if (match.hasMatch()) {
            steps += match.captured(1) + QLatin1String(" = new ") + match.captured(2);
            continue;
        }
        match = setProperty.match(line);
        if (match.hasMatch()) {
            const QString name = match.captured(2);
            steps += match.captured(1) + QLatin1String(".set") + name.left(1).toUpper()
                     + name.mid(1);
            continue;
        }
        match = set.match(line);
        if (match.hasMatch())
            steps += match.captured(1) + QLatin1Char('.') + match.captured(2);
    }
    return steps;
}

// The value of every readable property of the object, by name.
QList<QPair<QByteArray, QVariant>> Values(QObject *object)
{
    QList<QPair<QByteArray, QVariant>> values;
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.isReadable())
            values.append({property.name(), property.read(object)});
    }
    for (const QByteArray &name : object->dynamicPropertyNames())
        values.append({name, object->property(name)});
    return values;
}

// Equal values; values of a type without equality (an icon, say) count as equal.
bool Same(const QVariant &a, const QVariant &b)
{
    if (a.metaType() == b.metaType() && !a.metaType().isEqualityComparable())
        return true;
    return a == b;
}

// The properties the description writes by name (<enum>, <set>), as "object.property".
QSet<QString> NamedValues(const QString &form)
{
    QSet<QString> named;
    QDomDocument document;
    document.setContent(form);
    const QDomNodeList properties = document.elementsByTagName(QStringLiteral("property"));
    for (int i = 0; i < properties.size(); ++i) {
        const QDomElement property = properties.at(i).toElement();
        const QString kind = property.firstChildElement().tagName();
        const QDomElement owner = property.parentNode().toElement();
        if ((kind == QLatin1String("enum") || kind == QLatin1String("set"))
            && owner.tagName() == QLatin1String("widget")) {
            named += owner.attribute(QStringLiteral("name")) + QLatin1Char('.')
                     + property.attribute(QStringLiteral("name"));
        }
    }
    return named;
}

// The property a setter sets: setFoo sets foo or Foo, whichever the class has.
QByteArray PropertyOfSetter(const QObject *object, const QString &setter)
{
    const QByteArray name = setter.mid(3).toUtf8();
    const QByteArray lower = name.left(1).toLower() + name.mid(1);
    return object->metaObject()->indexOfProperty(lower) >= 0 ? lower : name;
}

// Whether a property written by name cannot be read by name: Qt reads <enum> and <set> only
// into a property of a registered enumeration or flag type.
bool NameNotReadable(const QObject *object, const QByteArray &property)
{
    const int index = object->metaObject()->indexOfProperty(property);
    return index >= 0 && !object->metaObject()->property(index).isEnumType();
}

// Whether Designer can save no value of the property: one of a type it does not know, such as
// an enumeration that is not registered.
bool Unwritable(const QObject *object, const QByteArray &property)
{
    const int index = object->metaObject()->indexOfProperty(property);
    if (index < 0)
        return false;
    const QMetaProperty meta = object->metaObject()->property(index);
    return !meta.isEnumType() && meta.metaType().id() >= QMetaType::User;
}

} // namespace

class TestDesignerRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void savedFormNamesTheSameUiClass();
    void buildsTheSameObjects();
    void setsTheSamePropertiesInTheSameOrder_data();
    void setsTheSamePropertiesInTheSameOrder();
    void propertiesHaveTheSameValues_data();
    void propertiesHaveTheSameValues();

private:
    std::unique_ptr<QWidget> m_original;
    std::unique_ptr<QWidget> m_saved;
};

void TestDesignerRoundTrip::initTestCase()
{
    m_original.reset(BuildOriginalForm());
    m_saved.reset(BuildSavedForm());
}

void TestDesignerRoundTrip::savedFormNamesTheSameUiClass()
{
    static const QRegularExpression className(QStringLiteral("<class>(\\w+)</class>"));
    const QString original = className.match(ReadFile(HOLVASTER_FORM)).captured(1);
    const QString saved = className.match(ReadFile(HOLVASTER_SAVED_FORM)).captured(1);
    QVERIFY(!original.isEmpty());
    if (original != m_original->objectName())
        QEXPECT_FAIL("", "Designer names the Ui class after the form's object name", Abort);
    QCOMPARE(saved, original);
}

void TestDesignerRoundTrip::buildsTheSameObjects()
{
    QCOMPARE(Objects(m_saved.get()), Objects(m_original.get()));
}

void TestDesignerRoundTrip::setsTheSamePropertiesInTheSameOrder_data()
{
    QTest::addColumn<QStringList>("original");
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<QString>("expectedFailure");

    // One row per object, its steps in the order the generated code takes them.
    const QStringList original = Steps(ReadFile(HOLVASTER_ORIGINAL_UIC));
    const QStringList saved = Steps(ReadFile(HOLVASTER_SAVED_UIC));
    QVERIFY(!original.isEmpty());
    const auto of = [](const QStringList &steps, const QString &object) {
        QStringList own;
        for (const QString &step : steps) {
            if (step.startsWith(object + QLatin1Char('.'))
                || step.startsWith(object + QLatin1String(" = ")))
                own += step;
        }
        return own;
    };
    QStringList objects;
    for (const QString &step : original + saved) {
        const QString object = step.section(QRegularExpression(QStringLiteral("[. ]")), 0, 0);
        if (!objects.contains(object))
            objects += object;
    }
    for (const QString &name : objects) {
        const QStringList originalSteps = of(original, name);
        const QObject *object = m_original->objectName() == name
                                    ? m_original.get()
                                    : m_original->findChild<QObject *>(name);
        // Designer writes a widget's properties in the order its class declares them (Qt's
        // own first, dynamic ones last); a description in another order cannot come back.
        QString expectedFailure;
        if (object) {
            QList<int> declared;
            for (const QString &step : originalSteps) {
                if (!step.contains(QLatin1Char('.')))
                    continue;
                const QByteArray property = PropertyOfSetter(object, step.section('.', 1));
                const int index = object->metaObject()->indexOfProperty(property);
                declared += index >= 0 ? index : std::numeric_limits<int>::max();
                if (Unwritable(object, property)) {
                    expectedFailure = QStringLiteral("Designer cannot write %1, of a type it "
                                                     "does not know")
                                          .arg(QString::fromUtf8(property));
                }
            }
            if (!std::is_sorted(declared.begin(), declared.end()))
                expectedFailure = QStringLiteral("the description sets the properties in "
                                                 "another order than the class declares them");
        }
        QTest::newRow(qPrintable(name)) << originalSteps << of(saved, name) << expectedFailure;
    }
}

void TestDesignerRoundTrip::setsTheSamePropertiesInTheSameOrder()
{
    QFETCH(QStringList, original);
    QFETCH(QStringList, saved);
    QFETCH(QString, expectedFailure);
    // Designer writes the geometry of every widget outside a layout, set or not.
    saved.removeIf([&original](const QString &step) {
        return step.endsWith(QLatin1String(".setGeometry")) && !original.contains(step);
    });
    if (!expectedFailure.isEmpty())
        QEXPECT_FAIL("", qPrintable(expectedFailure), Abort);
    QCOMPARE(saved, original);
}

void TestDesignerRoundTrip::propertiesHaveTheSameValues_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("original");
    QTest::addColumn<QVariant>("saved");
    QTest::addColumn<bool>("notReadable");

    const QSet<QString> named = NamedValues(ReadFile(HOLVASTER_FORM));
    QList<QObject *> originals{m_original.get()};
    originals += m_original->findChildren<QObject *>();
    for (QObject *original : originals) {
        if (original->objectName().isEmpty() || original->objectName().startsWith("qt_"))
            continue;
        QObject *saved = original == m_original.get()
                             ? m_saved.get()
                             : m_saved->findChild<QObject *>(original->objectName());
        if (!saved)
            continue; // reported by buildsTheSameObjects
        const auto savedValues = Values(saved);
        for (const auto &[name, value] : Values(original)) {
            auto it = std::find_if(savedValues.begin(), savedValues.end(),
                                   [&name](const auto &pair) { return pair.first == name; });
            const QVariant savedValue = it == savedValues.end() ? QVariant() : it->second;
            const QString where = original->objectName() + QLatin1Char('.')
                                  + QString::fromUtf8(name);
            if (!Same(savedValue, value)) {
                // A property read wrongly spoils those it feeds (a colour, its palette): such
                // rows are expected to fail while any property of the widget is unreadable.
                bool notReadable = false;
                for (const QString &property : named) {
                    if (property.section('.', 0, 0) == original->objectName()
                        && NameNotReadable(original, property.section('.', 1).toUtf8()))
                        notReadable = true;
                }
                QTest::newRow(qPrintable(where))
                    << original->objectName() << name << value << savedValue << notReadable;
            }
        }
    }
    // A row that always holds keeps the test from passing for want of rows.
    QTest::newRow("form.objectName") << m_original->objectName() << QByteArray("objectName")
                                     << QVariant(m_original->objectName())
                                     << QVariant(m_saved->objectName()) << false;
}

void TestDesignerRoundTrip::propertiesHaveTheSameValues()
{
    QFETCH(QVariant, original);
    QFETCH(QVariant, saved);
    QFETCH(bool, notReadable);
    if (notReadable)
        QEXPECT_FAIL("", "a property of the widget is written by name but is no registered "
                         "enumeration", Abort);
    QCOMPARE(saved, original);
}

QTEST_MAIN(TestDesignerRoundTrip)
#include "tst_designer_roundtrip.moc"
