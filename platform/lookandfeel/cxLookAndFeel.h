#pragma once

#include "platform/lookandfeel/cxCustomLookAndFeelPainter.h"

#include <QObject>
#include <QString>

// How a control is drawn: natively by the Qt style, or by a registered painter named by
// SkinName (found without regard to letter case), else by the ultra-flat painter. It listens
// to the painter registry, so a control whose skin is registered later is redrawn with it.
class TcxLookAndFeel : public QObject
{
    Q_OBJECT

public:
    explicit TcxLookAndFeel(QObject *AParent = nullptr);

    // Whether the Qt style draws the control (the default) instead of a painter.
    bool NativeStyle() const { return FNativeStyle; }
    void SetNativeStyle(bool AValue);

    // Name of the painter that draws the control when NativeStyle is off.
    QString SkinName() const { return FSkinName; }
    void SetSkinName(const QString &AValue);

    // The painter that draws the control when NativeStyle is off.
    TcxCustomLookAndFeelPainter *Painter() const;

signals:
    // A setting changed, or the painter named by SkinName was registered.
    void Changed();

private:
    bool FNativeStyle = true;
    QString FSkinName;
};
