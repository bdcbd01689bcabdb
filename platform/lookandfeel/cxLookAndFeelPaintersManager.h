#pragma once

#include "platform/lookandfeel/cxCustomLookAndFeelPainter.h"

#include <QObject>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

// The process-wide list of painters, which owns them. It starts with the platform's own
// ultra-flat painter, keeps its painters sorted by name and tells its listeners (through
// PainterAdded) of every painter it takes.
class TcxLookAndFeelPaintersManager : public QObject
{
    Q_OBJECT

public:
    TcxLookAndFeelPaintersManager();
    ~TcxLookAndFeelPaintersManager() override;

    // Adds the painter unless one of the same name is registered; then the newcomer is
    // destroyed, the registered one stays as it is and the result is false.
    bool Register(std::unique_ptr<TcxCustomLookAndFeelPainter> APainter);
    // Finds a painter by name (letters A-Z compared without case). On success stores it in
    // APainter and returns true; otherwise leaves APainter as it was.
    bool GetPainter(QStringView AName, TcxCustomLookAndFeelPainter *&APainter) const;

    // Number of registered painters.
    int Count() const;
    // The registered painter at AIndex, in name order.
    TcxCustomLookAndFeelPainter *Painter(int AIndex) const;

    // Painter names compare equal when they differ only in the case of the letters A to Z.
    static int CompareNames(QStringView ALeft, QStringView ARight);

signals:
    // A painter was registered; it is in the list when this is emitted.
    void PainterAdded(TcxCustomLookAndFeelPainter *APainter);

private:
    std::vector<std::unique_ptr<TcxCustomLookAndFeelPainter>> FPainters;
};

// The registry, created on first use; it lives until the process ends.
TcxLookAndFeelPaintersManager &cxLookAndFeelPaintersManager();
