// Times the hover fade of the window's "Kinnitan andmed" button: the mouse enters, the frame
// fades in (4 frames 10 ms apart), the mouse leaves, it fades out (12 frames 20 ms apart). For
// each frame it prints how late it came against that schedule, counted from the hover, both when
// the button stepped to it and when the frame was painted; the worst of several rounds.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
// Usage: window_fade [ROUNDS]
#include "platform/application/Application.h"
#include "styling/cxButtonZu.h"
#include "window/IsikuandmedPats.h"

#include <QElapsedTimer>
#include <QEnterEvent>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

struct TFadeSchedule {
    const char *Name;
    int Frames;
    int Interval;   // ms
};

constexpr TFadeSchedule FadeIn{"fade in", 4, 10};
constexpr TFadeSchedule FadeOut{"fade out", 12, 20};

// Times, in ms since the hover, of one fade: when each frame was stepped to and when it was
// painted; the last entry of Painted is the settled look after the last blend.
struct TFadeTimes {
    std::vector<double> Stepped;
    std::vector<double> Painted;
};

class TFadeRecorder : public QObject
{
public:
    explicit TFadeRecorder(TcxButton *AButton)
        : FButton(AButton)
    {
        FButton->installEventFilter(this);
        connect(FButton, &TcxButton::FadeStepped, this, [this](int AFrame, int) {
            FTimes.Stepped.push_back(Now());
            FPendingFrame = AFrame;
        });
    }

    void Start()
    {
        FTimes = {};
        FPendingFrame = 0;
        FClock.start();
    }
    const TFadeTimes &Times() const { return FTimes; }

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        if (AWatched == FButton && AEvent->type() == QEvent::Paint && FClock.isValid()) {
            // The first paint after a step shows that step's frame; the first paint after the
            // last step's frame shows the settled look.
            const bool settled = !FButton->IsFading()
                                 && FTimes.Painted.size() == FTimes.Stepped.size()
                                 && !FTimes.Stepped.empty();
            if (FPendingFrame > 0 || settled) {
                FTimes.Painted.push_back(Now());
                FPendingFrame = 0;
                if (settled)
                    FClock.invalidate();
            }
        }
        return false;
    }

private:
    double Now() const { return FClock.nsecsElapsed() / 1e6; }

    TcxButton *FButton;
    QElapsedTimer FClock;
    TFadeTimes FTimes;
    int FPendingFrame = 0;
};

