/*
 * Gives the bottom-panel painter its registry name; all other drawing is inherited from
 * TzuButtonPainter.
 */
#include "styling/ZuBottmPanelButtonPainter.h"

#include "styling/cxButtonZu.h"

QString TZuBottmPanelButtonPainter::LookAndFeelName() const
{
    return QString::fromLatin1(ZUBOTTOMPANELBUTTONPAINTER);
}
