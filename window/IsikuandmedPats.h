#pragma once

#include "platform/application/Form.h"
#include "platform/controls/Panel.h"
#include "platform/controls/cxDBButtonEdit.h"
#include "platform/controls/cxDBEdit.h"
#include "platform/controls/cxDBLabel.h"
#include "platform/controls/cxDBMemo.h"
#include "platform/controls/cxGroupBox.h"
#include "platform/controls/cxLabel.h"
#include "platform/controls/cxScrollBox.h"
#include "platform/dataset/BooleanField.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/IntegerField.h"
#include "platform/dataset/StringField.h"
#include "platform/dataset/WideStringField.h"
#include "platform/grid/cxGrid.h"
#include "platform/grid/cxGridDBTableView.h"
#include "styling/cxButtonZu.h"

#include <memory>

namespace Ui {
class fmIsikuAndmed;
}

// The patient's personal data window. Its controls come from its Designer description; its
// tables, fields, data links and grid columns are built in code right after, in description
// order, from the definitions in the .cpp. Its creation handler seeds the tables. Each
// component is a field of the window under its description name.
class TfmIsikuAndmed : public TForm
{
    Q_OBJECT

public:
    explicit TfmIsikuAndmed(QWidget *AOwner = nullptr);
    ~TfmIsikuAndmed() override;

    // The creation handler: creates both tables and seeds one demonstration row in each.
    void FormCreate(QObject *Sender);

    // Controls, in description order.
    TPanel *PanelPohi = nullptr;
    TcxScrollBox *cxScrollBoxIsik = nullptr;
    TcxGroupBox *cxGroupBoxYldandmed = nullptr;
    TcxLabel *cxLabelNimi = nullptr;
    TcxLabel *cxLabelIsikukood = nullptr;
    TcxDBLabel *cxDBLabelIsikukood = nullptr;
    TcxDBLabel *cxDBLabelNimi = nullptr;
    TcxLabel *cxLabelSynniaeg = nullptr;
    TcxLabel *cxLabelKindlustus = nullptr;
    TcxDBLabel *cxDBLabelSynniaeg = nullptr;
    TcxDBLabel *cxDBLabelKindlustatus = nullptr;
    TcxGroupBox *cxGroupBoxKontaktandmed = nullptr;
    TcxLabel *cxLabelMobiil = nullptr;
    TcxLabel *cxLabelTelefon = nullptr;
    TcxLabel *cxLabelEPost = nullptr;
    TcxDBTextEdit *cxDBTextEditEPost = nullptr;
    TcxDBTextEdit *cxDBTextEditMobiil = nullptr;
    TcxDBTextEdit *cxDBTextEditTelefon = nullptr;
    TcxGroupBox *cxGroupBoxElukoht = nullptr;
    TcxLabel *cxLabelRiik = nullptr;
    TcxLabel *cxLabelLinnVald = nullptr;
    TcxLabel *cxLabelAadress = nullptr;
    TcxDBButtonEdit *cxDBButtonEditLinnVald = nullptr;
    TcxDBButtonEdit *cxDBButtonEditRiik = nullptr;
    TcxDBTextEdit *cxDBTextEditAadress = nullptr;
    TcxGroupBox *cxGroupBoxTookoht = nullptr;
    TcxLabel *cxLabelTookoht = nullptr;
    TcxLabel *cxLabelAmet = nullptr;
    TcxDBTextEdit *cxDBTextEditTookoht = nullptr;
    TcxDBTextEdit *cxDBTextEditAmet = nullptr;
    TcxGroupBox *cxGroupBoxKontaktisikud = nullptr;
    TcxButtonZu *cxButtonZuLisaKontaktisik = nullptr;
    TcxButtonZu *cxButtonZuKustutaKontaktisik = nullptr;
    TcxGrid *cxGridKontaktisikud = nullptr;
    TcxGridDBTableView *cxGridKontaktisikudDBTableView1 = nullptr;
    TcxGroupBox *cxGroupBoxPoordumine = nullptr;
    TcxDBMemo *cxDBMemoPohjus = nullptr;
    TcxDBMemo *cxDBMemoSelgitus = nullptr;
    TcxButtonZu *cxButtonZuPoordumisePohjus = nullptr;
    TcxLabel *cxLabelPohjused = nullptr;
    TcxLabel *cxLabelSelgitus = nullptr;
    TcxButtonZu *cxButtonZuKinnita = nullptr;
    TcxLabel *cxLabelPoordumineKohustuslik = nullptr;
    TcxLabel *cxLabelKontaktisikKohustuslik = nullptr;
    TcxLabel *cxLabelKontaktandmedKohustulik = nullptr;

