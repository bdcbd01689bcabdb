/*
 * Shows an error once control returns to the event loop. Its message is copied, since the caught
 * exception will be gone by then. Without a widget application it only goes to qWarning.
 */
#include "platform/dataset/DatabaseError.h"

#include "platform/application/Application.h"

#include <QApplication>
#include <QTimer>

void ShowDatabaseError(const std::exception &AError)
{
    const auto *own = dynamic_cast<const Exception *>(&AError);
    const Exception copy(own ? own->Message() : QString::fromLocal8Bit(AError.what()));
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QTimer::singleShot(0, qApp, [copy] { TApplication::ShowException(copy); });
    else
        qWarning("%s", qPrintable(copy.Message()));
}
