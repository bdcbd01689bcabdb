/*
 * Checks TcxButtonZu, a skinned button that takes its look from one painter per button kind,
 * registered by name in the global look-and-feel painters manager. The helpers fetch a kind's
 * painter, read its six colours or the same six from ZU_COLOUR_SCHEMES in matching order, set all
 * six at once, and snapshot everything a property read could alter. Painters are shared by every
 * button of a kind and outlive each button, so one test's painter changes carry into later tests;
 * tests either set what they check or compare against a snapshot taken first. The tests cover kind
 * changes with and without restoring scheme colours, caption colours, properties applied in stored
 * order and side-effect-free reads.
 */
#include "styling/cxButtonZu.h"

#include <QApplication>
#include <QTest>

namespace {

// Looks the painter up by its kind's name; the cast yields nullptr if that name is not registered
// or is not a TzuButtonPainter. GetPainter's result is ignored.
TzuButtonPainter *RegisteredPainter(TZuButtonType AKind)
{
    TcxCustomLookAndFeelPainter *painter = nullptr;
    cxLookAndFeelPaintersManager().GetPainter(ZuPainterName(AKind), painter);
    return dynamic_cast<TzuButtonPainter *>(painter);
}

// Same six colours in the same order as SchemeColours, so the two lists compare directly.
QList<int> PainterColours(const TzuButtonPainter &APainter)
{
    return {APainter.ButtonBorderColourDefault(), APainter.ButtonBorderColourHot(),
            APainter.ButtonColourDefault(), APainter.ButtonColourHot(),
            APainter.ButtonColourDisabled(), APainter.ButtonTextColourDefault()};
}

QList<int> SchemeColours(TZuButtonType AKind)
{
    const TZuColourScheme &s = ZU_COLOUR_SCHEMES.at(AKind);
    return {s.BorderColourDefault, s.BorderColourHot, s.ColourDefault, s.ColourHot,
            s.ColourDisabled, s.TextColourDefault};
}

// Used to make a painter differ from its scheme, so a restore on kind change becomes visible.
void SetPainterColours(TzuButtonPainter &APainter, TColor AValue)
{
    APainter.SetButtonBorderColourDefault(AValue);
    APainter.SetButtonBorderColourHot(AValue);
    APainter.SetButtonColourDefault(AValue);
    APainter.SetButtonColourHot(AValue);
    APainter.SetButtonColourDisabled(AValue);
    APainter.SetButtonTextColourDefault(AValue);
}

// Everything a reader could change: every painter's fields and every colour slot.
QList<int> ObservableState(const TcxButton &AButton)
{
    QList<int> state;
    // Covers all five kinds, walked as consecutive enum values; boolean and kind values are
    // appended as ints.
    for (int kind = buBottmPanelButton; kind <= buFormWarningButton; ++kind) {
        const TzuButtonPainter *painter = RegisteredPainter(TZuButtonType(kind));
        state << PainterColours(*painter) << painter->ButtonBorderVisible()
              << painter->ButtonType();
    }
    // Both the value and the assigned flag of every colour slot, since a read could set either.
    for (int slot = 0; slot < TcxButtonColors::csSlotCount; ++slot) {
        state << AButton.Colors().Get(TcxButtonColors::TSlot(slot))
              << AButton.Colors().IsAssigned(TcxButtonColors::TSlot(slot));
    }
    return state;
}

TColor CaptionColour(TcxButton &AButton, TcxButtonState AState)
{
    TColor body = clNone;
    TFont font;
    // Fills body and font for the given state; only the font colour is kept, and body starts at
    // clNone.
    AButton.CalculateDrawParams(AState, body, font);
    return font.Color;
}

} // namespace

class tst_cxButtonZu : public QObject
{
    Q_OBJECT

private slots:
    void newButton();
    void painterRegistration();
    void kindChange_data();
    void kindChange();
    void bottomPanelHandlerStays();
    void buttonsOfOneKindShare();
    void captionColours_data();
    void captionColours();
    void textColourReadRestoresSlots();
    void disabledBottomPanelCaption_data();
    void disabledBottomPanelCaption();
    void storedOrder_data();
    void storedOrder();
    void readingPropertiesChangesNothing();
    void propertiesDeclaredInStoredOrder();
    void destroyingButtonKeepsPainters();
    void unknownKindRefused();
};

