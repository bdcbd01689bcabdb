/*
 * Builds a fresh TfmIsikuAndmed window for every test and checks it through Qt Test: layout, child
 * order, tables, fields and data links, seeded values, focus and tab order, editing and posting,
 * resizing, rendered pixels, focus outlines, buddies and a translated context menu beside the
 * grid's delete question. init creates the window and waits until it is active, and cleanup
 * destroys it, so no test sees another's edits, focus or translator. The helpers in the anonymous
 * namespace find a child by object name and read a widget's visible text whatever its class.
 * TabCycle is shared by the focus-order test and the rows of the focus-outline test.
 */
#include "window/IsikuandmedPats.h"

#include "platform/application/ToolkitTranslator.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/grid/cxGrid.h"
#include "platform/grid/cxGridDBTableView.h"

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// AfterConstruction must run before the window is handed out. tablesFieldsAndLinks builds a window
// without it and finds both tables closed, so any test that needs the seeded rows has to come
// through here.
std::unique_ptr<TfmIsikuAndmed> MakeWindow()
{
    auto window = std::make_unique<TfmIsikuAndmed>();
    window->AfterConstruction();
    return window;
}

// findChild searches all descendants, not just direct children. A missing name calls qFatal, which
// aborts the whole run rather than failing one check, so a misspelt row name stops every later
// test too.
QWidget *Find(QWidget *window, const char *name)
{
    auto *widget = window->findChild<QWidget *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no component named %s", name);
    return widget;
}

// Tries label, group box and push button in that order. Any other widget yields an empty string,
// and that is what the rows with an empty caption expect.
QString Caption(const QWidget *widget)
{
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (auto *box = qobject_cast<const QGroupBox *>(widget))
        return box->title();
    if (auto *button = qobject_cast<const QPushButton *>(widget))
        return button->text();
    return {};
}

// Covers editors as well: a line edit's text or a plain-text edit's whole content. Everything else
// falls back to Caption, so the one comparison in components works for labels, edits, memos and
// sections alike.
QString Text(const QWidget *widget)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(widget))
        return edit->text();
    if (auto *memo = qobject_cast<const QPlainTextEdit *>(widget))
        return memo->toPlainText();
    return Caption(widget);
}

// The expected focus order, starting from the control that has the focus as soon as the window
// opens. Its 15 entries are the number of Tab presses firstFocusAndTabCycle makes before it
// expects to be back on the first one.
const QStringList TabCycle = {
    "cxDBTextEditEPost", "cxDBTextEditMobiil", "cxDBTextEditTelefon", "cxDBButtonEditLinnVald",
    "cxDBButtonEditRiik", "cxDBTextEditAadress", "cxDBTextEditTookoht", "cxDBTextEditAmet",
    "cxButtonZuLisaKontaktisik", "cxButtonZuKustutaKontaktisik", "cxGridKontaktisikud",
    "cxDBMemoPohjus", "cxDBMemoSelgitus", "cxButtonZuPoordumisePohjus", "cxButtonZuKinnita"};

// How a component's size is given: fixed in the description, or following the caption or font.
enum Sizing { Fixed, AutoSize, AutoHeight };

} // namespace

// Qt Test runs each private slot as a test function, calling init before it and cleanup after it.
// A slot with a _data twin runs once for each row that the twin adds.
class tst_Window : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window();
    void components_data();
    void components();
    void descriptionOrder();
    void tablesFieldsAndLinks();
    void everyBindingResolves();
    void seededValues();
    void unboundControlsAreEmptyAndLookNormal();
    void firstFocusAndTabCycle();
    void tabEntrySelectsAll();
    void tabLeavesTheGridWithOrWithoutAnEditor_data();
    void tabLeavesTheGridWithOrWithoutAnEditor();
    void emailRefusesThe151stCharacter();
    void unboundEditsChangeNothing_data();
    void unboundEditsChangeNothing();
    void editedEmailGoesIntoTheFieldOnTab();
    void ctrlEnterInButtonEditDoesNothing();
    void onlyThePanelFollowsTheWindow();
    void pixels();
    void focusShowsAlike_data();
    void focusShowsAlike();
    void buddiesAndAccessibleNames();
    void deleteQuestionStaysAsGivenInEstonian();

private:
    // Owned by the fixture: replaced in every init and reset in every cleanup, so it is null
    // between tests.
    std::unique_ptr<TfmIsikuAndmed> m_window;
};

