/*
 * Gives the positive-kind painter its registry name as a QString.
 */
#include "styling/ZuFormPositiveButtonPainter.h"

#include "styling/cxButtonZu.h"

QString TZuFormPositiveButtonPainter::LookAndFeelName() const
{
    return QString::fromLatin1(ZUFORMPOSITIVEBUTTONPAINTER);
}