    // The grid's columns and level.
    TcxGridDBColumn *cxGridKontaktisikudDBTableView1Isikukood = nullptr;
    TcxGridDBColumn *cxGridKontaktisikudDBTableView1Perenimi = nullptr;
    TcxGridDBColumn *cxGridKontaktisikudDBTableView1Eesnimi = nullptr;
    TcxGridDBColumn *cxGridKontaktisikudDBTableView1Telefon = nullptr;
    TcxGridDBColumn *cxGridKontaktisikudDBTableView1MobiilTelefon = nullptr;
    TcxGridDBColumn *cxGridKontaktisikudDBTableView1Email = nullptr;
    TcxGridDBColumn *cxGridKontaktisikudDBTableView1Aadress = nullptr;
    TcxGridDBColumn *cxGridKontaktisikudDBTableView1SeosPatsiendigaID = nullptr;
    TcxGridDBColumn *cxGridKontaktisikudDBTableView1ArveSaaja = nullptr;
    TcxGridDBColumn *cxGridKontaktisikudDBTableView1EsmaneKontaktIsik = nullptr;
    TcxGridLevel *cxGridKontaktisikudLevel1 = nullptr;

    // The person table, its fields and its data link.
    TClientDataSet *cdIsik = nullptr;
    TStringField *cdIsikPereNimi = nullptr;
    TStringField *cdIsikIsikuKood = nullptr;
    TStringField *cdIsikRiik = nullptr;
    TStringField *cdIsikSelgitus = nullptr;
    TStringField *cdIsikLinn = nullptr;
    TStringField *cdIsikPohjus = nullptr;
    TStringField *cdIsikTookoht = nullptr;
    TStringField *cdIsikEPost = nullptr;
    TStringField *cdIsikSynniaeg = nullptr;
    TDataSource *dsIsik = nullptr;

    // The contact-person table, its fields and its data link.
    TClientDataSet *cdKontaktisikud = nullptr;
    TIntegerField *cdKontaktisikudKontaktIsikID = nullptr;
    TIntegerField *cdKontaktisikudIsikID = nullptr;
    TStringField *cdKontaktisikudIsikukood = nullptr;
    TWideStringField *cdKontaktisikudPerenimi = nullptr;
    TWideStringField *cdKontaktisikudEesnimi = nullptr;
    TStringField *cdKontaktisikudTelefon = nullptr;
    TStringField *cdKontaktisikudMobiilTelefon = nullptr;
    TStringField *cdKontaktisikudEmail = nullptr;
    TStringField *cdKontaktisikudAadress = nullptr;
    TIntegerField *cdKontaktisikudSeosPatsiendigaID = nullptr;
    TBooleanField *cdKontaktisikudArveSaaja = nullptr;
    TIntegerField *cdKontaktisikudKontaktIsikuIsikID = nullptr;
    TBooleanField *cdKontaktisikudEsmaneKontaktIsik = nullptr;
    TDataSource *dsKontaktisikud = nullptr;

private:
    void BindControls();
    void CreateGridColumns();
    void CreateTables();

    std::unique_ptr<Ui::fmIsikuAndmed> FUi;
};

extern TfmIsikuAndmed *fmIsikuAndmed;
