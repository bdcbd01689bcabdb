/*
 * Builds the patient data window's grid columns, grid level, tables, fields and data links in code
 * from the constant definition arrays, storing each new object into the window field that its
 * member pointer names. The constructor registers the creation handler, runs setupUi, then creates
 * the columns and finally the tables, so the description's grid and view exist before anything is
 * attached to them. FormCreate later creates each table's storage and posts one row into each. To
 * add, drop or reorder a field or column, change its definition array.
 */
#include "window/IsikuandmedPats.h"

#include <span>
#include <type_traits>
#include <variant>

// Starts null; the constructor does not assign it.
TfmIsikuAndmed *fmIsikuAndmed = nullptr;

namespace {

using TWindow = TfmIsikuAndmed;

// Where a component lands among the window's fields; the field's type is the component's class.
template <typename T>
using TSlot = T *TWindow::*;

// The alternative held in Slot decides which field class CreateTables constructs, and Slot is also
// the window field that receives it.
struct TFieldDefinition
{
    // A new field kind needs its own alternative here and a window field of that class.
    std::variant<TSlot<TStringField>, TSlot<TWideStringField>, TSlot<TIntegerField>,
                 TSlot<TBooleanField>>
        Slot;
    const char *Name;
    const char *FieldName;
    int Size = 0; // 0: the kind's default
    bool Visible = true;
};

// One table with its ordered fields and the data link bound to it.
struct TTableDefinition
{
    TSlot<TClientDataSet> Table;
    const char *Name;
    const char *ProviderName;
    // Fields are created in this array's order.
    std::span<const TFieldDefinition> Fields;
    TSlot<TDataSource> Link;
    const char *LinkName;
};

// One grid column, bound by FieldName to a field of the contact-person table.
struct TColumnDefinition
{
    TSlot<TcxGridDBColumn> Slot;
    const char *Name;
    const char *FieldName;
    int Width = 0; // 0: the default width
    bool Visible = true;
};

// Entries without a size, such as IsikuKood, keep the field kind's default because CreateTables
// calls setSize only for positive sizes.
const TFieldDefinition IsikFields[] = {
    {&TWindow::cdIsikPereNimi, "cdIsikPereNimi", "PereNimi", 50},
    {&TWindow::cdIsikIsikuKood, "cdIsikIsikuKood", "IsikuKood"},
    {&TWindow::cdIsikRiik, "cdIsikRiik", "Riik", 50},
    {&TWindow::cdIsikSelgitus, "cdIsikSelgitus", "Selgitus", 500},
    {&TWindow::cdIsikLinn, "cdIsikLinn", "Linn", 100},
    {&TWindow::cdIsikPohjus, "cdIsikPohjus", "Pohjus", 255},
    {&TWindow::cdIsikTookoht, "cdIsikTookoht", "Tookoht", 255},
    {&TWindow::cdIsikEPost, "cdIsikEPost", "EPost", 150},
    {&TWindow::cdIsikSynniaeg, "cdIsikSynniaeg", "Synniaeg", 50},
};

// The last two entries give size 0 with Visible false, so only setVisible(false) is applied to
// them.
const TFieldDefinition KontaktisikudFields[] = {
    {&TWindow::cdKontaktisikudKontaktIsikID, "cdKontaktisikudKontaktIsikID", "KontaktIsikID"},
    {&TWindow::cdKontaktisikudIsikID, "cdKontaktisikudIsikID", "IsikID"},
    {&TWindow::cdKontaktisikudIsikukood, "cdKontaktisikudIsikukood", "Isikukood"},
    {&TWindow::cdKontaktisikudPerenimi, "cdKontaktisikudPerenimi", "Perenimi", 200},
    {&TWindow::cdKontaktisikudEesnimi, "cdKontaktisikudEesnimi", "Eesnimi", 200},
    {&TWindow::cdKontaktisikudTelefon, "cdKontaktisikudTelefon", "Telefon", 100},
    {&TWindow::cdKontaktisikudMobiilTelefon, "cdKontaktisikudMobiilTelefon", "MobiilTelefon", 25},
    {&TWindow::cdKontaktisikudEmail, "cdKontaktisikudEmail", "Email", 255},
    {&TWindow::cdKontaktisikudAadress, "cdKontaktisikudAadress", "Aadress", 255},
    {&TWindow::cdKontaktisikudSeosPatsiendigaID, "cdKontaktisikudSeosPatsiendigaID",
     "SeosPatsiendigaID"},
    {&TWindow::cdKontaktisikudArveSaaja, "cdKontaktisikudArveSaaja", "ArveSaaja"},
    {&TWindow::cdKontaktisikudKontaktIsikuIsikID, "cdKontaktisikudKontaktIsikuIsikID",
     "KontaktIsikuIsikID", 0, false},
    {&TWindow::cdKontaktisikudEsmaneKontaktIsik, "cdKontaktisikudEsmaneKontaktIsik",
     "EsmaneKontaktIsik", 0, false},
};

// The person table gets an empty provider name, while the contact-person table names
// dspKontaktisikud.
const TTableDefinition Tables[] = {
    {&TWindow::cdIsik, "cdIsik", "", IsikFields, &TWindow::dsIsik, "dsIsik"},
    {&TWindow::cdKontaktisikud, "cdKontaktisikud", "dspKontaktisikud", KontaktisikudFields,
     &TWindow::dsKontaktisikud, "dsKontaktisikud"},
};

// Ten columns against thirteen fields: KontaktIsikID, IsikID and KontaktIsikuIsikID get no column,
// and the EsmaneKontaktIsik column is created hidden.
const TColumnDefinition KontaktisikudColumns[] = {
    {&TWindow::cxGridKontaktisikudDBTableView1Isikukood,
     "cxGridKontaktisikudDBTableView1Isikukood", "Isikukood"},
    {&TWindow::cxGridKontaktisikudDBTableView1Perenimi, "cxGridKontaktisikudDBTableView1Perenimi",
     "Perenimi", 250},
    {&TWindow::cxGridKontaktisikudDBTableView1Eesnimi, "cxGridKontaktisikudDBTableView1Eesnimi",
     "Eesnimi", 250},
    {&TWindow::cxGridKontaktisikudDBTableView1Telefon, "cxGridKontaktisikudDBTableView1Telefon",
     "Telefon", 160},
    {&TWindow::cxGridKontaktisikudDBTableView1MobiilTelefon,
     "cxGridKontaktisikudDBTableView1MobiilTelefon", "MobiilTelefon"},
    {&TWindow::cxGridKontaktisikudDBTableView1Email, "cxGridKontaktisikudDBTableView1Email",
     "Email"},
    {&TWindow::cxGridKontaktisikudDBTableView1Aadress, "cxGridKontaktisikudDBTableView1Aadress",
     "Aadress"},
    {&TWindow::cxGridKontaktisikudDBTableView1SeosPatsiendigaID,
     "cxGridKontaktisikudDBTableView1SeosPatsiendigaID", "SeosPatsiendigaID"},
    {&TWindow::cxGridKontaktisikudDBTableView1ArveSaaja,
     "cxGridKontaktisikudDBTableView1ArveSaaja", "ArveSaaja"},
    {&TWindow::cxGridKontaktisikudDBTableView1EsmaneKontaktIsik,
     "cxGridKontaktisikudDBTableView1EsmaneKontaktIsik", "EsmaneKontaktIsik", 0, false},
};

} // namespace

