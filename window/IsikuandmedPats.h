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

#include "ui_IsikuandmedPats.h"

// The patient's personal data window. Its controls come from its Designer description (the
// fields of Ui::fmIsikuAndmed, under their description names); its tables, fields, data links
// and grid columns are built in code right after, in description order, from the definitions in
// the .cpp, and are fields of the window too. Its creation handler seeds the tables.
class TfmIsikuAndmed : public TForm, public Ui::fmIsikuAndmed
{
    Q_OBJECT

public:
    explicit TfmIsikuAndmed(QWidget *AOwner = nullptr);

    // The creation handler: creates both tables and seeds one demonstration row in each.
    void FormCreate(QObject *Sender);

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
    void CreateGridColumns();
    void CreateTables();
};

extern TfmIsikuAndmed *fmIsikuAndmed;