void tst_Window::init()
{
    m_window = MakeWindow();
    // The keyboard tests need an active window. If activation times out, init fails and Qt Test
    // does not run the test function that follows.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void tst_Window::cleanup()
{
    // Destroys the window before the next init builds another, so fixture windows never exist side
    // by side. ctrlEnterInButtonEditDoesNothing counts top-level widgets and depends on this.
    m_window.reset();
}

void tst_Window::window()
{
    QCOMPARE(m_window->objectName(), QStringLiteral("fmIsikuAndmed"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("fmIsikuAndmedpats"));
    QCOMPARE(m_window->size(), QSize(1264, 761));
    QCOMPARE(m_window->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(m_window->font().family(), QStringLiteral("Arial"));
    // QFont::pixelSize returns -1 when the size was set in points, so this also requires the font
    // to have been given in pixels.
    QCOMPARE(m_window->font().pixelSize(), 19);
    QVERIFY(!m_window->font().bold());
}

void tst_Window::components_data()
{
    // Each row's tag is the component's object name; components reads it back with currentDataTag
    // to find the widget.
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("sizing");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("fontPixels");
    QTest::addColumn<bool>("bold");

    // pixels defaults to 19, the window's own font size. A value of 0 makes components skip every
    // font check for that row.
    auto row = [](const char *name, const char *cls, const char *parent, QRect geometry,
                  Sizing sizing, const QString &caption, int pixels = 19, bool bold = false) {
        QTest::newRow(name) << QString::fromLatin1(cls) << QString::fromLatin1(parent)
                            << geometry << int(sizing) << caption << pixels << bold;
    };
    // Short aliases for the parent names the rows below repeat.
    const char *yld = "cxGroupBoxYldandmed";
    const char *kontakt = "cxGroupBoxKontaktandmed";
    const char *elukoht = "cxGroupBoxElukoht";
    const char *tookoht = "cxGroupBoxTookoht";
    const char *isikud = "cxGroupBoxKontaktisikud";
    const char *poord = "cxGroupBoxPoordumine";
    const char *box = "cxScrollBoxIsik";

    row("PanelPohi", "TPanel", "fmIsikuAndmed", {0, 0, 1264, 761}, Fixed, {});
    row("cxScrollBoxIsik", "TcxScrollBox", "PanelPohi", {0, 0, 1264, 761}, Fixed, {});
    row(yld, "TcxGroupBox", box, {29, 21, 588, 140}, Fixed, u"Üldandmed"_qs);
    row(kontakt, "TcxGroupBox", box, {653, 21, 578, 140}, Fixed, u"Kontaktandmed"_qs);
    row(elukoht, "TcxGroupBox", box, {29, 181, 588, 122}, Fixed, u"Tegelik elukoht"_qs);
    row(tookoht, "TcxGroupBox", box, {653, 174, 575, 122}, Fixed, u"Töökoha andmed"_qs);
    row(isikud, "TcxGroupBox", box, {29, 321, 1199, 160}, Fixed, u"Kontaktisikud"_qs);
    row(poord, "TcxGroupBox", box, {29, 505, 1201, 193}, Fixed, u"Pöördumine EMO-sse"_qs);

    // AutoSize rows give 0 for width and height. components compares the size with the widget's
    // sizeHint instead, so only the position in the rect is used, here (23, 19) inside the first
    // section.
    row("cxLabelNimi", "TcxLabel", yld, {23, 19, 0, 0}, AutoSize, u"Ees- ja perekonnanimi:"_qs);
    row("cxLabelIsikukood", "TcxLabel", yld, {129, 50, 0, 0}, AutoSize, u"Isikukood:"_qs);
    row("cxDBLabelIsikukood", "TcxDBLabel", yld, {225, 50, 336, 25}, Fixed, u"900000000012"_qs);
    row("cxDBLabelNimi", "TcxDBLabel", yld, {226, 19, 343, 26}, Fixed, u"ARVEK TIIRAKAS"_qs,
        19, true);
    row("cxLabelSynniaeg", "TcxLabel", yld, {131, 79, 0, 0}, AutoSize, u"Sünniaeg:"_qs);
    row("cxLabelKindlustus", "TcxLabel", yld, {12, 105, 0, 0}, AutoSize,
        u"Tervisekassa kindlustus:"_qs);
    row("cxDBLabelSynniaeg", "TcxDBLabel", yld, {225, 79, 334, 25}, Fixed, u"02.12.1976"_qs);
    row("cxDBLabelKindlustatus", "TcxDBLabel", yld, {225, 105, 334, 33}, Fixed, {});

    row("cxLabelMobiil", "TcxLabel", kontakt, {67, 17, 0, 0}, AutoSize, u"Mobiiltelefon:"_qs);
    row("cxLabelTelefon", "TcxLabel", kontakt, {106, 49, 0, 0}, AutoSize, u"Telefon:"_qs);
    row("cxLabelEPost", "TcxLabel", kontakt, {109, 87, 0, 0}, AutoSize, u"E-post:"_qs);
    // AutoHeight rows fix the width (358 here) but take the height from the sizeHint, so the 0
    // height in the rect is never read.
    row("cxDBTextEditEPost", "TcxDBTextEdit", kontakt, {187, 86, 358, 0}, AutoHeight,
        u"arvek.tiirakas@example.com"_qs);
    row("cxDBTextEditMobiil", "TcxDBTextEdit", kontakt, {187, 14, 182, 0}, AutoHeight, {});
    row("cxDBTextEditTelefon", "TcxDBTextEdit", kontakt, {187, 50, 182, 0}, AutoHeight, {});

    row("cxLabelRiik", "TcxLabel", elukoht, {172, 23, 0, 0}, AutoSize, u"Riik:"_qs);
    row("cxLabelLinnVald", "TcxLabel", elukoht, {129, 57, 0, 0}, AutoSize, u"Linn/vald:"_qs);
    row("cxLabelAadress", "TcxLabel", elukoht, {132, 91, 0, 0}, AutoSize, u"Aadress:"_qs);
    row("cxDBButtonEditLinnVald", "TcxDBButtonEdit", elukoht, {221, 50, 348, 0}, AutoHeight,
        u"Viljandi"_qs);
    row("cxDBButtonEditRiik", "TcxDBButtonEdit", elukoht, {221, 16, 348, 0}, AutoHeight,
        u"Eesti"_qs);
    row("cxDBTextEditAadress", "TcxDBTextEdit", elukoht, {221, 84, 348, 0}, AutoHeight, {});

    row("cxLabelTookoht", "TcxLabel", tookoht, {105, 17, 0, 0}, AutoSize, u"Töökoht:"_qs);
    row("cxLabelAmet", "TcxLabel", tookoht, {122, 53, 0, 0}, AutoSize, u"Amet:"_qs);
    row("cxDBTextEditTookoht", "TcxDBTextEdit", tookoht, {187, 16, 358, 0}, AutoHeight,
        u"AS Hea Asutus"_qs);
    row("cxDBTextEditAmet", "TcxDBTextEdit", tookoht, {187, 52, 358, 0}, AutoHeight, {});

    // The grid and the buttons: only their places are this window's concern.
    row("cxButtonZuLisaKontaktisik", "", isikud, {886, 16, 97, 25}, Fixed, u"Lisa uus"_qs, 0);
    row("cxButtonZuKustutaKontaktisik", "", isikud, {1014, 16, 145, 25}, Fixed,
        u"Kustuta valitud"_qs, 0);
    // The empty class name makes components skip the class check, and the 0 font size skips the
    // font checks, for all four of these rows.
    row("cxGridKontaktisikud", "", isikud, {16, 43, 1153, 110}, Fixed, {}, 0);

    row("cxDBMemoPohjus", "TcxDBMemo", poord, {16, 79, 481, 98}, Fixed,
        u"Trauma (kukkumine, löök)"_qs);
    row("cxDBMemoSelgitus", "TcxDBMemo", poord, {526, 79, 643, 98}, Fixed,
        u"See on EMO-sse pöördumiser põhjuse selgitus."_qs);
    row("cxButtonZuPoordumisePohjus", "", poord, {16, 27, 209, 25}, Fixed,
        u"Vali põhjus(ed)..."_qs, 0);
    row("cxLabelPohjused", "TcxLabel", poord, {16, 57, 0, 0}, AutoSize, u"Põhjus(ed):"_qs);
    row("cxLabelSelgitus", "TcxLabel", poord, {541, 51, 0, 0}, AutoSize, u"Selgitus:"_qs);

    row("cxButtonZuKinnita", "", box, {1002, 704, 201, 29}, Fixed, u"Kinnitan andmed"_qs, 0);
    // The three asterisk markers sit on the scroll box itself rather than in a section and use a
    // 30-pixel font. pixels expects red in each of them.
    row("cxLabelPoordumineKohustuslik", "TcxLabel", box, {239, 494, 0, 0}, AutoSize, u"*"_qs,
        30);
    row("cxLabelKontaktisikKohustuslik", "TcxLabel", box, {164, 309, 0, 0}, AutoSize, u"*"_qs,
        30);
    row("cxLabelKontaktandmedKohustulik", "TcxLabel", box, {807, 9, 0, 0}, AutoSize, u"*"_qs,
        30);
}

void tst_Window::components()
{
    QFETCH(QString, className);
    QFETCH(QString, parentName);
    QFETCH(QRect, geometry);
    QFETCH(int, sizing);
    QFETCH(QString, caption);
    QFETCH(int, fontPixels);
    QFETCH(bool, bold);

    const QByteArray name = QTest::currentDataTag();
    // currentDataTag returns the name passed to newRow, which is the object name being checked.
    QWidget *widget = Find(m_window.get(), name.constData());
    if (!className.isEmpty())
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    // The parent is matched by object name, so a widget placed in another section fails here even
    // when its coordinates are right.
    QVERIFY(widget->parentWidget());
    QCOMPARE(widget->parentWidget()->objectName(), parentName);
    // isVisible is true only when the widget and every one of its ancestors are shown.
    QVERIFY(widget->isVisible());

    QCOMPARE(widget->pos(), geometry.topLeft());
    // For example, the cxLabelNimi row must sit at exactly (23, 19) in its section and be as large
    // as its sizeHint. The cxDBTextEditEPost row must be 358 wide, with its height taken from the
    // hint.
    switch (sizing) {
    case Fixed:
        QCOMPARE(widget->size(), geometry.size());
        break;
    case AutoSize:
        QCOMPARE(widget->size(), widget->sizeHint());
        // A widget whose sizeHint is empty would pass the size comparison above; a positive width
        // rules that out.
        QVERIFY(widget->width() > 0);
        break;
    case AutoHeight:
        QCOMPARE(widget->width(), geometry.width());
        QCOMPARE(widget->height(), widget->sizeHint().height());
        break;
    }
    QCOMPARE(Text(widget), caption);

    if (fontPixels > 0) {
        QCOMPARE(widget->font().family(), QStringLiteral("Arial"));
        QCOMPARE(widget->font().pixelSize(), fontPixels);
        // QFontInfo reports the font that was actually resolved. Comparing its pixel size as well
        // catches a request that the system met with a different size.
        QCOMPARE(QFontInfo(widget->font()).pixelSize(), fontPixels);
        QCOMPARE(widget->font().bold(), bold);
    }
}

// QObject::children lists widget siblings in stacking order, and raise or lower changes that list.
// Equal lists therefore mean both creation in description order and no restacking.
void tst_Window::descriptionOrder()
{
    // Siblings stand in the order of the description, later ones drawn over earlier ones.
    auto names = [this](const char *parent) {
        QStringList list;
        for (QObject *child : Find(m_window.get(), parent)->children()) {
            // Only named widgets whose names start with "cx" are kept, which leaves out helper
            // children with other names or none.
            if (child->isWidgetType() && !child->objectName().isEmpty()
                && child->objectName().startsWith(u"cx"))
                list << child->objectName();
        }
        return list;
    };
    QCOMPARE(names("cxScrollBoxIsik"),
             QStringList({"cxGroupBoxYldandmed", "cxGroupBoxKontaktandmed", "cxGroupBoxElukoht",
                          "cxGroupBoxTookoht", "cxGroupBoxKontaktisikud", "cxGroupBoxPoordumine",
                          "cxButtonZuKinnita", "cxLabelPoordumineKohustuslik",
                          "cxLabelKontaktisikKohustuslik", "cxLabelKontaktandmedKohustulik"}));
    QCOMPARE(names("cxGroupBoxYldandmed"),
             QStringList({"cxLabelNimi", "cxLabelIsikukood", "cxDBLabelIsikukood",
                          "cxDBLabelNimi", "cxLabelSynniaeg", "cxLabelKindlustus",
                          "cxDBLabelSynniaeg", "cxDBLabelKindlustatus"}));
    QCOMPARE(names("cxGroupBoxKontaktisikud"),
             QStringList({"cxButtonZuLisaKontaktisik", "cxButtonZuKustutaKontaktisik",
                          "cxGridKontaktisikud"}));
    QCOMPARE(names("cxGroupBoxPoordumine"),
             QStringList({"cxDBMemoPohjus", "cxDBMemoSelgitus", "cxButtonZuPoordumisePohjus",
                          "cxLabelPohjused", "cxLabelSelgitus"}));
}

void tst_Window::tablesFieldsAndLinks()
{
    // After the controls come the tables, each followed by its data link.
    QStringList order;
    // Only data sets and data sources are collected, in children() order. Together with the check
    // that the panel is the first child, this puts the controls before the tables.
    for (const QObject *child : m_window->children()) {
        if (qobject_cast<const TClientDataSet *>(child) || qobject_cast<const TDataSource *>(child))
            order << child->objectName();
    }
    QCOMPARE(order, QStringList({"cdIsik", "dsIsik", "cdKontaktisikud", "dsKontaktisikud"}));
    QCOMPARE(m_window->children().first()->objectName(), QStringLiteral("PanelPohi"));
    QCOMPARE(m_window->dsIsik->DataSet(), m_window->cdIsik);
    QCOMPARE(m_window->dsKontaktisikud->DataSet(), m_window->cdKontaktisikud);
    QVERIFY(m_window->dsIsik->Enabled() && m_window->dsIsik->AutoEdit());
    // cdIsik names no provider while cdKontaktisikud does.
    QCOMPARE(m_window->cdIsik->ProviderName(), QString());
    QCOMPARE(m_window->cdKontaktisikud->ProviderName(), QStringLiteral("dspKontaktisikud"));

    // Field objects as the tables declare them: name, field name, kind, size, visibility.
    const auto describe = [](const TClientDataSet *table) {
        // Indexed by the integer value of DataType(); the expected strings below use these words.
        static const char *const kinds[] = {"narrow", "wide", "integer", "Boolean"};
        QStringList fields;
        for (const TField *field : table->Fields()) {
            // For example, the cdIsikEPost field, with FieldName EPost, the first kind, size 150
            // and visible, gives "cdIsikEPost EPost narrow 150". A hidden field gets " hidden"
            // appended through %5.
            fields << QStringLiteral("%1 %2 %3 %4%5")
                          .arg(field->objectName(), field->FieldName(),
                               QLatin1String(kinds[int(field->DataType())]))
                          .arg(field->Size())
                          .arg(field->Visible() ? "" : " hidden");
        }
        return fields;
    };
    QCOMPARE(describe(m_window->cdIsik),
             QStringList({"cdIsikPereNimi PereNimi narrow 50",
                          "cdIsikIsikuKood IsikuKood narrow 20",
                          "cdIsikRiik Riik narrow 50",
                          "cdIsikSelgitus Selgitus narrow 500",
                          "cdIsikLinn Linn narrow 100",
                          "cdIsikPohjus Pohjus narrow 255",
                          "cdIsikTookoht Tookoht narrow 255",
                          "cdIsikEPost EPost narrow 150",
                          "cdIsikSynniaeg Synniaeg narrow 50"}));
    QCOMPARE(describe(m_window->cdKontaktisikud),
             QStringList({"cdKontaktisikudKontaktIsikID KontaktIsikID integer 0",
                          "cdKontaktisikudIsikID IsikID integer 0",
                          "cdKontaktisikudIsikukood Isikukood narrow 20",
                          "cdKontaktisikudPerenimi Perenimi wide 200",
                          "cdKontaktisikudEesnimi Eesnimi wide 200",
                          "cdKontaktisikudTelefon Telefon narrow 100",
                          "cdKontaktisikudMobiilTelefon MobiilTelefon narrow 25",
                          "cdKontaktisikudEmail Email narrow 255",
                          "cdKontaktisikudAadress Aadress narrow 255",
                          "cdKontaktisikudSeosPatsiendigaID SeosPatsiendigaID integer 0",
                          "cdKontaktisikudArveSaaja ArveSaaja Boolean 0",
                          "cdKontaktisikudKontaktIsikuIsikID KontaktIsikuIsikID integer 0 hidden",
                          "cdKontaktisikudEsmaneKontaktIsik EsmaneKontaktIsik Boolean 0 hidden"}));

    // The grid's columns, in order, with their widths (0: default) and visibility.
    QStringList columns;
    // mid(31) drops the first 31 characters, which is the length of
    // "cxGridKontaktisikudDBTableView1". A column named that plus "Perenimi" is therefore reported
    // as "Perenimi".
    for (const TcxGridDBColumn *column : m_window->cxGridKontaktisikudDBTableView1->Columns()) {
        columns << QStringLiteral("%1 %2 %3%4")
                       .arg(column->objectName().mid(31), column->FieldName())
                       .arg(column->Width())
                       .arg(column->Visible() ? "" : " hidden");
    }
    // The KontaktIsikID, IsikID and KontaktIsikuIsikID fields have no column. EsmaneKontaktIsik
    // has one, but it is hidden.
    QCOMPARE(columns,
             QStringList({"Isikukood Isikukood 0", "Perenimi Perenimi 250",
                          "Eesnimi Eesnimi 250", "Telefon Telefon 160",
                          "MobiilTelefon MobiilTelefon 0", "Email Email 0", "Aadress Aadress 0",
                          "SeosPatsiendigaID SeosPatsiendigaID 0", "ArveSaaja ArveSaaja 0",
                          "EsmaneKontaktIsik EsmaneKontaktIsik 0 hidden"}));
    QCOMPARE(m_window->cxGridKontaktisikudLevel1->GridView(),
             m_window->cxGridKontaktisikudDBTableView1);

    // Before the creation handler runs, both tables are closed.
    TfmIsikuAndmed unopened;
    QVERIFY(!unopened.cdIsik->Active());
    QVERIFY(!unopened.cdKontaktisikud->Active());
}

void tst_Window::everyBindingResolves()
{
    // Each control that names a data link is bound to a field of that link's table.
    const QMap<QString, QString> expected = {
        {"cxDBLabelIsikukood", "cdIsikIsikuKood"}, {"cxDBLabelNimi", "cdIsikPereNimi"},
        {"cxDBLabelSynniaeg", "cdIsikSynniaeg"},   {"cxDBTextEditEPost", "cdIsikEPost"},
        {"cxDBButtonEditLinnVald", "cdIsikLinn"},  {"cxDBButtonEditRiik", "cdIsikRiik"},
        {"cxDBTextEditTookoht", "cdIsikTookoht"},  {"cxDBMemoPohjus", "cdIsikPohjus"},
        {"cxDBMemoSelgitus", "cdIsikSelgitus"},
    };
    QMap<QString, QString> bound;
    // findChildren searches at every depth. A binding that names no data source must resolve to no
    // field. Every other binding must resolve to one, and together those must be exactly the nine
    // pairs above, so the four unbound edits and cxDBLabelKindlustatus contribute nothing.
    for (const TcxDataBinding *binding : m_window->findChildren<TcxDataBinding *>()) {
        if (binding->DataSourceName().isEmpty()) {
            QVERIFY(!binding->Field());
            continue;
        }
        // A failure names the control that owns the binding.
        QVERIFY2(binding->Field(), qPrintable(binding->parent()->objectName()));
        bound.insert(binding->parent()->objectName(), binding->Field()->objectName());
    }
    QCOMPARE(bound, expected);
}

void tst_Window::seededValues()
{
    // The table is still browsing after construction, so filling the controls with the seeded
    // values did not start an edit.
    QCOMPARE(m_window->cdIsik->State(), TClientDataSet::dsBrowse);
    QCOMPARE(m_window->cxDBLabelNimi->text(), QStringLiteral("ARVEK TIIRAKAS"));
    QVERIFY(m_window->cxDBLabelNimi->font().bold());
    QCOMPARE(m_window->cxDBLabelIsikukood->text(), QStringLiteral("900000000012"));
    QCOMPARE(m_window->cxDBLabelSynniaeg->text(), QStringLiteral("02.12.1976"));
    QCOMPARE(m_window->cxDBButtonEditRiik->text(), QStringLiteral("Eesti"));
    QCOMPARE(m_window->cxDBButtonEditLinnVald->text(), QStringLiteral("Viljandi"));
    QCOMPARE(m_window->cxDBTextEditTookoht->text(), QStringLiteral("AS Hea Asutus"));
    // Each MaxLength equals the Size of the field behind it in tablesFieldsAndLinks: 150, 50, 100,
    // 255, 255 and 500.
    QCOMPARE(m_window->cxDBTextEditEPost->MaxLength(), 150);
    QCOMPARE(m_window->cxDBButtonEditRiik->MaxLength(), 50);
    QCOMPARE(m_window->cxDBButtonEditLinnVald->MaxLength(), 100);
    QCOMPARE(m_window->cxDBTextEditTookoht->MaxLength(), 255);
    QCOMPARE(m_window->cxDBMemoPohjus->MaxLength(), 255);
    QCOMPARE(m_window->cxDBMemoSelgitus->MaxLength(), 500);
}

void tst_Window::unboundControlsAreEmptyAndLookNormal()
{
    // The four edits with no binding. They must look enabled and writable and take focus from both
    // Tab and clicks, even though unboundEditsChangeNothing shows that input leaves them empty.
    for (QLineEdit *edit : {static_cast<QLineEdit *>(m_window->cxDBTextEditMobiil),
                            static_cast<QLineEdit *>(m_window->cxDBTextEditTelefon),
                            static_cast<QLineEdit *>(m_window->cxDBTextEditAadress),
                            static_cast<QLineEdit *>(m_window->cxDBTextEditAmet)}) {
        QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));
        QVERIFY(edit->isEnabled());
        QVERIFY(!edit->isReadOnly());
        QCOMPARE(edit->focusPolicy(), Qt::StrongFocus);
    }
    QVERIFY(m_window->cxDBLabelKindlustatus->text().isEmpty());
}

void tst_Window::firstFocusAndTabCycle()
{
    // The first entry of TabCycle must have the focus with no click or key press.
    QCOMPARE(QApplication::focusWidget(), m_window->cxDBTextEditEPost);
    QStringList visited;
    for (int i = 0; i < TabCycle.size(); ++i) {
        // A compound control (the grid) holds the focus in one of its parts.
        QWidget *owner = QApplication::focusWidget();
        // The focus can rest in a part of a listed control, such as the grid's viewport or cell
        // editor, so the loop climbs parents until it reaches a listed name. If there is none, the
        // raw focus widget's name is recorded and shows up in the comparison.
        while (owner && !TabCycle.contains(owner->objectName()))
            owner = owner->parentWidget();
        visited << (owner ? owner->objectName() : QApplication::focusWidget()->objectName());
        // After the 15th press the focus wraps from cxButtonZuKinnita back to the first entry,
        // which the check after the loop requires.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(visited, TabCycle);
    QCOMPARE(QApplication::focusWidget(), m_window->cxDBTextEditEPost);

    // Shift+Tab walks back, across the wrap.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    // Backtab from the first entry must wrap to the last one.
    QCOMPARE(QApplication::focusWidget(), m_window->cxButtonZuKinnita);
}

void tst_Window::tabLeavesTheGridWithOrWithoutAnEditor_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("backward");
    QTest::addColumn<QString>("next");
    // Forwards the grid must hand the focus to the memo after it, and backwards to the button
    // before it, whether or not a cell editor is open.
    QTest::newRow("Tab") << false << false << "cxDBMemoPohjus";
    QTest::newRow("Shift+Tab") << false << true << "cxButtonZuKustutaKontaktisik";
    QTest::newRow("Tab from an editor") << true << false << "cxDBMemoPohjus";
    QTest::newRow("Shift+Tab from an editor") << true << true << "cxButtonZuKustutaKontaktisik";
}

void tst_Window::tabLeavesTheGridWithOrWithoutAnEditor()
{
    QFETCH(bool, editing);
    QFETCH(bool, backward);
    QFETCH(QString, next);
    TcxGridDBTableView *view = m_window->cxGridKontaktisikudDBTableView1;
    // The model column is taken from the field's Index, so cell is the Perenimi column of the
    // first row.
    const int surname = m_window->cdKontaktisikud->FieldByName("Perenimi")->Index();
    const QModelIndex cell = view->model()->index(0, surname);
    view->setFocus(Qt::TabFocusReason);
    view->setCurrentIndex(cell);
    if (editing) {
        static_cast<QAbstractItemView *>(view)->edit(cell);
        QVERIFY(view->IsEditing());
        // End moves past the seeded surname, so the typed letters are appended and the expected
        // value is the seed followed by "SON".
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClicks(QApplication::focusWidget(), "SON");
    }
    QTest::keyClick(QApplication::focusWidget(), backward ? Qt::Key_Backtab : Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), next);
    // Leaving the grid either way must close the editor and post the row. The table is then
    // browsing again, and without typing the seeded surname is unchanged.
    QVERIFY(!view->IsEditing());
    // What was typed is in the row, which leaving the grid posted.
    QCOMPARE(m_window->cdKontaktisikud->FieldByName("Perenimi")->AsString(),
             editing ? u"TIIRAKASSON"_qs : u"TIIRAKAS"_qs);
    QCOMPARE(m_window->cdKontaktisikud->State(), TClientDataSet::dsBrowse);
}