void RunFor(int AMilliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(AMilliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void Hover(QWidget *AWidget, bool AInside)
{
    if (AInside) {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(AWidget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(AWidget, &leave);
    }
}

// The window's button, or, while the window describes it as a plain push button, a styled
// button with the same settings put in its place.
TcxButton *ConfirmButton(QWidget *AWindow, bool &AStandIn)
{
    auto *described = AWindow->findChild<QPushButton *>(QStringLiteral("cxButtonZuKinnita"));
    AStandIn = !qobject_cast<TcxButton *>(described);
    if (!AStandIn)
        return static_cast<TcxButton *>(described);

    auto *button = new TcxButtonZu(described ? described->parentWidget() : AWindow);
    button->setGeometry(described ? described->geometry() : QRect(1002, 704, 201, 29));
    button->setText(QStringLiteral("Kinnitan andmed"));
    button->setColorsDefaultText(clBlack);
    button->setColorsHot(clActiveCaption);
    button->setColorsHotText(clBlack);
    button->setLookAndFeelNativeStyle(false);
    button->setLookAndFeelSkinName(QString::fromLatin1(ZUFORMBUTTONPAINTER));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    font.setBold(true);
    button->setFont(font);
    button->setParentFont(false);
    button->SetButtonBorderVisible(false);
    button->SetBorderColourDefault(11184810);
    button->SetBorderColourHot(10450498);
    button->SetButtonType(buFormButton);
    button->SetColourDefault(15983324);
    button->SetColourHot(15983324);
    button->SetColourDisabled(15658734);
    button->SetButtonTextColourDefault(clBlack);
    if (described)
        described->hide();
    button->show();
    return button;
}

// Worst lateness per frame over the rounds; the last entry is the settled look.
struct TWorst {
    std::vector<double> Stepped;
    std::vector<double> Painted;
    int MissingRounds = 0;
};

void Account(TWorst &AWorst, const TFadeTimes &ATimes, const TFadeSchedule &ASchedule)
{
    const std::size_t frames = std::size_t(ASchedule.Frames);
    AWorst.Stepped.resize(frames, -1e9);
    AWorst.Painted.resize(frames + 1, -1e9);
    if (ATimes.Stepped.size() != frames || ATimes.Painted.size() != frames + 1) {
        ++AWorst.MissingRounds;
        return;
    }
    for (std::size_t k = 0; k <= frames; ++k) {
        const double due = double(k) * ASchedule.Interval;
        if (k < frames)
            AWorst.Stepped[k] = std::max(AWorst.Stepped[k], ATimes.Stepped[k] - due);
        AWorst.Painted[k] = std::max(AWorst.Painted[k], ATimes.Painted[k] - due);
    }
}

// Prints the table of one fade; returns its worst painted lateness over the blended frames.
std::optional<double> Report(const TWorst &AWorst, const TFadeSchedule &ASchedule, int ARounds)
{
    std::printf("%s: %d frames %d ms apart, worst of %d rounds (ms)\n", ASchedule.Name,
                ASchedule.Frames, ASchedule.Interval, ARounds);
    if (AWorst.MissingRounds > 0) {
        std::printf("  %d rounds did not show every frame\n", AWorst.MissingRounds);
        if (AWorst.MissingRounds == ARounds)
            return std::nullopt;
    }
    std::printf("  %-6s%8s%12s%12s\n", "frame", "due", "stepped", "painted");
    double worst = -1e9;
    for (int k = 0; k <= ASchedule.Frames; ++k) {
        const bool settled = k == ASchedule.Frames;
        char name[16];
        std::snprintf(name, sizeof name, settled ? "end" : "%d", k + 1);
        char stepped[16] = "-";
        if (!settled)
            std::snprintf(stepped, sizeof stepped, "%+.2f", AWorst.Stepped[std::size_t(k)]);
        std::printf("  %-6s%8d%12s%+12.2f\n", name, k * ASchedule.Interval, stepped,
                    AWorst.Painted[std::size_t(k)]);
        if (!settled)
            worst = std::max(worst, AWorst.Painted[std::size_t(k)]);
    }
    std::printf("  worst frame: %+.2f ms late\n", worst);
    return worst;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

    TApplication Application(argc, argv);
    Application.Initialize();
    // The fade follows the desktop's menu animation setting; the benchmark wants it on.
    QApplication::setEffectEnabled(Qt::UI_General, true);
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, true);
    Application.CreateForm(fmIsikuAndmed);
    RunFor(300);

    bool standIn = false;
    TcxButton *button = ConfirmButton(fmIsikuAndmed, standIn);
    RunFor(100);
    std::printf("button: %s\n", standIn ? "a styled stand-in where the window has a plain button"
                                        : "the window's own");

    TFadeRecorder recorder(button);
    TWorst in;
    TWorst out;
    for (int round = 0; round < rounds; ++round) {
        recorder.Start();
        Hover(button, true);
        RunFor(FadeIn.Frames * FadeIn.Interval + 60);
        Account(in, recorder.Times(), FadeIn);

        recorder.Start();
        Hover(button, false);
        RunFor(FadeOut.Frames * FadeOut.Interval + 60);
        Account(out, recorder.Times(), FadeOut);
    }

    const std::optional<double> worstIn = Report(in, FadeIn, rounds);
    const std::optional<double> worstOut = Report(out, FadeOut, rounds);
    if (worstIn && worstOut) {
        std::printf("worst fade frame: %+.2f ms late (target within 5 ms)\n",
                    std::max(*worstIn, *worstOut));
    } else {
        std::printf("worst fade frame: none measured (target within 5 ms)\n");
    }
    return 0;
}
