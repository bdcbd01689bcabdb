/*
 * Tests TcxButton: its defaults, the state it reports, how it picks caption and body colours, how
 * it finds a skin by name, and how it paints over its parent. A recording skin is registered once
 * in the process-wide painters manager. It keeps the arguments of its last draw call, so a test
 * can grab the button and then read them. The skin paints only the right half of the button, which
 * leaves the left half showing what lies under it. Painting tests compare pixel colours of grabbed
 * images, and one of them reads the real screen back. Other tests cover font detachment from the
 * parent, the UltraFlat painter's borders, and setting properties by name.
 */
#include "platform/lookandfeel/cxButton.h"
#include "platform/lookandfeel/cxLookAndFeelPaintersManager.h"
#include "platform/lookandfeel/cxUltraFlatLookAndFeelPainter.h"
#include "tests/support/ButtonProbes.h"

#include <QApplication>
#include <QEnterEvent>
#include <QScreen>
#include <QTest>

namespace {

using ButtonProbes::Hover;

// A skin that fills the body with the colour it is given and records what it was asked.
class TRecordingSkin final : public TcxCustomLookAndFeelPainter
{
public:
    QString LookAndFeelName() const override { return QStringLiteral("RecordingSkin"); }
    TcxLookAndFeelStyle LookAndFeelStyle() const override { return lfsSkin; }
    bool IsButtonHotTrack() const override { return true; }
    // The override is const, so it can keep its arguments only in the mutable Last fields below.
    // It fills from the horizontal centre to the right edge with clRed.
    void DrawScaledButton(TcxCanvas *ACanvas, const QRect &R, TcxButtonState AState, bool,
                          const TcxScaleFactor &, bool ADrawBorder, bool AIsToolButton,
                          TcxButtonPart, TColor AColor) const override
    {
        LastState = AState;
        LastDrawBorder = ADrawBorder;
        LastToolButton = AIsToolButton;
        LastColor = AColor;
        // Leaves the left half untouched, so the background shows there.
        FillRect(ACanvas, QRect(R.center().x(), R.top(), R.width() / 2, R.height()), clRed);
    }
    // Each starting value differs from what the disabled paint test expects (border true, tool
    // button false, clGreen, cxbsDisabled), so a draw call that never stored its arguments fails
    // that test.
    mutable TcxButtonState LastState = cxbsNormal;
    mutable bool LastDrawBorder = false;
    mutable bool LastToolButton = true;
    mutable TColor LastColor = clNone;
};

// The function-local static registers the skin only on the first call; later calls return the same
// pointer. The manager takes the unique_ptr, and the raw pointer is kept for reading the Last
// fields afterwards.
TRecordingSkin *RecordingSkin()
{
    static TRecordingSkin *skin = [] {
        auto owned = std::make_unique<TRecordingSkin>();
        TRecordingSkin *raw = owned.get();
        cxLookAndFeelPaintersManager().Register(std::move(owned));
        return raw;
    }();
    return skin;
}

// A parent that paints its own background colour, as a framed section does, over a palette
// of another colour.
class TPaintingParent final : public QWidget
{
public:
    // Sets the palette's Window colour to (1, 2, 3), which differs from the painted colour, so a
    // pixel shows whether the background came from the palette or from paintEvent.
    explicit TPaintingParent(const QColor &APainted)
        : FPainted(APainted)
    {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, QColor(1, 2, 3));
        setPalette(palette);
    }

protected:
    // Covers the whole widget, so the palette colour never shows through.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), FPainted);
    }

private:
    QColor FPainted;
};

} // namespace

class tst_cxButton : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void stateChoice_data();
    void stateChoice();
    void colourSlots();
    void captionColour_data();
    void captionColour();
    void drawParamsHandler();
    void skinNameLookup();
    void paintsBackgroundThenButton();
    void paintsWhatParentPaints();
    void screenShowsWhatParentPaints();
    void ownFontDetached_data();
    void ownFontDetached();
    void ultraFlatBorders_data();
    void ultraFlatBorders();
    void descriptionProperties();
};

