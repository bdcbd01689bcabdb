/*
 * Gives the negative-kind painter its registry name as a QString.
 */
#include "styling/ZuFormNegativeButtonPainter.h"

#include "styling/cxButtonZu.h"

QString TZuFormNegativeButtonPainter::LookAndFeelName() const
{
    return QString::fromLatin1(ZUFORMNEGATIVEBUTTONPAINTER);
}