TfmIsikuAndmed::TfmIsikuAndmed(QWidget *AOwner)
    : TForm(AOwner)
{
    // The description names the creation handler; it is called directly, not through Qt.
    RegisterHandler(QStringLiteral("FormCreate"),
                    [this](QObject *ASender) { FormCreate(ASender); });
    // Must run before the two builders, which use the grid and its table view that the description
    // creates.
    setupUi(this);
    // Columns before tables, matching the order the header describes.
    CreateGridColumns();
    CreateTables();
}

void TfmIsikuAndmed::CreateGridColumns()
{
    for (const TColumnDefinition &definition : KontaktisikudColumns) {
        // Each column is created with the grid's table view as its parent.
        auto *column = new TcxGridDBColumn(cxGridKontaktisikudDBTableView1);
        column->setObjectName(QLatin1String(definition.Name));
        column->setFieldName(QLatin1String(definition.FieldName));
        column->setWidth(definition.Width);
        column->setVisible(definition.Visible);
        // Stores the column in the window field its definition names, so code can reach it by that
        // field.
        this->*definition.Slot = column;
    }
    // The description's tab order holds the grid itself. Once its level shows the view, the
    // grid passes the focus to the view (and Qt moves both in the focus chain), so put the view
    // back in the grid's place, between the grid's neighbours.
    const auto tabStop = [this](QWidget *AFrom, bool ANext) {
        // Steps from AFrom through the focus chain, skipping widgets without Tab focus and any
        // inside the grid; if it loops back to AFrom, it returns AFrom itself.
        QWidget *widget = AFrom;
        do {
            widget = ANext ? widget->nextInFocusChain() : widget->previousInFocusChain();
        } while (widget != AFrom
                 && (!(widget->focusPolicy() & Qt::TabFocus)
                     || cxGridKontaktisikud->isAncestorOf(widget)));
        return widget;
    };
    // The neighbours are taken before the level is attached, because attaching it moves the grid
    // and view in the focus chain.
    QWidget *before = tabStop(cxGridKontaktisikud, false);
    QWidget *after = tabStop(cxGridKontaktisikud, true);
    cxGridKontaktisikudLevel1 = new TcxGridLevel(cxGridKontaktisikud);
    cxGridKontaktisikudLevel1->setObjectName(QStringLiteral("cxGridKontaktisikudLevel1"));
    cxGridKontaktisikudLevel1->setGridView(cxGridKontaktisikudDBTableView1);
    // For a chain A, grid, B, before is A and after is B, giving the tab order A, view, B.
    QWidget::setTabOrder(before, cxGridKontaktisikudDBTableView1);
    QWidget::setTabOrder(cxGridKontaktisikudDBTableView1, after);
}

