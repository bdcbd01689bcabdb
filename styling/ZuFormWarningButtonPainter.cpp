/*
 * Gives the warning-kind painter its registry name as a QString.
 */
#include "styling/ZuFormWarningButtonPainter.h"

#include "styling/cxButtonZu.h"

QString TZuFormWarningButtonPainter::LookAndFeelName() const
{
    return QString::fromLatin1(ZUFORMWARNINGBUTTONPAINTER);
}