void tst_cxButtonZu::newButton()
{
    TcxButtonZu button;
    QCOMPARE(button.GetButtonType(), buFormButton);
    // A new button restores scheme colours on a kind change unless told otherwise.
    QVERIFY(button.ButtonRestoresDefaultColoursOnTypeChange());
    QCOMPARE(button.width(), 90);
    QVERIFY(!button.LookAndFeel().NativeStyle());
    QCOMPARE(button.LookAndFeel().SkinName(), QStringLiteral("ZuFormButtonPainter"));
    QCOMPARE(button.font().family(), QStringLiteral("Arial"));
    QCOMPARE(button.font().pointSize(), 10);
    QVERIFY(!button.AutoSize());
    // The button and its look and feel point at the same registered form painter.
    TzuButtonPainter *form = RegisteredPainter(buFormButton);
    QVERIFY(form);
    QCOMPARE(button.Painter(), form);
    QCOMPARE(button.LookAndFeel().Painter(), form);
    QCOMPARE(PainterColours(*form), SchemeColours(buFormButton));
    QCOMPARE(form->ButtonType(), buFormButton);
    // Both caption slots start assigned to white.
    QCOMPARE(button.Colors().DefaultText(), clWhite);
    QCOMPARE(button.Colors().HotText(), clWhite);
    QVERIFY(button.Colors().IsAssigned(TcxButtonColors::csDefaultText));
    QVERIFY(button.Colors().IsAssigned(TcxButtonColors::csHotText));
    // The form kind installs no draw-params handler.
    QVERIFY(!button.OnGetDrawParams());
}

void tst_cxButtonZu::painterRegistration()
{
    TcxButtonZu first;
    TcxLookAndFeelPaintersManager &manager = cxLookAndFeelPaintersManager();
    // Counted after the first button exists; a second button registers no more painters and
    // replaces none, so the colour set through the registered positive painter survives.
    const int count = manager.Count();
    TzuButtonPainter *positive = RegisteredPainter(buFormPositiveButton);
    positive->SetButtonColourDefault(0x00123456);

    TcxButtonZu second;
    QCOMPARE(manager.Count(), count);
    QCOMPARE(RegisteredPainter(buFormPositiveButton), positive);
    QCOMPARE(positive->ButtonColourDefault(), 0x00123456);
    // Register refuses a second painter under a taken name and keeps the registered one.
    QVERIFY(!manager.Register(std::make_unique<TZuFormPositiveButtonPainter>()));
    QCOMPARE(RegisteredPainter(buFormPositiveButton), positive);

    TcxCustomLookAndFeelPainter *found = nullptr;
    // A lower-case name finds the same painter, so the lookup ignores case.
    QVERIFY(manager.GetPainter(u"zuformbuttonpainter", found));
    QCOMPARE(found->LookAndFeelName(), QStringLiteral("ZuFormButtonPainter"));
    QSet<TcxCustomLookAndFeelPainter *> distinct;
    for (int kind = buBottmPanelButton; kind <= buFormWarningButton; ++kind)
        distinct.insert(RegisteredPainter(TZuButtonType(kind)));
    // Five kinds, five distinct non-null painters.
    QCOMPARE(distinct.size(), 5);
    QVERIFY(!distinct.contains(nullptr));
}

void tst_cxButtonZu::kindChange_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("restore");
    // Indexed by kind, so the labels must follow the enum order starting at buBottmPanelButton.
    const char *kinds[] = {"bottom panel", "form", "positive", "negative", "warning"};
    for (int kind = buBottmPanelButton; kind <= buFormWarningButton; ++kind) {
        QTest::addRow("%s, restore", kinds[kind]) << kind << true;
        QTest::addRow("%s, keep", kinds[kind]) << kind << false;
    }
}

