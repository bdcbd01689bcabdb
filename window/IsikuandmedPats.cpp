#include "window/IsikuandmedPats.h"

TfmIsikuAndmed *fmIsikuAndmed = nullptr;

TfmIsikuAndmed::TfmIsikuAndmed(QWidget *parent)
    : TForm(parent)
{
    setupUi(this);
}

void TfmIsikuAndmed::FormCreate(QObject *Sender)
{
    Q_UNUSED(Sender);

    // Narrow values are Windows-1257 bytes, stored as they are.
    cdIsik->CreateDataSet();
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

    cdKontaktisikud->CreateDataSet();
    cdKontaktisikud->Insert();
    cdKontaktisikudIsikukood->setAsAnsiString("90000000003");
    cdKontaktisikudPerenimi->setAsString(QStringLiteral("TIIRAKAS"));
    cdKontaktisikudEesnimi->setAsString(QStringLiteral("ARVEK"));
    cdKontaktisikudTelefon->setAsAnsiString("+372000123");
    cdKontaktisikud->Post();
}
