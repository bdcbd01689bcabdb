#pragma once

class QWidget;

// The window's form built by the code uic generates from the description as it is.
QWidget *BuildOriginalForm();
// The same form built by the code uic generates from what Qt Designer saves of it.
QWidget *BuildSavedForm();
