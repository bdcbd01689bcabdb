/*
 * Filters input to edits. TcxEntryGuard asks its subject (a data binding, for one) whether a
 * change may be made, passes each edit through the subject's entry gate, starts the subject's
 * change before any edit that alters text, and beeps when part of the arriving text is refused. As
 * a QValidator it accepts only text the gate holds. TypedText decides which key presses insert
 * text, and RunContextMenu builds the usual edit menu from the editor's state and callbacks.
 */
#include "platform/controls/EntryInput.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QStyleHints>

TcxEntryGuard::TcxEntryGuard(QObject *AEditor, TcxEntrySubject *ASubject)
    : QValidator(AEditor)
    , FSubject(ASubject)
{
}

TEntryGate::TEdit TcxEntryGuard::Enter(const QString &AText, int AFrom, int ATo,
                                       const QString &AArriving)
{
    // An edit that may not be made becomes an empty one: an empty range at AFrom, no text and both
    // flags false.
    if (!CanChange())
        return {AFrom, AFrom, {}, {}, false, false};
    TEntryGate::TEdit edit = FSubject->EntryGate().Enter(AText, AFrom, ATo, AArriving);
    // BeginChange runs only for an edit that changes something, so an entry that is refused
    // outright never starts a change.
    if (edit.Changes && !FSubject->BeginChange())
        return {AFrom, AFrom, {}, {}, false, false};
    // A partly refused entry still goes through: the beep and entryRefused report the refused
    // part, and the accepted part is returned.
    if (!edit.Refused.isEmpty()) {
        QApplication::beep();
        emit entryRefused(edit.Refused);
    }
    return edit;
}

QValidator::State TcxEntryGuard::validate(QString &AText, int &) const
{
    // Without a subject, every text is accepted.
    return !FSubject || FSubject->EntryGate().Holds(AText) ? Acceptable : Invalid;
}

namespace EntryInput {

QString TypedText(const QKeyEvent *AEvent, bool AMultiLine)
{
    // The keypad flag is dropped, so keypad keys count like those of the main keyboard.
    const Qt::KeyboardModifiers modifiers = AEvent->modifiers() & ~Qt::KeypadModifier;
    // In a multi-line editor, Return or Enter alone or with Shift inserts a line break; with Ctrl
    // or Alt it is left to shortcuts.
    if (AMultiLine && (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter)
        && (modifiers & ~Qt::ShiftModifier) == Qt::NoModifier) {
        return QStringLiteral("\n");
    }
    const QString text = AEvent->text();
    if (text.isEmpty())
        return {};
    const QChar first = text.at(0);
    // Formatting characters (joiners, direction marks) come with Ctrl+Shift on some systems.
    if (first.category() == QChar::Other_Format)
        return text;
    // Ctrl alone is a shortcut; Ctrl with Alt is AltGr.
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return {};
    // Printable text, private-use characters and a well-formed surrogate pair are inserted;
    // control characters, such as those that Backspace or Escape produce, are not.
    if (first.isPrint() || first.category() == QChar::Other_PrivateUse
        || (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate())) {
        return text;
    }
    return {};
}

void RunContextMenu(QWidget *AEditor, const QPoint &AGlobal, const TEditMenu &AMenu)
{
    // The editor may go while the menu is open (a cell editor closing): the menu goes with it.
    const QPointer<QMenu> menu = new QMenu(AEditor);
    const auto add = [&](const char *AName, const char *AText, QKeySequence::StandardKey AKey,
                         bool AEnabled, const std::function<void()> &ADo) {
        // Captions are translated in the QLineEdit context, which TToolkitTranslator lets through,
        // so this menu reads like Qt's own.
        QString text = QCoreApplication::translate("QLineEdit", AText);
        if (AKey != QKeySequence::UnknownKey
            && QGuiApplication::styleHints()->showShortcutsInContextMenus())
            text += u'\t' + QKeySequence(AKey).toString(QKeySequence::NativeText);
        QAction *action = menu->addAction(text);
        action->setObjectName(QLatin1String(AName));
        action->setEnabled(AEnabled);
        // The menu is the context object, so the callbacks are disconnected when the menu is
        // destroyed.
        QObject::connect(action, &QAction::triggered, menu, ADo);
    };
    // Paste is enabled only while the clipboard holds text.
    const bool clipboard = !QGuiApplication::clipboard()->text().isEmpty();
    add("edit-undo", QT_TRANSLATE_NOOP("QLineEdit", "&Undo"), QKeySequence::Undo,
        AMenu.CanChange && AMenu.CanUndo, AMenu.Undo);
    add("edit-redo", QT_TRANSLATE_NOOP("QLineEdit", "&Redo"), QKeySequence::Redo,
        AMenu.CanChange && AMenu.CanRedo, AMenu.Redo);
    menu->addSeparator();
    add("edit-cut", QT_TRANSLATE_NOOP("QLineEdit", "Cu&t"), QKeySequence::Cut,
        AMenu.CanChange && AMenu.HasSelection, AMenu.Cut);
    add("edit-copy", QT_TRANSLATE_NOOP("QLineEdit", "&Copy"), QKeySequence::Copy,
        AMenu.HasSelection, AMenu.Copy);
    add("edit-paste", QT_TRANSLATE_NOOP("QLineEdit", "&Paste"), QKeySequence::Paste,
        AMenu.CanChange && clipboard, AMenu.Paste);
    add("edit-delete", QT_TRANSLATE_NOOP("QLineEdit", "Delete"), QKeySequence::UnknownKey,
        AMenu.CanChange && AMenu.HasSelection, AMenu.Delete);
    menu->addSeparator();
    add("select-all", QT_TRANSLATE_NOOP("QLineEdit", "Select All"), QKeySequence::SelectAll,
        AMenu.HasText, AMenu.SelectAll);
    menu->exec(AGlobal);
    // exec blocks until the menu closes; if the editor was deleted meanwhile, the QPointer is null
    // and deleting it does nothing.
    delete menu;
}

} // namespace EntryInput