void tst_Window::tabEntrySelectsAll()
{
    // Entering by Tab selects the whole text. Three Tabs lead from the e-mail edit through the two
    // telephone edits to the Linn/vald button edit, which must then have its own seeded text
    // selected too.
    QCOMPARE(m_window->cxDBTextEditEPost->selectedText(), m_window->cxDBTextEditEPost->text());
    QTest::keyClick(m_window->cxDBTextEditEPost, Qt::Key_Tab);
    QTest::keyClick(m_window->cxDBTextEditMobiil, Qt::Key_Tab);
    QTest::keyClick(m_window->cxDBTextEditTelefon, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_window->cxDBButtonEditLinnVald);
    QCOMPARE(m_window->cxDBButtonEditLinnVald->selectedText(), QStringLiteral("Viljandi"));
}

void tst_Window::emailRefusesThe151stCharacter()
{
    TcxDBTextEdit *edit = m_window->cxDBTextEditEPost;
    edit->setFocus();
    // Selecting everything first makes the typed characters replace the seeded address.
    edit->selectAll();
    QTest::keyClicks(edit, QString(150, u'a'));
    // The 150 characters exactly fill the MaxLength of 150. The 151st, "b", is refused and the
    // text stays unchanged.
    QCOMPARE(edit->text(), QString(150, u'a'));
    QTest::keyClicks(edit, QStringLiteral("b"));
    QCOMPARE(edit->text(), QString(150, u'a'));
    QTest::keyClick(edit, Qt::Key_Tab);
    // Tab writes all 150 characters into the field, whose Size is also 150.
    QCOMPARE(m_window->cdIsikEPost->AsString(), QString(150, u'a'));
}

