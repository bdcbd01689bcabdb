/*
 * Holds a control's native-style flag and skin name, emitting Changed only when a value really
 * changes. It also resolves the skin name to a registered painter, falling back to the ultra-flat
 * one.
 */
#include "platform/lookandfeel/LookAndFeel.h"

TcxLookAndFeel::TcxLookAndFeel(QObject *AParent)
    : QObject(AParent)
{
}

void TcxLookAndFeel::SetNativeStyle(bool AValue)
{
    if (FNativeStyle == AValue)
        return;
    FNativeStyle = AValue;
    emit Changed();
}

void TcxLookAndFeel::SetSkinName(const QString &AValue)
{
    if (FSkinName == AValue)
        return;
    FSkinName = AValue;
    emit Changed();
}

TcxCustomLookAndFeelPainter *TcxLookAndFeel::Painter() const
{
    TcxLookAndFeelPaintersManager &manager = cxLookAndFeelPaintersManager();
    TcxCustomLookAndFeelPainter *painter = nullptr;
    if (!FSkinName.isEmpty() && manager.GetPainter(FSkinName, painter))
        return painter;
    // An empty name or an unknown skin reaches this fallback.
    manager.GetPainter(QString::fromLatin1(cxUltraFlatPainterName), painter);
    return painter;
}
