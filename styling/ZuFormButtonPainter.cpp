/*
 * Gives the form painter its registry name, ZUFORMBUTTONPAINTER.
 */
#include "styling/ZuFormButtonPainter.h"

#include "styling/cxButtonZu.h"

QString TZuFormButtonPainter::LookAndFeelName() const
{
    return QString::fromLatin1(ZUFORMBUTTONPAINTER);
}