// A fresh button is 75 by 25 and uses the native style with no skin name. No draw-params handler
// is set. Every colour slot reads clDefault and counts as unassigned.
void tst_cxButton::defaults()
{
    TcxButton button;
    QCOMPARE(button.size(), QSize(75, 25));
    QVERIFY(button.LookAndFeel().NativeStyle());
    QVERIFY(button.LookAndFeel().SkinName().isEmpty());
    QCOMPARE(button.Tag(), 0);
    QCOMPARE(button.FontColor(), clWindowText);
    QCOMPARE(button.OptionsImageImageIndex(), -1);
    QVERIFY(!button.AutoSize());
    QVERIFY(!button.OnGetDrawParams());
    for (int slot = 0; slot < TcxButtonColors::csSlotCount; ++slot) {
        QCOMPARE(button.Colors().Get(TcxButtonColors::TSlot(slot)), clDefault);
        QVERIFY(!button.Colors().IsAssigned(TcxButtonColors::TSlot(slot)));
    }
}

// The rows encode precedence: disabled over pressed over hot over default. The default state
// counts only when the button can take focus, so row "default, cannot focus" gives cxbsNormal.
void tst_cxButton::stateChoice_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("hover");
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<bool>("canFocus");
    QTest::addColumn<int>("state");
    QTest::newRow("plain") << true << false << false << false << true << int(cxbsNormal);
    QTest::newRow("disabled beats all") << false << true << true << true << true
                                        << int(cxbsDisabled);
    QTest::newRow("down beats hover") << true << true << true << true << true
                                      << int(cxbsPressed);
    QTest::newRow("hover beats default") << true << false << true << true << true
                                         << int(cxbsHot);
    QTest::newRow("default button") << true << false << false << true << true
                                    << int(cxbsDefault);
    QTest::newRow("default, cannot focus") << true << false << false << true << false
                                           << int(cxbsNormal);
}

void tst_cxButton::stateChoice()
{
    QFETCH(bool, enabled);
    QFETCH(bool, down);
    QFETCH(bool, hover);
    QFETCH(bool, isDefault);
    QFETCH(bool, canFocus);
    QFETCH(int, state);
    TcxButton button;
    button.LookAndFeel().SetNativeStyle(false);
    button.setFocusPolicy(canFocus ? Qt::StrongFocus : Qt::NoFocus);
    button.setDefault(isDefault);
    button.setDown(down);
    Hover(button, hover);
    // Enabled is set last, so the "disabled beats all" row disables a button that is already down,
    // hovered and default.
    button.setEnabled(enabled);
    QCOMPARE(int(button.State()), state);
    // Once the hover ends, the state must leave cxbsHot.
    if (hover) {
        Hover(button, false);
        QVERIFY(button.State() != cxbsHot);
    }
}

// Setting the same colour twice keeps the slot assigned. Setting clNone or clDefault clears the
// slot, and the slot then reads back clDefault.
void tst_cxButton::colourSlots()
{
    TcxButton button;
    TcxButtonColors &colors = button.Colors();
    colors.SetDefaultText(clBlack);
    QCOMPARE(colors.DefaultText(), clBlack);
    QVERIFY(colors.IsAssigned(TcxButtonColors::csDefaultText));
    colors.SetDefaultText(clBlack);
    QVERIFY(colors.IsAssigned(TcxButtonColors::csDefaultText));
    colors.SetDefaultText(clNone);
    QCOMPARE(colors.DefaultText(), clDefault);
    QVERIFY(!colors.IsAssigned(TcxButtonColors::csDefaultText));
    colors.SetHotText(clActiveCaption);
    QVERIFY(colors.IsAssigned(TcxButtonColors::csHotText));
    colors.SetHotText(clDefault);
    QVERIFY(!colors.IsAssigned(TcxButtonColors::csHotText));
    QCOMPARE(colors.HotText(), clDefault);
}

