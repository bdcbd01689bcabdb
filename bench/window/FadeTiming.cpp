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

// Lateness of each frame in every round, ms; the last frame is the settled look.
struct TLateness {
    std::vector<std::vector<double>> Stepped;
    std::vector<std::vector<double>> Painted;
    int MissingRounds = 0;
};

void Account(TLateness &ALateness, const TFadeTimes &ATimes, const TFadeSchedule &ASchedule)
{
    const std::size_t frames = std::size_t(ASchedule.Frames);
    ALateness.Stepped.resize(frames);
    ALateness.Painted.resize(frames + 1);
    if (ATimes.Stepped.size() != frames || ATimes.Painted.size() != frames + 1) {
        ++ALateness.MissingRounds;
        return;
    }
    for (std::size_t k = 0; k <= frames; ++k) {
        const double due = double(k) * ASchedule.Interval;
        if (k < frames)
            ALateness.Stepped[k].push_back(ATimes.Stepped[k] - due);
        ALateness.Painted[k].push_back(ATimes.Painted[k] - due);
    }
}

double Median(std::vector<double> AValues)
{
    std::sort(AValues.begin(), AValues.end());
    const std::size_t n = AValues.size();
    return n % 2 ? AValues[n / 2] : (AValues[n / 2 - 1] + AValues[n / 2]) / 2;
}

double Worst(const std::vector<double> &AValues)
{
    return *std::max_element(AValues.begin(), AValues.end());
}

struct TSummary {
    double Worst = 0;
    int OnTime = 0;
    int Frames = 0;
};

// Prints the table of one fade; sums up the painted lateness of its blended frames.
std::optional<TSummary> Report(const TLateness &ALateness, const TFadeSchedule &ASchedule,
                               int ARounds)
{
    std::printf("%s: %d frames %d ms apart, %d rounds; lateness in ms\n", ASchedule.Name,
                ASchedule.Frames, ASchedule.Interval, ARounds);
    if (ALateness.MissingRounds > 0) {
        std::printf("  %d rounds did not show every frame\n", ALateness.MissingRounds);
        if (ALateness.MissingRounds == ARounds)
            return std::nullopt;
    }
    std::printf("  %-6s%6s%18s%18s\n", "frame", "due", "stepped med/worst",
                "painted med/worst");
    TSummary summary;
    summary.Worst = -1e9;
    for (int k = 0; k <= ASchedule.Frames; ++k) {
        const std::size_t at = std::size_t(k);
        const bool settled = k == ASchedule.Frames;
        char name[16];
        std::snprintf(name, sizeof name, settled ? "end" : "%d", k + 1);
        char stepped[32] = "-";
        if (!settled) {
            std::snprintf(stepped, sizeof stepped, "%+.2f %+.2f",
                          Median(ALateness.Stepped[at]), Worst(ALateness.Stepped[at]));
        }
        const std::vector<double> &painted = ALateness.Painted[at];
        std::printf("  %-6s%6d%18s%+11.2f %+6.2f\n", name, k * ASchedule.Interval, stepped,
                    Median(painted), Worst(painted));
        if (settled)
            continue;
        summary.Worst = std::max(summary.Worst, Worst(painted));
        summary.Frames += int(painted.size());
        summary.OnTime += int(std::count_if(painted.begin(), painted.end(),
                                            [](double ALate) { return ALate <= 5.0; }));
    }
    std::printf("  frames within 5 ms: %d of %d; worst %+.2f ms late\n", summary.OnTime,
                summary.Frames, summary.Worst);
    return summary;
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
    TLateness in;
    TLateness out;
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

    const std::optional<TSummary> summaryIn = Report(in, FadeIn, rounds);
    const std::optional<TSummary> summaryOut = Report(out, FadeOut, rounds);
    if (summaryIn && summaryOut) {
        std::printf("fade frames within 5 ms of schedule: %d of %d\n",
                    summaryIn->OnTime + summaryOut->OnTime,
                    summaryIn->Frames + summaryOut->Frames);
        std::printf("worst fade frame: %+.2f ms late (target within 5 ms)\n",
                    std::max(summaryIn->Worst, summaryOut->Worst));
    } else {
        std::printf("worst fade frame: none measured (target within 5 ms)\n");
    }
    return 0;
}