void tst_Window::unboundEditsChangeNothing_data()
{
    // Each row names one unbound edit and one of four ways of changing its text.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("action");
    QTest::newRow("typing into the occupation") << "cxDBTextEditAmet" << "type";
    QTest::newRow("pasting into the mobile") << "cxDBTextEditMobiil" << "paste";
    QTest::newRow("typing into the telephone") << "cxDBTextEditTelefon" << "type";
    QTest::newRow("deleting in the address") << "cxDBTextEditAadress" << "delete";
    QTest::newRow("cutting in the occupation") << "cxDBTextEditAmet" << "cut";
}

void tst_Window::unboundEditsChangeNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, action);
    auto *edit = m_window->findChild<TcxDBTextEdit *>(name);
    QVERIFY(edit);
    edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    QVERIFY(edit->hasFocus());

    // Set before every action, so the paste row has something to paste and the cut row starts from
    // a known clipboard.
    QApplication::clipboard()->setText(QStringLiteral("5551234"));
    if (action == "type") {
        QTest::keyClicks(edit, QStringLiteral("Arst"));
    } else if (action == "paste") {
        QTest::keySequence(edit, QKeySequence::Paste);
    } else if (action == "delete") {
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Delete);
    } else {
        edit->selectAll();
        QTest::keySequence(edit, QKeySequence::Cut);
    }
    // Whatever the action, the edit must stay empty and unmodified, the table must keep browsing,
    // and leaving by Tab must not start an edit either.
    QVERIFY(edit->text().isEmpty());
    QVERIFY(!edit->Modified());
    QCOMPARE(m_window->cdIsik->State(), TClientDataSet::dsBrowse);
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(m_window->cdIsik->State(), TClientDataSet::dsBrowse);
}