// Resolution traced per row. With nothing assigned, normal, hot and default use the font colour; a
// font of clDefault gives clBtnText. Pressed gives clHighlightText and disabled gives clBtnShadow.
// DefaultText (clBlue) applies in the normal state but not in the hot state, which keeps the
// font's clRed. NormalText (clLime) wins over DefaultText in normal, and is also taken when
// disabled or pressed. HotText (clBlack) is used only when hot.
void tst_cxButton::captionColour_data()
{
    QTest::addColumn<int>("fontColour");
    QTest::addColumn<int>("defaultText");
    QTest::addColumn<int>("normalText");
    QTest::addColumn<int>("hotText");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("expected");
    // Shorthand for an unassigned slot.
    const int d = clDefault;
    QTest::newRow("normal, font") << int(clWindowText) << d << d << d << int(cxbsNormal)
                                  << int(clWindowText);
    QTest::newRow("hot, font") << int(clWindowText) << d << d << d << int(cxbsHot)
                               << int(clWindowText);
    QTest::newRow("default, font") << int(clRed) << d << d << d << int(cxbsDefault)
                                   << int(clRed);
    QTest::newRow("font clDefault") << d << d << d << d << int(cxbsNormal) << int(clBtnText);
    QTest::newRow("pressed, no slot") << int(clRed) << d << d << d << int(cxbsPressed)
                                      << int(clHighlightText);
    QTest::newRow("disabled, no slot") << int(clRed) << d << d << d << int(cxbsDisabled)
                                       << int(clBtnShadow);
    QTest::newRow("normal falls to DefaultText") << int(clRed) << int(clBlue) << d << d
                                                 << int(cxbsNormal) << int(clBlue);
    QTest::newRow("hot falls to NormalText") << int(clRed) << int(clBlue) << d << d
                                             << int(cxbsHot) << int(clRed);
    QTest::newRow("NormalText wins in normal") << int(clRed) << int(clBlue) << int(clLime) << d
                                               << int(cxbsNormal) << int(clLime);
    QTest::newRow("disabled takes NormalText") << int(clRed) << d << int(clLime) << d
                                               << int(cxbsDisabled) << int(clLime);
    QTest::newRow("HotText") << int(clRed) << int(clBlue) << int(clLime) << int(clBlack)
                             << int(cxbsHot) << int(clBlack);
    QTest::newRow("pressed takes NormalText") << int(clRed) << d << int(clLime) << int(clBlack)
                                              << int(cxbsPressed) << int(clLime);
}

void tst_cxButton::captionColour()
{
    QFETCH(int, fontColour);
    QFETCH(int, defaultText);
    QFETCH(int, normalText);
    QFETCH(int, hotText);
    QFETCH(int, state);
    QFETCH(int, expected);
    TcxButton button;
    button.LookAndFeel().SetNativeStyle(false);
    button.setFontColor(fontColour);
    button.Colors().SetDefaultText(defaultText);
    button.Colors().Set(TcxButtonColors::csNormalText, normalText);
    button.Colors().SetHotText(hotText);
    // The body starts at clNone, so the check that it reads clDefault proves CalculateDrawParams
    // wrote it.
    TColor body = clNone;
    TFont font;
    button.CalculateDrawParams(TcxButtonState(state), body, font);
    QCOMPARE(font.Color, expected);
    QCOMPARE(body, clDefault);
}

