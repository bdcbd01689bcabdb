#include "platform/application/Form.h"

#include "platform/application/Application.h"
#include "platform/core/Component.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>

TForm::TForm(QWidget *AParent)
    : QWidget(AParent)
{
}

void TForm::setColor(const QColor &AColor)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, AColor);
    setPalette(p);
    setAutoFillBackground(true);
}

void TForm::setFontHeight(int APixels)
{
    QFont pixelFont = font();
    pixelFont.setPixelSize(APixels);
    setFont(pixelFont);
}

void TForm::AfterConstruction()
{
    // Components are resolved in description order. A name that does not resolve is reported
    // now, one box per component, and the window still opens.
    const QList<QObject *> components = findChildren<QObject *>();
    for (QObject *component : components) {
        auto *loaded = dynamic_cast<TLoadedComponent *>(component);
        if (!loaded)
            continue;
        try {
            loaded->Loaded();
        } catch (const std::exception &error) {
            TApplication::ShowException(error);
        }
    }
    DoCreate();
    if (FVisibleOnCreate)
        Show();
}

void TForm::DoCreate()
{
    if (FOnCreate.isEmpty())
        return;
    try {
        QObject *sender = this;
        if (!QMetaObject::invokeMethod(this, FOnCreate.toUtf8().constData(), Qt::DirectConnection,
                                       Q_ARG(QObject *, sender))) {
            qWarning("%s: no creation handler named %s", qPrintable(objectName()),
                     qPrintable(FOnCreate));
        }
    } catch (const std::exception &error) {
        TApplication::ShowException(error);
    }
}

QPoint TForm::CentredPosition(const QSize &ASize, const QRect &AArea)
{
    const int left = AArea.x() + (AArea.width() - ASize.width()) / 2;
    const int top = AArea.y() + (AArea.height() - ASize.height()) / 2;
    return {qMax(left, AArea.x()), qMax(top, AArea.y())};
}

void TForm::Show()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(CentredPosition(size(), screen->availableGeometry()));
    show();
    activateWindow();
    if (!focusWidget()) {
        // The first control in tab order that can take the focus.
        for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this)) {
                w->setFocus(Qt::ActiveWindowFocusReason);
                break;
            }
        }
    }
}
