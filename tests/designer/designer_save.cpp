// Opens a form in Qt Designer's own form editor, without its main window, and writes what
// Designer would save: `designer_save form.ui saved.ui class.h`. class.h defines
// SAVED_UI_CLASS, the Ui class uic generates from the saved form. Designer finds its custom
// widget plugins through QT_PLUGIN_PATH, as the application does. Designer's messages go to
// stderr; a form Designer cannot open ends the run with an error.

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerIntegration>

#include <cstdio>

namespace {

bool Write(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: designer_save form.ui saved.ui class.h\n");
        return 2;
    }
    QDesignerComponents::initializeResources();
    QDesignerFormEditorInterface *core = QDesignerComponents::createFormEditor(&app);
    core->setWidgetBox(QDesignerComponents::createWidgetBox(core, nullptr));
    QDesignerComponents::createTaskMenu(core, &app);
    QDesignerComponents::initializePlugins(core);
    core->setPropertyEditor(QDesignerComponents::createPropertyEditor(core, nullptr));
    core->setObjectInspector(QDesignerComponents::createObjectInspector(core, nullptr));
    new QDesignerIntegration(core, &app);

    QDesignerFormWindowInterface *form = core->formWindowManager()->createFormWindow(nullptr);
    QFile input(QString::fromLocal8Bit(argv[1]));
    QString error;
    if (!input.open(QIODevice::ReadOnly) || !form->setContents(&input, &error)) {
        std::fprintf(stderr, "designer_save: cannot open %s: %s\n", argv[1], qPrintable(error));
        return 1;
    }
    const QString saved = form->contents();
    const QRegularExpressionMatch className =
        QRegularExpression(QStringLiteral("<class>([A-Za-z_][A-Za-z0-9_]*)</class>")).match(saved);
    if (!className.hasMatch()) {
        std::fprintf(stderr, "designer_save: the saved form names no class\n");
        return 1;
    }
    const QByteArray header = "#pragma once\n#define SAVED_UI_CLASS Ui_"
                              + className.captured(1).toUtf8() + "\n";
    if (!Write(QString::fromLocal8Bit(argv[2]), saved.toUtf8())
        || !Write(QString::fromLocal8Bit(argv[3]), header)) {
        std::fprintf(stderr, "designer_save: cannot write the saved form\n");
        return 1;
    }
    return 0;
}
