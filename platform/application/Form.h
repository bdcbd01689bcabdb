#pragma once

#include <QColor>
#include <QHash>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>

// A window built from a description. After its description is built, the window resolves the
// names its components give each other, runs its creation handler and, when described as
// visible, shows itself centred, frame included, on the primary screen.
//
// Described properties (set them with stdset="0" in a .ui file, so that uic does not call
// QWidget::setVisible while the window is being built):
//   OnCreate: the name of the window's creation handler, void Handler(QObject *Sender), which the
//             window's class makes known with RegisterHandler
//   Visible:  show the window as soon as the creation handler has run
//   Color:    the colour of the client area
//   FontHeight: the height of the window's font in 96-DPI pixels (its em size); every control
//             without a font of its own inherits it
class TForm : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString OnCreate READ OnCreate WRITE setOnCreate)
    Q_PROPERTY(bool Visible READ VisibleOnCreate WRITE setVisibleOnCreate)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(int FontHeight READ FontHeight WRITE setFontHeight)

public:
    explicit TForm(QWidget *AParent = nullptr);

    // A handler of the window's that the description may name (OnCreate); it is called directly,
    // so an error it raises reaches the window's own catch without crossing Qt.
    using THandler = std::function<void(QObject *ASender)>;
    void RegisterHandler(const QString &AName, THandler AHandler);

    QString OnCreate() const { return FOnCreate; }
    void setOnCreate(const QString &AHandler) { FOnCreate = AHandler; }
    bool VisibleOnCreate() const { return FVisibleOnCreate; }
    void setVisibleOnCreate(bool AVisible) { FVisibleOnCreate = AVisible; }
    QColor Color() const { return palette().color(QPalette::Window); }
    void setColor(const QColor &AColor);
    int FontHeight() const { return font().pixelSize(); }
    void setFontHeight(int APixels);

    // Completes the window once its description is built: resolves component names (a name
    // that does not resolve is shown in the error box), runs the creation handler (an error it
    // raises is shown and creation goes on), shows the window if it is described as visible.
    void AfterConstruction();
    // Shows the window centred on the primary screen's available area, title bar and borders
    // included, never with the frame's top-left corner outside that area, and activates it with
    // the focus on the first control in tab order. The frame is asked of the window system
    // before the window is shown; where it proves different once the window is first exposed,
    // the window is placed again then, once, before anything of it is painted.
    void Show();

    // The top-left corner that centres a window of this size in the area.
    static QPoint CentredPosition(const QSize &ASize, const QRect &AArea);
    // The client area of a window of this size that, with this frame around it, is centred in
    // the area.
    static QRect CentredClientArea(const QSize &ASize, const QMargins &AFrame,
                                   const QRect &AArea);

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void DoCreate();

    QString FOnCreate;
    QHash<QString, THandler> FHandlers;
    bool FVisibleOnCreate = false;
    // The area the window is centred in and the frame it was placed with, until it is first
    // exposed.
    QRect FCentreArea;
    QMargins FPlacedFrame;
    bool FFrameToCheck = false;
};
