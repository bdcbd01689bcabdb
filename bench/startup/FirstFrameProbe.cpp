// Linked into the start-up benchmark's programs: ends the program once its first window has
// painted its first frame.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class FirstFrameFilter : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        // The first widget painted: a window covered by its children never paints itself.
        if (!m_done && event->type() == QEvent::Paint && widget) {
            m_done = true;
            // Quit once this frame has been painted and flushed to the screen.
            QTimer::singleShot(0, qApp, [] {
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool m_done = false;
};

void installProbe()
{
    qApp->installEventFilter(new FirstFrameFilter);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
