#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

// Answers every message box that comes up, modal, with the given button, keeping each box's text
// and buttons: for tests whose action shows a box from within a nested event loop.
class BoxAnswerer : public QObject
{
public:
    explicit BoxAnswerer(QMessageBox::StandardButton AAnswer = QMessageBox::Ok)
        : FAnswer(AAnswer)
    {
        connect(&FTimer, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            texts.append(box->text());
            buttons = box->standardButtons();
            box->button(FAnswer)->click();
        });
        FTimer.start(10);
    }

    QStringList texts;
    QMessageBox::StandardButtons buttons;

private:
    QMessageBox::StandardButton FAnswer;
    QTimer FTimer;
};
