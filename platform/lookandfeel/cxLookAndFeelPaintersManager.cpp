/*
 * Keeps the painters in a vector sorted by CompareNames and registers the ultra-flat painter when
 * the singleton is built. Register refuses a name already present, inserts at the position found
 * by binary search and then emits PainterAdded. GetPainter scans the list linearly, so lookups do
 * not depend on the order. Only A to Z are folded, so any other character must match exactly.
 */
#include "platform/lookandfeel/cxLookAndFeelPaintersManager.h"

#include "platform/lookandfeel/cxUltraFlatLookAndFeelPainter.h"

#include <algorithm>

namespace {

char16_t FoldLetter(char16_t ALetter)
{
    return (ALetter >= u'A' && ALetter <= u'Z') ? static_cast<char16_t>(ALetter - u'A' + u'a')
                                                 : ALetter;
}

} // namespace

TcxLookAndFeelPaintersManager::TcxLookAndFeelPaintersManager()
{
    Register(std::make_unique<TcxUltraFlatLookAndFeelPainter>());
}

TcxLookAndFeelPaintersManager::~TcxLookAndFeelPaintersManager() = default;

bool TcxLookAndFeelPaintersManager::Register(std::unique_ptr<TcxCustomLookAndFeelPainter> APainter)
{
    if (!APainter)
        return false;
    const QString name = APainter->LookAndFeelName();
    TcxCustomLookAndFeelPainter *existing = nullptr;
    // The duplicate check has to come first, because lower_bound alone would insert an equal name
    // next to the existing one; "ultraflat" counts as a duplicate of "UltraFlat".
    if (GetPainter(name, existing))
        return false; // APainter goes out of scope here and is destroyed
    const auto position = std::lower_bound(
        FPainters.begin(), FPainters.end(), name,
        [](const std::unique_ptr<TcxCustomLookAndFeelPainter> &APainterAt, const QString &AName) {
            return CompareNames(APainterAt->LookAndFeelName(), AName) < 0;
        });
    TcxCustomLookAndFeelPainter *added = FPainters.insert(position, std::move(APainter))->get();
    // The signal is emitted only after insertion, so a listener that calls GetPainter while
    // handling it finds the new painter.
    emit PainterAdded(added);
    return true;
}

bool TcxLookAndFeelPaintersManager::GetPainter(QStringView AName,
                                               TcxCustomLookAndFeelPainter *&APainter) const
{
    for (const auto &painter : FPainters) {
        if (CompareNames(painter->LookAndFeelName(), AName) == 0) {
            APainter = painter.get();
            return true;
        }
    }
    return false;
}

int TcxLookAndFeelPaintersManager::Count() const
{
    return static_cast<int>(FPainters.size());
}

TcxCustomLookAndFeelPainter *TcxLookAndFeelPaintersManager::Painter(int AIndex) const
{
    return FPainters.at(static_cast<std::size_t>(AIndex)).get();
}

int TcxLookAndFeelPaintersManager::CompareNames(QStringView ALeft, QStringView ARight)
{
    const qsizetype common = std::min(ALeft.size(), ARight.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t left = FoldLetter(ALeft[i].unicode());
        const char16_t right = FoldLetter(ARight[i].unicode());
        if (left != right)
            return left < right ? -1 : 1;
    }
    // When one name is a prefix of the other, the shorter one sorts first: "Ultra" against
    // "UltraFlat" gives -1.
    return ALeft.size() == ARight.size() ? 0 : (ALeft.size() < ARight.size() ? -1 : 1);
}

TcxLookAndFeelPaintersManager &cxLookAndFeelPaintersManager()
{
    // Built on the first call, which also registers the ultra-flat painter; C++ runs this
    // initialization only once, even when first calls happen at the same time.
    static TcxLookAndFeelPaintersManager manager;
    return manager;
}
