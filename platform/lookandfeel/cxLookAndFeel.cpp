/*
 * Stores the native-style flag and the skin name and emits Changed only on a real change. Painter
 * is looked up in the registry on every call rather than cached, so a skin registered later is
 * used from the next paint on.
 */
#include "platform/lookandfeel/cxLookAndFeel.h"

#include "platform/lookandfeel/cxLookAndFeelPaintersManager.h"
#include "platform/lookandfeel/cxUltraFlatLookAndFeelPainter.h"

TcxLookAndFeel::TcxLookAndFeel(QObject *AParent)
    : QObject(AParent)
{
    connect(&cxLookAndFeelPaintersManager(), &TcxLookAndFeelPaintersManager::PainterAdded, this,
            [this](TcxCustomLookAndFeelPainter *APainter) {
                if (!FSkinName.isEmpty()
                    && TcxLookAndFeelPaintersManager::CompareNames(APainter->LookAndFeelName(),
                                                                   FSkinName) == 0)
                    emit Changed();
            });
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
    // An empty or unregistered name falls back to the ultra-flat painter, which the registry adds
    // when it is built.
    if (!FSkinName.isEmpty() && manager.GetPainter(FSkinName, painter))
        return painter;
    manager.GetPainter(QString::fromLatin1(ULTRA_FLAT_PAINTER_NAME), painter);
    return painter;
}