void tst_Window::editedEmailGoesIntoTheFieldOnTab()
{
    TcxDBTextEdit *edit = m_window->cxDBTextEditEPost;
    QCOMPARE(QApplication::focusWidget(), edit);
    // The edit opened with its text all selected (see tabEntrySelectsAll), so typing replaces the
    // seeded address instead of appending to it.
    QTest::keyClicks(edit, QStringLiteral("uus@example.com"));
    // The first change started editing the row; the field is written when the edit is left.
    QCOMPARE(m_window->cdIsik->State(), TClientDataSet::dsEdit);
    QCOMPARE(m_window->cdIsikEPost->AsString(), QStringLiteral("arvek.tiirakas@example.com"));
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(m_window->cdIsikEPost->AsString(), QStringLiteral("uus@example.com"));
    // Leaving the editor writes the field but does not post the row, so the table stays in edit
    // state.
    QCOMPARE(m_window->cdIsik->State(), TClientDataSet::dsEdit);
    QCOMPARE(edit->text(), QStringLiteral("uus@example.com"));

    // Other bound editors keep working on the same pending row.
    TcxDBMemo *memo = m_window->cxDBMemoPohjus;
    memo->setFocus();
    QTRY_VERIFY(memo->hasFocus());
    // Moving to the end makes Return and the typed word add a second line, so the field becomes
    // the seeded reason, a newline and "Palavik".
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("Palavik"));
    // Tab must leave the memo rather than insert a tab character; the expected value contains
    // none.
    QTest::keyClick(memo, Qt::Key_Tab);
    QCOMPARE(m_window->cdIsikPohjus->AsString(),
             QStringLiteral("Trauma (kukkumine, l\u00f6\u00f6k)\nPalavik"));
    QCOMPARE(m_window->cdIsik->State(), TClientDataSet::dsEdit);
}

