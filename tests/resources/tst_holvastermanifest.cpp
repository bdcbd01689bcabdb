// The Windows application manifest: well-formed, and every setting in the namespace Windows
// reads it from (a setting in the wrong namespace is silently ignored).

#include <QFile>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// Each setting's element must carry exactly one of these URIs as its namespace.
const QString ASM_V1 = QStringLiteral("urn:schemas-microsoft-com:asm.v1");
const QString ASM_V3 = QStringLiteral("urn:schemas-microsoft-com:asm.v3");
const QString COMPATIBILITY = QStringLiteral("urn:schemas-microsoft-com:compatibility.v1");
const QString SETTINGS_2005 =
    QStringLiteral("http://schemas.microsoft.com/SMI/2005/WindowsSettings");
const QString SETTINGS_2016 =
    QStringLiteral("http://schemas.microsoft.com/SMI/2016/WindowsSettings");

// One start element flattened by initTestCase; nesting survives only in path.
struct Element
{
    // Sibling elements with the same name share a path, which lets find() return several of them.
    QString path; // local names from the root, joined by "/"
    QString namespaceUri;
    QXmlStreamAttributes attributes;
    QString text;
};

} // namespace

class tst_HolvasterManifest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void setting_data();
    void setting();
    void supportedSystems();

private:
    QList<Element> find(const QString &path) const;

    // Stored in document order, one entry per start element, including the root.
    QList<Element> m_elements;
};

void tst_HolvasterManifest::initTestCase()
{
    QFile file(QStringLiteral(HOLVASTER_MANIFEST_FILE));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    QXmlStreamReader xml(&file);
    QStringList path;
    // Stack of m_elements indexes for the elements still open, kept in step with path.
    QList<qsizetype> open;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            path.append(xml.name().toString());
            // Pushed before the append, so the stored index is exactly where the new element
            // lands.
            open.append(m_elements.size());
            m_elements.append({path.join(u'/'), xml.namespaceUri().toString(),
                               xml.attributes(), QString()});
        } else if (xml.isCharacters() && !xml.isWhitespace() && !open.isEmpty()) {
            // Text goes to the innermost open element, and split character events are
            // concatenated; whitespace-only runs are skipped so indentation does not pollute
            // values.
            m_elements[open.last()].text += xml.text();
        } else if (xml.isEndElement()) {
            path.removeLast();
            open.removeLast();
        }
    }
    // atEnd() also turns true when reading aborts on an error, so the loop stops and this check
    // reports the parse error.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
}

QList<Element> tst_HolvasterManifest::find(const QString &path) const
{
    QList<Element> found;
    for (const Element &element : m_elements) {
        if (element.path == path)
            found.append(element);
    }
    return found;
}

void tst_HolvasterManifest::setting_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("namespaceUri");
    QTest::addColumn<QString>("attribute"); // empty: the element's text
    QTest::addColumn<QString>("value");

    const QString dependency =
        QStringLiteral("assembly/dependency/dependentAssembly/assemblyIdentity");
    const QString level = QStringLiteral(
        "assembly/trustInfo/security/requestedPrivileges/requestedExecutionLevel");
    // The trailing slash lets each row append just the element name.
    const QString settings = QStringLiteral("assembly/application/windowsSettings/");

    QTest::newRow("manifest version") << "assembly" << ASM_V1 << "manifestVersion" << "1.0";
    QTest::newRow("controls name") << dependency << ASM_V1 << "name"
                                   << "Microsoft.Windows.Common-Controls";
    QTest::newRow("controls version") << dependency << ASM_V1 << "version" << "6.0.0.0";
    QTest::newRow("controls type") << dependency << ASM_V1 << "type" << "win32";
    QTest::newRow("controls architecture") << dependency << ASM_V1 << "processorArchitecture"
                                           << "*";
    QTest::newRow("controls language") << dependency << ASM_V1 << "language" << "*";
    QTest::newRow("controls key") << dependency << ASM_V1 << "publicKeyToken"
                                  << "6595b64144ccf1df";
    QTest::newRow("execution level") << level << ASM_V3 << "level" << "asInvoker";
    QTest::newRow("ui access") << level << ASM_V3 << "uiAccess" << "false";
    // An empty attribute makes setting() compare the element's trimmed text instead of an
    // attribute.
    QTest::newRow("dpi aware") << settings + "dpiAware" << SETTINGS_2005 << "" << "true/pm";
    QTest::newRow("dpi awareness") << settings + "dpiAwareness" << SETTINGS_2016 << ""
                                   << "PerMonitorV2";
}

void tst_HolvasterManifest::setting()
{
    QFETCH(QString, path);
    QFETCH(QString, namespaceUri);
    QFETCH(QString, attribute);
    QFETCH(QString, value);

    const QList<Element> found = find(path);
    // Exactly one match is required, so a duplicated or missing element fails rather than picking
    // one.
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().namespaceUri, namespaceUri);
    if (attribute.isEmpty())
        QCOMPARE(found.first().text.trimmed(), value);
    else
        QCOMPARE(found.first().attributes.value(attribute).toString(), value);
}

void tst_HolvasterManifest::supportedSystems()
{
    QSet<QString> ids;
    // No supportedOS elements gives an empty set and fails the comparison; a repeated Id collapses
    // in the set and does not fail.
    for (const Element &element :
         find(QStringLiteral("assembly/compatibility/application/supportedOS"))) {
        QCOMPARE(element.namespaceUri, COMPATIBILITY);
        ids.insert(element.attributes.value(QStringLiteral("Id")).toString());
    }
    const QSet<QString> expected{
        QStringLiteral("{e2011457-1546-43c5-a5fe-008deee3d3f0}"), // Vista
        QStringLiteral("{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"), // 7
        QStringLiteral("{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"), // 8
        QStringLiteral("{1f676c76-80e1-4239-95bb-83d0f6d0da78}"), // 8.1
        QStringLiteral("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"), // 10 and 11
    };
    // Set equality ignores document order but requires every listed Id and no others.
    QCOMPARE(ids, expected);
}

QTEST_GUILESS_MAIN(tst_HolvasterManifest)
#include "tst_holvastermanifest.moc"