void tst_cxButtonZu::kindChange()
{
    QFETCH(int, kind);
    QFETCH(bool, restore);
    TcxButtonZu button;
    TzuButtonPainter *painter = RegisteredPainter(TZuButtonType(kind));
    // The sentinel tells a restore apart from a kept painter; before records the kept colours.
    SetPainterColours(*painter, 0x00010203);
    const QList<int> before = PainterColours(*painter);

    button.setButtonRestoresDefaultColoursOnTypeChange(restore);
    button.SetButtonType(TZuButtonType(kind));
    QCOMPARE(button.GetButtonType(), TZuButtonType(kind));
    QCOMPARE(button.Painter(), painter);
    QCOMPARE(painter->ButtonType(), TZuButtonType(kind));
    QCOMPARE(button.LookAndFeel().SkinName(), ZuPainterName(TZuButtonType(kind)));
    QCOMPARE(button.LookAndFeel().Painter(), painter);
    // Restore resets the painter to its scheme even when the kind does not change, as the form row
    // shows for a button that starts as a form button.
    QCOMPARE(PainterColours(*painter), restore ? SchemeColours(TZuButtonType(kind)) : before);
    // Only the bottom panel kind installs a draw-params handler.
    QCOMPARE(bool(button.OnGetDrawParams()), kind == buBottmPanelButton);
    // The button reads what its kind's painter holds.
    QCOMPARE(button.GetColourDefault(), painter->ButtonColourDefault());
    QCOMPARE(button.GetBorderColourHot(), painter->ButtonBorderColourHot());
}

void tst_cxButtonZu::bottomPanelHandlerStays()
{
    TcxButtonZu button;
    bool ownCalled = false;
    // Replaced by the bottom panel kind's own handler: the disabled caption takes the painter's
    // disabled colour and this lambda is never called.
    button.SetOnGetDrawParams([&](TcxButton *, TcxButtonState, TColor &, TFont &) {
        ownCalled = true;
    });
    button.setButtonRestoresDefaultColoursOnTypeChange(false);
    button.SetButtonType(buBottmPanelButton);
    button.setTag(8);
    button.SetColourDisabled(0x00ABCDEF);
    QCOMPARE(CaptionColour(button, cxbsDisabled), 0x00ABCDEF);
    QVERIFY(!ownCalled);

    // Another kind leaves the handler installed; it now reads the new kind's painter.
    button.SetButtonType(buFormNegativeButton);
    QVERIFY(button.OnGetDrawParams());
    button.SetColourDisabled(0x00FEDCBA);
    QCOMPARE(CaptionColour(button, cxbsDisabled), 0x00FEDCBA);
}

void tst_cxButtonZu::buttonsOfOneKindShare()
{
    QWidget parent;
    TcxButtonZu first(&parent);
    TcxButtonZu second(&parent);
    first.SetButtonType(buFormWarningButton);
    second.SetButtonType(buFormWarningButton);
    // Set through the first button, the shared warning painter's colours show through the second.
    first.SetColourDefault(0x00204060);
    first.SetButtonBorderVisible(true);
    first.SetBorderColourDefault(0x00102030);
    QCOMPARE(second.GetColourDefault(), 0x00204060);
    QVERIFY(second.GetButtonBorderVisible());

    // With no caption the centre pixel is body; the corner shows the border colour.
    second.setText(QString());
    const QImage image = second.grab().toImage();
    QCOMPARE(image.pixelColor(0, 0), ColorToQColor(0x00102030));
    QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2),
             ColorToQColor(0x00204060));

    // A button of another kind is untouched.
    TcxButtonZu other(&parent);
    other.SetButtonType(buFormNegativeButton);
    // The new button restores on kind change by default, so the negative painter is back at its
    // scheme whatever earlier tests left in it.
    QCOMPARE(other.GetColourDefault(), FORM_NEGATIVE_BUTTON_DEFAULT_COLOUR);
}

void tst_cxButtonZu::captionColours_data()
{
    // Pressed and disabled captions ignore the text colour; clDefault unassigns the caption slots,
    // so normal and hot fall back to the font colour, clMaroon.
    QTest::addColumn<int>("textColour");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("expected");
    QTest::newRow("scheme white, normal") << int(clWhite) << int(cxbsNormal) << int(clWhite);
    QTest::newRow("scheme white, default") << int(clWhite) << int(cxbsDefault) << int(clWhite);
    QTest::newRow("scheme white, hot") << int(clWhite) << int(cxbsHot) << int(clWhite);
    QTest::newRow("pressed") << int(clWhite) << int(cxbsPressed) << int(clHighlightText);
    QTest::newRow("disabled") << int(clWhite) << int(cxbsDisabled) << int(clBtnShadow);
    QTest::newRow("clDefault, normal: font colour") << int(clDefault) << int(cxbsNormal)
                                                    << int(clMaroon);
    QTest::newRow("clDefault, hot: font colour") << int(clDefault) << int(cxbsHot)
                                                 << int(clMaroon);
}

