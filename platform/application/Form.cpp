#include "platform/application/Form.h"

#include "platform/application/Application.h"
#include "platform/core/Component.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>

TForm::TForm(QWidget *parent)
    : QWidget(parent)
{
}

void TForm::setColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(true);
}

void TForm::setFontHeight(int pixels)
{
    QFont pixelFont = font();
    pixelFont.setPixelSize(pixels);
    setFont(pixelFont);
}

void TForm::AfterConstruction()
{
    // Components are resolved in description order.
    const QList<QObject *> components = findChildren<QObject *>();
    for (QObject *component : components) {
        if (auto *loaded = dynamic_cast<TLoadedComponent *>(component))
            loaded->Loaded();
    }
    DoCreate();
    if (m_visibleOnCreate)
        Show();
}

void TForm::DoCreate()
{
    if (m_onCreate.isEmpty())
        return;
    try {
        QObject *sender = this;
        if (!QMetaObject::invokeMethod(this, m_onCreate.toUtf8().constData(), Qt::DirectConnection,
                                       Q_ARG(QObject *, sender))) {
            qWarning("%s: no creation handler named %s", qPrintable(objectName()),
                     qPrintable(m_onCreate));
        }
    } catch (const std::exception &error) {
        TApplication::ShowException(error);
    }
}

QPoint TForm::CentredPosition(const QSize &size, const QRect &area)
{
    const int left = area.x() + (area.width() - size.width()) / 2;
    const int top = area.y() + (area.height() - size.height()) / 2;
    return {qMax(left, area.x()), qMax(top, area.y())};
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
