#include "platform/application/Form.h"

#include "platform/application/Application.h"
#include "platform/application/WindowFrame.h"
#include "platform/core/Component.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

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

void TForm::RegisterHandler(const QString &AName, THandler AHandler)
{
    FHandlers.insert(AName, std::move(AHandler));
}

void TForm::DoCreate()
{
    if (FOnCreate.isEmpty())
        return;
    const auto handler = FHandlers.constFind(FOnCreate);
    if (handler == FHandlers.cend()) {
        qWarning("%s: no creation handler named %s", qPrintable(objectName()),
                 qPrintable(FOnCreate));
        return;
    }
    try {
        (*handler)(this);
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

QRect TForm::CentredClientArea(const QSize &ASize, const QMargins &AFrame, const QRect &AArea)
{
    const QPoint frame = CentredPosition(ASize.grownBy(AFrame), AArea);
    return {frame + QPoint(AFrame.left(), AFrame.top()), ASize};
}

void TForm::Show()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // The native window exists from here on, so the frame can be asked for and the
        // geometry below is the client area's.
        create();
        FCentreArea = screen->availableGeometry();
        FPlacedFrame = WindowFrame::Expected(windowHandle());
        setGeometry(CentredClientArea(size(), FPlacedFrame, FCentreArea));
        FFrameToCheck = true;
        windowHandle()->installEventFilter(this);
    }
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

bool TForm::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    QWindow *window = windowHandle();
    if (FFrameToCheck && AWatched == window && AEvent->type() == QEvent::Expose
        && window->isExposed()) {
        // The window manager has framed the window by now. Place it again if the frame is not
        // the one expected, unless the window was maximised or minimised meanwhile.
        FFrameToCheck = false;
        window->removeEventFilter(this);
        const QMargins frame = window->frameMargins();
        if (frame != FPlacedFrame && windowState() == Qt::WindowNoState) {
            FPlacedFrame = frame;
            setGeometry(CentredClientArea(size(), frame, FCentreArea));
        }
    }
    return QWidget::eventFilter(AWatched, AEvent);
}