void tst_cxButtonZu::captionColours()
{
    QFETCH(int, textColour);
    QFETCH(int, state);
    QFETCH(int, expected);
    TcxButtonZu button;
    button.setFontColor(clMaroon);
    button.SetButtonTextColourDefault(textColour);
    // clDefault clears both the default and hot caption slots; any other colour assigns both.
    const bool assigned = textColour != clDefault;
    QCOMPARE(button.Colors().IsAssigned(TcxButtonColors::csDefaultText), assigned);
    QCOMPARE(button.Colors().IsAssigned(TcxButtonColors::csHotText), assigned);
    QCOMPARE(CaptionColour(button, TcxButtonState(state)), expected);
}

void tst_cxButtonZu::textColourReadRestoresSlots()
{
    TcxButtonZu button;
    button.SetButtonTextColourDefault(clBlack);
    button.Colors().SetDefaultText(clRed);
    button.Colors().SetHotText(clNone);
    QCOMPARE(button.GetButtonTextColourDefault(), clBlack);
    QCOMPARE(button.Colors().DefaultText(), clBlack);
    QCOMPARE(button.Colors().HotText(), clBlack);
    QVERIFY(button.Colors().IsAssigned(TcxButtonColors::csHotText));
}

void tst_cxButtonZu::disabledBottomPanelCaption_data()
{
    // Every row whose tag has the 8 bit set hides the disabled caption (8, 9, 0x108); every row
    // without it shows it (0, 7, 16).
    QTest::addColumn<qint64>("tag");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("tag 8") << qint64(8) << true;
    QTest::newRow("tag 9") << qint64(9) << true;
    QTest::newRow("tag 0x108") << qint64(0x108) << true;
    QTest::newRow("tag 0") << qint64(0) << false;
    QTest::newRow("tag 7") << qint64(7) << false;
    QTest::newRow("tag 16") << qint64(16) << false;
}

void tst_cxButtonZu::disabledBottomPanelCaption()
{
    QFETCH(qint64, tag);
    QFETCH(bool, hidden);
    QWidget parent;
    TcxButtonZu button(&parent);
    button.setGeometry(0, 0, 120, 30);
    button.setText(QStringLiteral("Salvesta"));
    button.SetButtonType(buBottmPanelButton);
    button.setTag(tag);
    button.setEnabled(false);
    // A hidden caption is drawn in the body's own disabled colour; a shown one in clBtnShadow.
    const TColor expected = hidden ? BOTTOM_PANEL_DISABLED_COLOUR : clBtnShadow;
    QCOMPARE(CaptionColour(button, cxbsDisabled), expected);
    // Enabled states keep the kind's text colour.
    QCOMPARE(CaptionColour(button, cxbsNormal), BOTTOM_PANEL_DEFAULT_TEXT_COLOUR);

    // On screen a hidden caption leaves the body one colour (give or take the rounding of
    // text blending).
    const QImage image = button.grab().toImage();
    const QColor body = ColorToQColor(BOTTOM_PANEL_DISABLED_COLOUR);
    int other = 0;
    // The outermost pixel ring is skipped, leaving only the body; any pixel more than 2 off in a
    // channel counts as caption.
    for (int y = 1; y < image.height() - 1; ++y) {
        for (int x = 1; x < image.width() - 1; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const bool near = qAbs(pixel.red() - body.red()) <= 2
                && qAbs(pixel.green() - body.green()) <= 2
                && qAbs(pixel.blue() - body.blue()) <= 2;
            other += near ? 0 : 1;
        }
    }
    // Hidden means no caption pixel at all; shown means at least one.
    QCOMPARE(other == 0, hidden);
}

void tst_cxButtonZu::storedOrder_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("restore");
    QTest::newRow("form, restore") << int(buFormButton) << true;
    QTest::newRow("form, keep") << int(buFormButton) << false;
    QTest::newRow("positive, restore") << int(buFormPositiveButton) << true;
    QTest::newRow("positive, keep") << int(buFormPositiveButton) << false;
}