void tst_Window::ctrlEnterInButtonEditDoesNothing()
{
    TcxDBButtonEdit *edit = m_window->cxDBButtonEditRiik;
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    // Ctrl+Return must emit ButtonClick exactly once yet change nothing: the text, the table state
    // and the focus all stay put. At most one top-level widget besides this window may exist
    // afterwards.
    QSignalSpy clicks(edit, &TcxDBButtonEdit::ButtonClick);
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    QTRY_COMPARE(clicks.count(), 1);
    QCOMPARE(edit->text(), QStringLiteral("Eesti"));
    QCOMPARE(m_window->cdIsik->State(), TClientDataSet::dsBrowse);
    QCOMPARE(QApplication::focusWidget(), edit);
    QVERIFY(QApplication::topLevelWidgets().size() <= 2);
}

void tst_Window::onlyThePanelFollowsTheWindow()
{
    // QTRY_COMPARE retries because the window system can apply a resize later. The panel must
    // follow the window both up and down, while the scroll box and sections keep their designed
    // rectangles, so no vertical scroll bar appears even at 800 by 500.
    m_window->resize(1500, 900);
    QTRY_COMPARE(m_window->PanelPohi->size(), QSize(1500, 900));
    QCOMPARE(m_window->cxScrollBoxIsik->geometry(), QRect(0, 0, 1264, 761));
    QCOMPARE(m_window->cxGroupBoxKontaktisikud->geometry(), QRect(29, 321, 1199, 160));
    m_window->resize(800, 500);
    QTRY_COMPARE(m_window->PanelPohi->size(), QSize(800, 500));
    QCOMPARE(m_window->cxScrollBoxIsik->geometry(), QRect(0, 0, 1264, 761));
    QVERIFY(!m_window->cxScrollBoxIsik->VertScrollBar()->isVisible());
}

