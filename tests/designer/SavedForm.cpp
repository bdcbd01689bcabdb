/*
 * Builds a TForm through SAVED_UI_CLASS's setupUi; the caller owns the returned widget.
 */
#include "BuiltForms.h"

#include "SavedUiClass.h"
#include "ui_IsikuandmedPatsSaved.h"

QWidget *BuildSavedForm()
{
    auto *form = new TForm;
    SAVED_UI_CLASS ui;
    ui.setupUi(form);
    return form;
}