// Stored properties applied by name in their stored order, as a description applies them.
void tst_cxButtonZu::storedOrder()
{
    QFETCH(int, kind);
    QFETCH(bool, restore);
    TzuButtonPainter *form = RegisteredPainter(buFormButton);
    TzuButtonPainter *own = RegisteredPainter(TZuButtonType(kind));
    // Hiding the own painter's border first shows that the stored visibility does not reach it.
    if (own != form)
        own->SetButtonBorderVisible(false);

    TcxButtonZu button;
    // The border properties come before ButtonType, so they are applied while the button is still
    // of the form kind. ButtonType comes before the restore flag, so it always switches with the
    // new button's default restore on: the border colours of the own painter are its scheme's in
    // both rows, and the body and text colours set afterwards stand.
    const QList<std::pair<const char *, QVariant>> stored = {
        {"ButtonBorderVisible", true},
        {"ButtonBorderColourDefault", int(clRed)},
        {"ButtonBorderColourHot", int(clLime)},
        {"ButtonType", QVariant::fromValue(TZuButtonType(kind))},
        {"ButtonColourDefault", 15983324},
        {"ButtonColourHot", 5066189},
        {"ButtonColourDisabled", 15658734},
        {"ButtonRestoresDefaultColoursOnTypeChange", restore},
        {"ButtonTextColourDefault", int(clBlack)},
    };
    // setProperty is true only for a declared Q_PROPERTY, so a misspelt name fails here.
    for (const auto &[name, value] : stored)
        QVERIFY2(button.setProperty(name, value), name);

    const TZuColourScheme &scheme = ZU_COLOUR_SCHEMES.at(std::size_t(kind));
    QCOMPARE(button.GetButtonType(), TZuButtonType(kind));
    QCOMPARE(button.ButtonRestoresDefaultColoursOnTypeChange(), restore);
    // The stored border colours never reach the button's own painter...
    QCOMPARE(own->ButtonBorderColourDefault(), scheme.BorderColourDefault);
    QCOMPARE(own->ButtonBorderColourHot(), scheme.BorderColourHot);
    // ...while the body and text colours stand.
    QCOMPARE(own->ButtonColourDefault(), 15983324);
    QCOMPARE(own->ButtonColourHot(), 5066189);
    QCOMPARE(own->ButtonColourDisabled(), 15658734);
    QCOMPARE(own->ButtonTextColourDefault(), int(clBlack));
    QCOMPARE(button.Colors().DefaultText(), clBlack);
    // The border visibility went to the plain form painter, the kind at that moment.
    QVERIFY(form->ButtonBorderVisible());
    if (own != form) {
        QVERIFY(!own->ButtonBorderVisible());
        // For another kind the form painter keeps the stored red and lime; for the form kind the
        // switch with restore on put its scheme back.
        QCOMPARE(form->ButtonBorderColourDefault(), int(clRed));
        QCOMPARE(form->ButtonBorderColourHot(), int(clLime));
    }
    QCOMPARE(button.property("ButtonType").value<TZuButtonType>(), TZuButtonType(kind));
    QCOMPARE(button.property("ButtonColourHot").toInt(), 5066189);
}

// A form editor reads every property again and again; reading must change nothing, not even
// the caption slots that GetButtonTextColourDefault refreshes when it is called by name.
void tst_cxButtonZu::readingPropertiesChangesNothing()
{
    QWidget parent;
    TcxButtonZu button(&parent);
    button.setGeometry(0, 0, 120, 30);
    button.setText(QStringLiteral("Kinnita"));
    button.SetButtonType(buFormNegativeButton);
    // The caption slots are edited directly so that a read that refreshed them would show.
    button.Colors().SetDefaultText(clRed);
    button.Colors().SetHotText(clNone);
    const QList<int> before = ObservableState(button);
    const QImage look = button.grab().toImage();

    const QMetaObject *meta = button.metaObject();
    QList<QVariant> firstValues;
    // Three rounds; later rounds must read what the first one did, wherever the value type
    // supports equality.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QVariant value = meta->property(i).read(&button);
            if (round == 0)
                firstValues << value;
            else if (value.metaType().isEqualityComparable())
                QVERIFY2(value == firstValues.at(i), meta->property(i).name());
        }
    }
    QCOMPARE(ObservableState(button), before);
    QCOMPARE(button.grab().toImage(), look);
    // Read by name, the text colour is the negative kind's scheme value while the slot stays red,
    // unlike the direct getter call in textColourReadRestoresSlots.
    QCOMPARE(button.property("ButtonTextColourDefault").toInt(),
             FORM_NEGATIVE_BUTTON_DEFAULT_TEXT_COLOUR);
    QCOMPARE(button.Colors().DefaultText(), clRed);
}