void tst_Window::pixels()
{
    // grab renders in device pixels, so each logical coordinate is scaled. At a ratio of 1.5 the
    // image is 1896 by 1142 (761 × 1.5 = 1141.5, rounded), and point (20, 400) is read at (30,
    // 600).
    const QImage image = m_window->grab().toImage();
    const qreal scale = image.devicePixelRatio();
    QCOMPARE(image.size(), (QSizeF(1264, 761) * scale).toSize());
    auto at = [&](QPoint p) { return image.pixelColor((QPointF(p) * scale).toPoint()); };
    // QRect's bottom and right are inclusive, so the loops visit exactly the scaled width times
    // height pixels.
    auto countIn = [&](const QRect &area, auto predicate) {
        const QRect device(
            (QPointF(area.topLeft()) * scale).toPoint(),
            (QSizeF(area.size()) * scale).toSize());
        int count = 0;
        for (int y = device.top(); y <= device.bottom(); ++y)
            for (int x = device.left(); x <= device.right(); ++x)
                count += predicate(image.pixelColor(x, y)) ? 1 : 0;
        return count;
    };
    // White window, panel and sections.
    for (QPoint p : {QPoint(20, 400), QPoint(1240, 740), QPoint(635, 250), QPoint(640, 650)})
        QCOMPARE(at(p), QColor(Qt::white));

    auto blue = [](QColor c) { return c.blue() > 200 && c.red() < 90 && c.green() < 90; };
    auto red = [](QColor c) { return c.red() > 200 && c.green() < 90 && c.blue() < 90; };
    // Bluish pixels are excluded, so the blue section captions never count as black text.
    auto dark = [](QColor c) { return c.lightness() < 100 && !(c.blue() > 150 && c.red() < 90); };
    for (const QGroupBox *section : m_window->findChildren<QGroupBox *>()) {
        auto *box = static_cast<const TcxGroupBox *>(section);
        // CaptionRect is in the section's own coordinates; mapping the section's origin to the
        // window moves it into the grabbed image.
        const QRect caption = box->CaptionRect().translated(
            box->mapTo(m_window.get(), QPoint(0, 0)));
        // Thresholds grow with the scale: at a ratio of 2 a caption needs more than 40 blue
        // pixels, and it must have no red ones.
        QVERIFY2(countIn(caption, blue) > 20 * scale, qPrintable(box->objectName()));
        QCOMPARE(countIn(caption, red), 0);
    }
    // Every section's frame shows on all four sides, whatever the scale.
    for (const QGroupBox *section : m_window->findChildren<QGroupBox *>()) {
        const QColor frame = section->palette().color(QPalette::Mid);
        auto framed = [&](QColor c) { return c.rgb() == frame.rgb(); };
        // Section geometry is relative to the scroll box, so adding the scroll box's position
        // gives window coordinates.
        const QRect box = section->geometry().translated(m_window->cxScrollBoxIsik->pos());
        const int middle = box.top() + 60;
        // The strips are 2 by 20 on the left and right 60 pixels below the top, 20 by 2 on the
        // bottom, and 20 by 3 near the right end of the top line. At a ratio of 1.5 a 2 by 20
        // strip covers 3 by 30 device pixels, so one matching column already reaches 20.
        for (const QRect &edge : {QRect(box.left(), middle, 2, 20),
                                  QRect(box.right() - 1, middle, 2, 20),
                                  QRect(box.center().x(), box.bottom() - 1, 20, 2),
                                  QRect(box.right() - 60, box.top() + 10, 20, 3)})
            QVERIFY2(countIn(edge, framed) >= 20, qPrintable(section->objectName()));
    }
    // So does each memo's.
    for (const QWidget *memo : {static_cast<QWidget *>(m_window->cxDBMemoPohjus),
                                static_cast<QWidget *>(m_window->cxDBMemoSelgitus)}) {
        // darker(140) divides the value by 1.4, so on a white window the expected frame has a
        // value of 182 (255 × 100 / 140).
        const QColor frame = memo->palette().color(QPalette::Window).darker(140);
        auto framed = [&](QColor c) { return c.rgb() == frame.rgb(); };
        const QRect box(memo->mapTo(m_window.get(), QPoint(0, 0)), memo->size());
        const int middle = box.top() + 40;
        for (const QRect &edge : {QRect(box.left(), middle, 2, 20),
                                  QRect(box.right() - 1, middle, 2, 20),
                                  QRect(box.center().x(), box.top(), 20, 2),
                                  QRect(box.center().x(), box.bottom() - 1, 20, 2)})
            QVERIFY2(countIn(edge, framed) >= 20, qPrintable(memo->objectName()));
    }
    for (const char *name : {"cxLabelPoordumineKohustuslik", "cxLabelKontaktisikKohustuslik",
                             "cxLabelKontaktandmedKohustulik"}) {
        QWidget *marker = Find(m_window.get(), name);
        // The marker's geometry is relative to the scroll box, which sits at (0, 0) in the panel,
        // itself at (0, 0) in the window, so it can be used as window coordinates unchanged.
        QVERIFY2(countIn(marker->geometry(), red) > 10 * scale, name);
    }
    // Captions and values in black.
    QVERIFY(countIn(m_window->cxDBLabelNimi->geometry().translated(
                        m_window->cxGroupBoxYldandmed->pos()), dark) > 100 * scale);
}

namespace {

// The colour of a control's outline on each side (top, right, bottom, left), as the window shows
// it: the first pixel that is not the background, going inwards from the middle of each side.
QList<QColor> OutlineColours(QWidget *AWindow, QWidget *AControl)
{
    // The grab happens at call time, so the outline reflects whichever control holds the focus at
    // that moment.
    const QImage image = AWindow->grab().toImage();
    const qreal scale = image.devicePixelRatio();
    const QRectF box = QRectF(QRectF(AControl->mapTo(AWindow, QPoint(0, 0)), AControl->size()));
    const QRect device((box.topLeft() * scale).toPoint(), (box.size() * scale).toSize());
    const QPoint middle = device.center();
    // The background is sampled two device pixels up and left of the control's corner, just
    // outside it.
    const QColor background = image.pixelColor(device.topLeft() - QPoint(2, 2));
    auto inwards = [&](QPoint from, QPoint step) {
        for (QPoint p = from; device.contains(p); p += step) {
            if (image.pixelColor(p) != background)
                return image.pixelColor(p);
        }
        // An invalid colour means no pixel on that line differed from the background; both grey
        // and focusHue reject it through isValid.
        return QColor();
    };
    return {inwards({middle.x(), device.top()}, {0, 1}),
            inwards({device.right(), middle.y()}, {-1, 0}),
            inwards({middle.x(), device.bottom()}, {0, -1}),
            inwards({device.left(), middle.y()}, {1, 0})};
}

} // namespace