// The handler runs after the button has filled in its own values: in the hot state it sees
// clYellow from ColorsHot, and its changes come back to the caller. The second call, in the normal
// state, resets both outputs. The body goes back to clDefault and the font colour from clMaroon to
// clWindowText, so earlier values are not carried over.
void tst_cxButton::drawParamsHandler()
{
    TcxButton button;
    button.setColorsHot(clYellow);
    TcxButton *sender = nullptr;
    button.SetOnGetDrawParams([&](TcxButton *Sender, TcxButtonState AState, TColor &AColor,
                                  TFont &AFont) {
        sender = Sender;
        if (AState == cxbsHot) {
            QCOMPARE(AColor, clYellow);
            AColor = clAqua;
            AFont.Color = clMaroon;
        }
    });
    TColor body = clNone;
    TFont font;
    button.CalculateDrawParams(cxbsHot, body, font);
    QCOMPARE(sender, &button);
    QCOMPARE(body, clAqua);
    QCOMPARE(font.Color, clMaroon);
    button.CalculateDrawParams(cxbsNormal, body, font);
    QCOMPARE(body, clDefault);
    QCOMPARE(font.Color, clWindowText);
}

void tst_cxButton::skinNameLookup()
{
    TRecordingSkin *skin = RecordingSkin();
    TcxButton button;
    // With no skin name, the painter is UltraFlat even though the native style is on.
    QCOMPARE(button.LookAndFeel().Painter()->LookAndFeelName(), QStringLiteral("UltraFlat"));
    // The name is matched regardless of letter case. An unknown name falls back to UltraFlat.
    button.setLookAndFeelSkinName(QStringLiteral("recordingSKIN"));
    QCOMPARE(button.LookAndFeel().Painter(), skin);
    button.setLookAndFeelSkinName(QStringLiteral("Nobody"));
    QCOMPARE(button.LookAndFeel().Painter()->LookAndFeelName(), QStringLiteral("UltraFlat"));
}

void tst_cxButton::paintsBackgroundThenButton()
{
    TRecordingSkin *skin = RecordingSkin();
    QWidget parent;
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, QColor(1, 2, 3));
    parent.setPalette(palette);
    TcxButton button(&parent);
    button.LookAndFeel().SetNativeStyle(false);
    button.LookAndFeel().SetSkinName(QStringLiteral("RecordingSkin"));
    button.setColorsDisabled(clGreen);
    button.setEnabled(false);
    // Grabbing paints the button, which calls the recording skin.
    const QImage image = button.grab().toImage();
    QCOMPARE(skin->LastState, cxbsDisabled);
    QVERIFY(skin->LastDrawBorder);
    QVERIFY(!skin->LastToolButton);
    // A disabled, non-tool button is drawn with a border, and its body colour comes from
    // ColorsDisabled.
    QCOMPARE(skin->LastColor, clGreen);
    // Column 1 lies in the left half, which the skin leaves untouched, so it must show the
    // parent's palette Window colour. The right edge shows the skin's red.
    QCOMPARE(image.pixelColor(1, image.height() / 2), QColor(1, 2, 3));
    QCOMPARE(image.pixelColor(image.width() - 2, 1), QColor(255, 0, 0));
}

// A button drawn by the recording skin at (20, 10) on a parent that paints itself white.
struct TSkinnedOnPainter
{
    // Declared before the button, so the button is destroyed first. Otherwise the parent's
    // destructor would delete a child that is still a member.
    TPaintingParent parent{QColor(255, 255, 255)};
    TcxButton button{&parent};

    TSkinnedOnPainter()
    {
        // Registers the skin before the button names it.
        RecordingSkin();
        parent.resize(200, 60);
        button.setGeometry(20, 10, 80, 25);
        button.LookAndFeel().SetNativeStyle(false);
        button.LookAndFeel().SetSkinName(QStringLiteral("RecordingSkin"));
    }
};