// A form editor saves properties in the order they are declared, so the declaration follows
// the stored order of a button's description. Qt's own `geometry`, `text` and `font` come
// first, declared by Qt's classes; the tab order is stored apart.
void tst_cxButtonZu::propertiesDeclaredInStoredOrder()
{
    const QStringList stored = {
        QStringLiteral("ColorsDefaultText"),
        QStringLiteral("ColorsHot"),
        QStringLiteral("ColorsHotText"),
        QStringLiteral("LookAndFeelNativeStyle"),
        QStringLiteral("LookAndFeelSkinName"),
        QStringLiteral("OptionsImageImageIndex"),
        QStringLiteral("FontColor"),
        QStringLiteral("ParentFont"),
        QStringLiteral("ButtonBorderVisible"),
        QStringLiteral("ButtonBorderColourDefault"),
        QStringLiteral("ButtonBorderColourHot"),
        QStringLiteral("ButtonType"),
        QStringLiteral("ButtonColourDefault"),
        QStringLiteral("ButtonColourHot"),
        QStringLiteral("ButtonColourDisabled"),
        QStringLiteral("ButtonRestoresDefaultColoursOnTypeChange"),
        QStringLiteral("ButtonTextColourDefault"),
        QStringLiteral("AutoSize"),
    };
    const QMetaObject &meta = TcxButtonZu::staticMetaObject;
    // Properties below this index are declared by Qt's classes, above it by TcxButton and
    // TcxButtonZu.
    const int own = TcxButton::staticMetaObject.propertyOffset();
    int previous = meta.indexOfProperty("font");
    QVERIFY(previous >= 0 && previous < own);
    QVERIFY(meta.indexOfProperty("geometry") < previous);
    QVERIFY(meta.indexOfProperty("text") < own);
    for (const QString &name : stored) {
        const int index = meta.indexOfProperty(name.toLatin1().constData());
        // indexOfProperty gives -1 for an undeclared name, which fails the first check.
        QVERIFY2(index >= own, qPrintable(name));
        QVERIFY2(index > previous, qPrintable(name));
        previous = index;
    }
    // The button's own nine properties come last, in the order of the description.
    QStringList declared;
    // TcxButtonZu's own properties start at ButtonBorderVisible, the ninth stored name; the first
    // eight are declared by TcxButton.
    for (int i = TcxButtonZu::staticMetaObject.propertyOffset(); i < meta.propertyCount(); ++i)
        declared << QString::fromLatin1(meta.property(i).name());
    QCOMPARE(declared, stored.mid(8));
}

void tst_cxButtonZu::destroyingButtonKeepsPainters()
{
    TzuButtonPainter *negative = nullptr;
    {
        TcxButtonZu button;
        button.SetButtonType(buFormNegativeButton);
        button.SetColourHot(0x00111111);
        negative = RegisteredPainter(buFormNegativeButton);
    }
    // The registered painter survives the button, with the colour set through it.
    QCOMPARE(RegisteredPainter(buFormNegativeButton), negative);
    QCOMPARE(negative->ButtonColourHot(), 0x00111111);
}

void tst_cxButtonZu::unknownKindRefused()
{
    TcxButtonZu button;
    button.setObjectName(QStringLiteral("cxButtonZuProov"));
    // 2 is accepted as buFormPositiveButton, its position in the enum.
    QVERIFY(button.setProperty("ButtonType", 2));
    QCOMPARE(button.GetButtonType(), buFormPositiveButton);
    TzuButtonPainter *positive = RegisteredPainter(buFormPositiveButton);
    const QList<int> before = PainterColours(*positive);
    // The exact warning, with object name and value, must appear or the test fails.
    QTest::ignoreMessage(QtWarningMsg,
                         "TcxButtonZu cxButtonZuProov: unknown button type 7 ignored");
    // 7 is outside the kinds: kind, skin name and painter colours stay as they were.
    button.setProperty("ButtonType", 7);
    QCOMPARE(button.GetButtonType(), buFormPositiveButton);
    QCOMPARE(button.LookAndFeel().SkinName(), QStringLiteral("ZuFormPositiveButtonPainter"));
    QCOMPARE(PainterColours(*positive), before);
    QCOMPARE(positive->ButtonType(), buFormPositiveButton);
}

QTEST_MAIN(tst_cxButtonZu)
#include "tst_cxbuttonzu.moc"
