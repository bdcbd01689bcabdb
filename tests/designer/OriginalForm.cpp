/*
 * Builds a TForm through ORIGINAL_UI_CLASS's setupUi; the caller owns the returned widget.
 */
#include "BuiltForms.h"

#include "ui_IsikuandmedPatsOriginal.h"

QWidget *BuildOriginalForm()
{
    auto *form = new TForm;
    ORIGINAL_UI_CLASS ui;
    ui.setupUi(form);
    return form;
}