void TfmIsikuAndmed::CreateTables()
{
    // The tables come last and stay closed; the creation handler opens them.
    for (const TTableDefinition &definition : Tables) {
        // The table stays closed here; FormCreate calls CreateDataSet on it.
        auto *table = new TClientDataSet(this);
        table->setObjectName(QLatin1String(definition.Name));
        table->setProviderName(QLatin1String(definition.ProviderName));
        this->*definition.Table = table;
        for (const TFieldDefinition &field : definition.Fields) {
            // The lambda derives the field class from the slot's pointee, so a
            // TSlot<TIntegerField> creates a TIntegerField with the table as parent.
            std::visit(
                [&](auto slot) {
                    using TFieldClass = std::remove_pointer_t<
                        std::remove_reference_t<decltype(this->*slot)>>;
                    auto *created = new TFieldClass(table);
                    created->setObjectName(QLatin1String(field.Name));
                    created->setFieldName(QLatin1String(field.FieldName));
                    // Zero or negative sizes leave the kind's own size unchanged.
                    if (field.Size > 0)
                        created->setSize(field.Size);
                    created->setVisible(field.Visible);
                    this->*slot = created;
                },
                field.Slot);
        }
        // The data link is made after all of the table's fields and is bound to that table.
        auto *link = new TDataSource(this);
        link->setObjectName(QLatin1String(definition.LinkName));
        link->setDataSet(table);
        this->*definition.Link = link;
    }
}

void TfmIsikuAndmed::FormCreate(QObject *Sender)
{
    Q_UNUSED(Sender);

    // Narrow values are Windows-1257 bytes, stored as they are.
    cdIsik->CreateDataSet();
    // Field values are set between Insert and Post, which stores them as one new row.
    cdIsik->Insert();
    cdIsikPereNimi->setAsAnsiString("ARVEK TIIRAKAS");
    cdIsikIsikuKood->setAsAnsiString("900000000012");
    cdIsikSynniaeg->setAsAnsiString("02.12.1976");
    cdIsikRiik->setAsAnsiString("Eesti");
    cdIsikSelgitus->setAsAnsiString("See on EMO-sse p\xF6\xF6rdumiser p\xF5hjuse selgitus.");
    cdIsikLinn->setAsAnsiString("Viljandi");
    cdIsikPohjus->setAsAnsiString("Trauma (kukkumine, l\xF6\xF6k)");
    cdIsikTookoht->setAsAnsiString("AS Hea Asutus");
    cdIsikEPost->setAsAnsiString("arvek.tiirakas@example.com");
    cdIsik->Post();

    // Only four contact fields get values; the rest of this row is left unset.
    cdKontaktisikud->CreateDataSet();
    cdKontaktisikud->Insert();
    cdKontaktisikudIsikukood->setAsAnsiString("90000000003");
    // The two names are wide-string fields, so they take QString values through setAsString rather
    // than narrow bytes.
    cdKontaktisikudPerenimi->setAsString(QStringLiteral("TIIRAKAS"));
    cdKontaktisikudEesnimi->setAsString(QStringLiteral("ARVEK"));
    cdKontaktisikudTelefon->setAsAnsiString("+372000123");
    cdKontaktisikud->Post();
}
