/*
 * A QTranslator that loads one compiled translation only when the user's first interface language
 * is Estonian, and that answers only for the Qt contexts listed below; every other request gets an
 * empty string, so Qt keeps its own text.
 */
#include "platform/application/ToolkitTranslator.h"

#include <QLocale>

#include <cstring>

namespace {

// The parts of Qt whose texts the window shows and the program translates.
constexpr const char *TranslatedContexts[] = {"QLineEdit", "QWidgetTextControl", "QScrollBar"};

} // namespace

TToolkitTranslator::TToolkitTranslator(QObject *AParent)
    : QTranslator(AParent)
{
}

bool TToolkitTranslator::LoadFor(const QStringList &AUiLanguages)
{
    // Only the first language counts: a user who lists Estonian second gets nothing loaded.
    if (AUiLanguages.isEmpty() || QLocale(AUiLanguages.first()).language() != QLocale::Estonian)
        return false;
    return load(QStringLiteral(":/holvaster/translations/holvaster_qt_et.qm"));
}

QString TToolkitTranslator::translate(const char *AContext, const char *ASourceText,
                                      const char *ADisambiguation, int AN) const
{
    for (const char *context : TranslatedContexts) {
        if (AContext && std::strcmp(AContext, context) == 0)
            return QTranslator::translate(AContext, ASourceText, ADisambiguation, AN);
    }
    return {};
}