// The background under a skinned button is what the parent paints, not its palette.
void tst_cxButton::paintsWhatParentPaints()
{
    TSkinnedOnPainter fixture;
    TPaintingParent &parent = fixture.parent;
    TcxButton &button = fixture.button;
    // A grab of the button alone already shows the parent's white painting in its left half, not
    // the palette's (1, 2, 3).
    const QImage image = button.grab().toImage();
    QCOMPARE(image.pixelColor(1, image.height() / 2), QColor(255, 255, 255));
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    const QImage onScreen = parent.grab().toImage();
    // The button spans x 20 to 99, and its centre in local coordinates is 39. The red half
    // therefore covers parent x 59 to 98. Point (21, 20) is in the left half and shows white; (95,
    // 20) is in the right half and shows red.
    QCOMPARE(onScreen.pixelColor(21, 20), QColor(255, 255, 255));
    QCOMPARE(onScreen.pixelColor(95, 20), QColor(255, 0, 0));
}

// On screen the button leaves what lies under it to the parent, which has painted there just
// before: also when the button alone repaints, the screen shows the parent's painting through
// it, as a grab of the window does.
void tst_cxButton::screenShowsWhatParentPaints()
{
    TSkinnedOnPainter fixture;
    TPaintingParent &parent = fixture.parent;
    TcxButton &button = fixture.button;
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    // The window is read back in device pixels, so pixel coordinates match logical ones only at
    // ratio 1.
    if (parent.devicePixelRatio() != 1)
        QSKIP("The screen is read back at scale 1 only");
    // Only the button repaints, synchronously, before the screen is read.
    button.repaint();
    const QImage screen = parent.screen()->grabWindow(parent.winId()).toImage();
    // Both images are converted to one format, so only pixel values are compared.
    QCOMPARE(screen.convertToFormat(QImage::Format_RGB32),
             parent.grab().toImage().convertToFormat(QImage::Format_RGB32));
    QCOMPARE(screen.pixelColor(21, 20), QColor(255, 255, 255));
    QCOMPARE(screen.pixelColor(95, 20), QColor(255, 0, 0));
}

// Both orders of setting the font and clearing ParentFont must give the same result.
void tst_cxButton::ownFontDetached_data()
{
    QTest::addColumn<bool>("fontFirst");
    QTest::newRow("font, then ParentFont false") << true;
    QTest::newRow("ParentFont false, then font") << false;
}

// A button with a font of its own takes nothing from its parent: what the given font leaves
// open comes from the application's default, not from the parent, now or later.
void tst_cxButton::ownFontDetached()
{
    QFETCH(bool, fontFirst);
    QWidget parent;
    QFont parentFont(QStringLiteral("Courier"));
    parentFont.setPointSize(20);
    parentFont.setBold(true);
    parentFont.setItalic(true);
    parent.setFont(parentFont);
    TcxButton button(&parent);
    // Before any own font is given, the button inherits the parent's bold italic font.
    QVERIFY(button.font().bold() && button.font().italic());
    QVERIFY(button.ParentFont());

    // As a description writes a regular font: family and size only.
    QFont own;
    own.setFamilies({QStringLiteral("Arial")});
    own.setPointSize(12);
    if (fontFirst) {
        button.setFont(own);
        button.setParentFont(false);
    } else {
        button.setParentFont(false);
        button.setFont(own);
    }
    QVERIFY(!button.ParentFont());
    QCOMPARE(button.font().family(), QStringLiteral("Arial"));
    QCOMPARE(button.font().pointSize(), 12);
    // Bold and italic, which the own font leaves open, must not come from the parent.
    QVERIFY(!button.font().bold());
    QVERIFY(!button.font().italic());

    parentFont.setUnderline(true);
    parentFont.setPointSize(30);
    parent.setFont(parentFont);
    // A later change to the parent's font no longer reaches the button.
    QCOMPARE(button.font().pointSize(), 12);
    QVERIFY(!button.font().underline());
    QVERIFY(!button.font().bold());

    // Back to the parent's font, and following it.
    button.setParentFont(true);
    QVERIFY(button.ParentFont());
    // Reattaching picks up the parent's current font: size 30, bold and underlined.
    QCOMPARE(button.font().pointSize(), 30);
    QVERIFY(button.font().bold() && button.font().underline());
}

