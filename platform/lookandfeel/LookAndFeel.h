#pragma once

#include "platform/lookandfeel/LookAndFeelPainters.h"

#include <QObject>
#include <QString>

// How a control is drawn: natively by the Qt style, or by a registered painter named by
// SkinName (found without regard to letter case), else by the ultra-flat painter.
class TcxLookAndFeel : public QObject
{
    Q_OBJECT

public:
    explicit TcxLookAndFeel(QObject *AParent = nullptr);

    bool NativeStyle() const { return FNativeStyle; }
    void SetNativeStyle(bool AValue);

    QString SkinName() const { return FSkinName; }
    void SetSkinName(const QString &AValue);

    // The painter that draws the control when NativeStyle is off.
    TcxCustomLookAndFeelPainter *Painter() const;

signals:
    void Changed();

private:
    bool FNativeStyle = true;
    QString FSkinName;
};
