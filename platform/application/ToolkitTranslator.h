#pragma once

#include <QStringList>
#include <QTranslator>

// Qt's own texts in the user's language where the program ships them (Estonian: the context
// menus of edits, memos and scroll bars). Only those texts pass: whatever else Qt asks, the
// captions of the window and the buttons of its message boxes among them, stays as given.
class TToolkitTranslator : public QTranslator
{
    Q_OBJECT

public:
    explicit TToolkitTranslator(QObject *AParent = nullptr);

    // Loads the texts for the first of the user's interface languages (QLocale::uiLanguages);
    // false, and nothing loaded, when the program has none for it.
    bool LoadFor(const QStringList &AUiLanguages);

    QString translate(const char *AContext, const char *ASourceText,
                      const char *ADisambiguation = nullptr, int AN = -1) const override;
};