// The default state has a border inset of 2; the others have 1. The frame is clHighlight when
// default, hot or pressed, and clBtnShadow when normal or disabled.
void tst_cxButton::ultraFlatBorders_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("inset");
    QTest::addColumn<int>("frame");
    QTest::newRow("default") << int(cxbsDefault) << 2 << int(clHighlight);
    QTest::newRow("normal") << int(cxbsNormal) << 1 << int(clBtnShadow);
    QTest::newRow("hot") << int(cxbsHot) << 1 << int(clHighlight);
    QTest::newRow("pressed") << int(cxbsPressed) << 1 << int(clHighlight);
    QTest::newRow("disabled") << int(cxbsDisabled) << 1 << int(clBtnShadow);
}

void tst_cxButton::ultraFlatBorders()
{
    QFETCH(int, state);
    QFETCH(int, inset);
    QFETCH(int, frame);
    TcxUltraFlatLookAndFeelPainter painter;
    QCOMPARE(painter.ButtonBorderSize(TcxButtonState(state)), inset);
    // A transparent 20 by 10 image shows which pixels the painter touched.
    QImage image(20, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter canvas(&image);
        painter.DrawScaledButton(&canvas, image.rect(), TcxButtonState(state), false, {}, true,
                                 false, cxbpButton, clLime);
    }
    QCOMPARE(image.pixelColor(0, 0), ColorToQColor(frame));
    QCOMPARE(image.pixelColor(19, 9), ColorToQColor(frame));
    QCOMPARE(image.pixelColor(inset, inset), QColor(0, 255, 0));
    // With an inset of 2, column 1 is the transparent gap between frame and body. With an inset of
    // 1, column 0 is the frame itself and is opaque.
    QCOMPARE(image.pixelColor(inset - 1, 5).alpha(), inset == 2 ? 0 : 255);

    // The default colour value gives the painter's own colour for the state.
    image.fill(Qt::transparent);
    {
        QPainter canvas(&image);
        painter.DrawScaledButton(&canvas, image.rect(), TcxButtonState(state), false, {}, true,
                                 false, cxbpButton, clDefault);
    }
    // A body colour of clDefault is replaced by ButtonColor for the state.
    QCOMPARE(image.pixelColor(5, 5), ColorToQColor(painter.ButtonColor(TcxButtonState(state))));
}

// Sets properties through the Qt property system by name. setProperty returns true only for a
// declared property, so each check proves the name exists.
void tst_cxButton::descriptionProperties()
{
    TcxButton button;
    QVERIFY(button.setProperty("ColorsDefaultText", int(clBlack)));
    QVERIFY(button.setProperty("ColorsHot", int(clActiveCaption)));
    QVERIFY(button.setProperty("LookAndFeelNativeStyle", false));
    QVERIFY(button.setProperty("LookAndFeelSkinName", QStringLiteral("UltraFlat")));
    QVERIFY(button.setProperty("Tag", 8));
    QVERIFY(button.setProperty("FontColor", int(clWindowText)));
    QCOMPARE(button.Colors().DefaultText(), clBlack);
    QVERIFY(button.Colors().IsAssigned(TcxButtonColors::csDefaultText));
    QCOMPARE(button.Colors().Hot(), clActiveCaption);
    QVERIFY(!button.LookAndFeel().NativeStyle());
    QCOMPARE(button.Tag(), 8);
    // Setting FontColor leaves ParentFont on, and ParentFont can be toggled both ways.
    QVERIFY(button.ParentFont());
    button.setParentFont(false);
    QVERIFY(!button.ParentFont());
    button.setParentFont(true);
    QVERIFY(button.ParentFont());
}

QTEST_MAIN(tst_cxButton)
#include "tst_cxbutton.moc"
#include "tests/support/ButtonProbes.h"
