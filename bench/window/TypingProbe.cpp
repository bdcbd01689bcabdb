// Linked into the window benchmark's typing programs: once the window shows, types 20 letters
// one at a time at the end of the edit that has the keyboard focus (the e-mail edit), then ends
// the program. After each key the program is idle until the caret has blinked twice (off, then
// on again), so every run repaints the edit the same number of times: once for each key and
// once for each blink. Under callgrind only the typing is counted: the counts are zeroed just
// before the first key and dumped after the last blink. Prints what it did on standard output.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <cstdio>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define TYPING_COUNTS_START() CALLGRIND_ZERO_STATS
#define TYPING_COUNTS_DUMP() CALLGRIND_DUMP_STATS_AT("typing")
#else
#define TYPING_COUNTS_START()
#define TYPING_COUNTS_DUMP()
#endif

namespace {

constexpr int KEYS = 20;
constexpr int BLINKS_PER_KEY = 2;
// The longest wait for the focused edit or for a repaint before giving up, in milliseconds.
constexpr int PATIENCE_MS = 60000;

class TypingProbe : public QObject
{
public:
    TypingProbe() { FWaiting.start(); }

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        if (AEvent->type() != QEvent::Paint)
            return false;
        if (AWatched == FEdit) {
            // Counted once painted; what comes next is decided after the paint.
            ++FRepaints;
            if (FStage == TStage::Typing)
                ++FTotalRepaints;
            QTimer::singleShot(0, this, [this] { Next(); });
        } else if (!FEdit && AWatched->isWidgetType()) {
            // The window has begun to paint: stop watching every object.
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { FindEdit(); });
        }
        return false;
    }

private:
    enum class TStage { Synchronising, Typing, Done };

    void Fail(const char *AWhat)
    {
        std::printf("typing failed: %s\n", AWhat);
        std::fflush(stdout);
        FStage = TStage::Done;
        QCoreApplication::exit(1);
    }

    // The edit the window gave the keyboard focus to, once the window is active.
    void FindEdit()
    {
        auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (!edit) {
            if (FWaiting.elapsed() > PATIENCE_MS)
                return Fail("no edit has the keyboard focus");
            QTimer::singleShot(20, this, [this] { FindEdit(); });
            return;
        }
        FEdit = edit;
        edit->installEventFilter(this);
        // The caret to the end, with nothing selected; the first key comes right after a blink.
        QTest::keyClick(edit, Qt::Key_End);
        FWaiting.start();
    }

    void Next()
    {
        if (FStage == TStage::Done)
            return;
        // The key's repaint, then the blinks.
        const int wanted = FStage == TStage::Synchronising ? 2 : 1 + BLINKS_PER_KEY;
        if (FRepaints < wanted) {
            if (FWaiting.elapsed() > PATIENCE_MS)
                Fail("the caret does not blink");
            return;
        }
        if (FStage == TStage::Synchronising) {
            FStage = TStage::Typing;
            TYPING_COUNTS_START();
        } else if (FTyped == KEYS) {
            TYPING_COUNTS_DUMP();
            FStage = TStage::Done;
            std::printf("typed %d keys, %d repaints of the edit; text now %s\n", FTyped,
                        FTotalRepaints, qPrintable(FEdit->text()));
            std::fflush(stdout);
            QCoreApplication::quit();
            return;
        }
        FRepaints = 0;
        QTest::keyClick(FEdit, char('a' + FTyped % 26));
        ++FTyped;
        FWaiting.start();
    }

    QPointer<QLineEdit> FEdit;
    TStage FStage = TStage::Synchronising;
    int FRepaints = 0;
    int FTotalRepaints = 0;
    int FTyped = 0;
    QElapsedTimer FWaiting;
};

void installProbe()
{
    qApp->installEventFilter(new TypingProbe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