void tst_Window::focusShowsAlike_data()
{
    QTest::addColumn<QString>("control");
    // The edits, button edits and memos of the tab cycle.
    for (const QString &name : TabCycle) {
        // Of TabCycle's entries this keeps ten: six text edits, two button edits and two memos.
        // The buttons and the grid are left out.
        if (name.startsWith(u"cxDBTextEdit") || name.startsWith(u"cxDBButtonEdit")
            || name.startsWith(u"cxDBMemo"))
            QTest::newRow(qPrintable(name)) << name;
    }
}

void tst_Window::focusShowsAlike()
{
    QFETCH(QString, control);
    // The e-mail edit, drawn by the style, shows how an edit looks with the focus: an outline
    // in the highlight's hue instead of grey. At a fractional scale an edge may fall between
    // device pixels and show lighter, so the hue is what is compared.
    QWidget *email = m_window->cxDBTextEditEPost;
    email->setFocus(Qt::TabFocusReason);
    const QColor focus = OutlineColours(m_window.get(), email).first();
    // The focused reference outline must be clearly coloured (saturation above 100) to serve as
    // the hue to match.
    QVERIFY(focus.hsvSaturation() > 100);
    auto grey = [](QColor c) { return c.isValid() && c.hsvSaturation() < 10 && c.value() < 240; };
    auto focusHue = [&](QColor c) {
        return c.isValid() && c.hsvSaturation() > 40 && qAbs(c.hsvHue() - focus.hsvHue()) <= 10;
    };

    QWidget *tested = Find(m_window.get(), qPrintable(control));
    // When the control under test is the reference itself, the focus moves to cxDBTextEditAmet
    // first so that its unfocused outline can be read.
    if (tested == email)
        m_window->cxDBTextEditAmet->setFocus(Qt::TabFocusReason);
    // Unfocused, all four sides must be grey, with saturation below 10 and value below 240.
    for (const QColor &side : OutlineColours(m_window.get(), tested))
        QVERIFY2(grey(side), qPrintable(side.name()));
    tested->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), tested);
    // Focused, all four sides must have saturation above 40 and a hue within 10 degrees of the
    // reference.
    for (const QColor &side : OutlineColours(m_window.get(), tested))
        QVERIFY2(focusHue(side), qPrintable(side.name()));
}

void tst_Window::buddiesAndAccessibleNames()
{
    const QList<QPair<const char *, const char *>> buddies = {
        {"cxLabelNimi", "cxDBLabelNimi"}, {"cxLabelIsikukood", "cxDBLabelIsikukood"},
        {"cxLabelSynniaeg", "cxDBLabelSynniaeg"},
        {"cxLabelKindlustus", "cxDBLabelKindlustatus"},
        {"cxLabelMobiil", "cxDBTextEditMobiil"}, {"cxLabelTelefon", "cxDBTextEditTelefon"},
        {"cxLabelEPost", "cxDBTextEditEPost"}, {"cxLabelRiik", "cxDBButtonEditRiik"},
        {"cxLabelLinnVald", "cxDBButtonEditLinnVald"}, {"cxLabelAadress", "cxDBTextEditAadress"},
        {"cxLabelTookoht", "cxDBTextEditTookoht"}, {"cxLabelAmet", "cxDBTextEditAmet"},
        {"cxLabelPohjused", "cxDBMemoPohjus"}, {"cxLabelSelgitus", "cxDBMemoSelgitus"}};
    for (const auto &[label, buddy] : buddies) {
        // The cast requires each caption to be a QLabel, and its buddy must be the very widget
        // found by the paired name.
        auto *caption = qobject_cast<QLabel *>(Find(m_window.get(), label));
        QVERIFY(caption);
        QCOMPARE(caption->buddy(), Find(m_window.get(), buddy));
    }
    // All three asterisk markers share one accessible name; the grid has its own.
    for (const char *name : {"cxLabelPoordumineKohustuslik", "cxLabelKontaktisikKohustuslik",
                             "cxLabelKontaktandmedKohustulik"})
        QCOMPARE(Find(m_window.get(), name)->accessibleName(), QStringLiteral("kohustuslik"));
    QCOMPARE(Find(m_window.get(), "cxGridKontaktisikud")->accessibleName(),
             QStringLiteral("Kontaktisikud"));
}

void tst_Window::deleteQuestionStaysAsGivenInEstonian()
{
    TToolkitTranslator estonian;
    // LoadFor must succeed for et-EE, or the menu check below would compare untranslated text.
    QVERIFY(estonian.LoadFor({QStringLiteral("et-EE")}));
    QApplication::installTranslator(&estonian);
    // Qt's own menus now speak Estonian...
    std::unique_ptr<QMenu> menu(m_window->cxDBTextEditEPost->createStandardContextMenu());
    // section(u'\t', 0, 0) keeps only the text before a tab, dropping any shortcut text after it.
    const QString firstEntry = menu->actions().value(0)->text().section(u'\t', 0, 0);
    // ...while the grid's delete question keeps its question and its buttons' texts.
    QStringList shown;
    // Armed before Delete is pressed so that it fires from the event loop the question runs while
    // keyClick has not yet returned. It records the active modal box's text and every button's
    // text, then clicks Cancel; if no modal box is active, nothing is recorded.
    QTimer::singleShot(0, [&shown] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown << box->text();
            for (QAbstractButton *button : box->buttons())
                shown << button->text();
            box->button(QMessageBox::Cancel)->click();
        }
    });
    TcxGridDBTableView *view = m_window->cxGridKontaktisikudDBTableView1;
    view->setFocus(Qt::TabFocusReason);
    QTest::keyClick(view, Qt::Key_Delete);
    // Removed straight after the key press, so the comparisons and later tests run without it.
    QApplication::removeTranslator(&estonian);

    QCOMPARE(firstEntry, QStringLiteral("&Võta tagasi"));
    // Sorting makes the comparison independent of the order of the buttons.
    shown.sort();
    QCOMPARE(shown, QStringList({"Cancel", "Delete record?", "OK"}));
    // Cancel must leave the table's single row in place.
    QCOMPARE(m_window->cdKontaktisikud->RecordCount(), 1);
}

// QTEST_MAIN builds the QApplication and runs every slot. The moc include is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_Window)
#include "tst_window.moc"
