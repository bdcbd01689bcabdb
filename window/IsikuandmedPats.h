#pragma once

#include "platform/application/Form.h"
#include "ui_IsikuandmedPats.h"

// The patient's personal data window. Its components, the two tables included, are built from
// its description; its code only seeds the tables when the window is created.
class TfmIsikuAndmed : public TForm, public Ui::TfmIsikuAndmed
{
    Q_OBJECT

public:
    explicit TfmIsikuAndmed(QWidget *parent = nullptr);

    // The creation handler: creates both tables and seeds one demonstration row in each.
    Q_INVOKABLE void FormCreate(QObject *Sender);
};

extern TfmIsikuAndmed *fmIsikuAndmed;
