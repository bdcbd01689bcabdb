/*
 * Checks the container controls (group box, label, scroll box and panel) by placing each in a
 * plain widget, showing it and reading back its geometry, focus policy and the pixels of a grab.
 * The Grab helper reads pixels in logical coordinates and scales them by the image's device pixel
 * ratio, so the same numbers work at scale 1 or 1.5. The colour tests use thresholds rather than
 * exact values. Each test waits for its window to be exposed before reading pixels. Scroll-bar and
 * panel geometry are polled with QTRY, because they settle through events after the change that
 * causes them.
 */
#include "platform/controls/Panel.h"
#include "platform/controls/cxGroupBox.h"
#include "platform/controls/cxLabel.h"
#include "platform/controls/cxScrollBox.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

namespace {

// Pixels of a widget's grab, addressed in its logical coordinates.
struct Grab
{
    QImage image;
    // Device pixels per logical pixel, taken from the grabbed image; every lookup below multiplies
    // by it.
    qreal scale;

    explicit Grab(QWidget *widget)
        : image(widget->grab().toImage())
        , scale(image.devicePixelRatio())
    {
    }
    // Maps one logical point to a device pixel by scaling and rounding, e.g. logical (2, 2) at
    // scale 1.5 reads device pixel (3, 3).
    QColor at(int x, int y) const
    {
        return image.pixelColor(QPointF(x * scale, y * scale).toPoint());
    }
    // Counts the matching device pixels inside a logical area. Right and bottom are inclusive, so
    // an area of (8, 0, 100, 24) at scale 1.5 becomes (12, 0, 150, 36) and tests 5400 pixels.
    int count(const QRect &area, const std::function<bool(QColor)> &match) const
    {
        const QRect device(QPointF(area.topLeft()).toPoint() * scale,
                           (QSizeF(area.size()) * scale).toSize());
        int n = 0;
        for (int y = device.top(); y <= device.bottom(); ++y)
            for (int x = device.left(); x <= device.right(); ++x)
                n += match(image.pixelColor(x, y)) ? 1 : 0;
        return n;
    }
};

// Strongly blue and weak in the other channels, so a pixel only tinted blue does not count.
bool IsBlue(QColor c)
{
    return c.blue() > 200 && c.red() < 90 && c.green() < 90;
}

bool IsRed(QColor c)
{
    return c.red() > 200 && c.green() < 90 && c.blue() < 90;
}

} // namespace

class tst_Containers : public QObject
{
    Q_OBJECT

private slots:
    void groupBoxCaptionAndBackground();
    void groupBoxCaptionFollowsChanges_data();
    void groupBoxCaptionFollowsChanges();
    void groupBoxRepaintsCaptionWhereDirty_data();
    void groupBoxRepaintsCaptionWhereDirty();
    void labelSizesItselfAndShowsItsParent();
    void scrollBoxBarOnlyWhenNeeded();
    void panelFillsItsParent();
};

void tst_Containers::groupBoxCaptionAndBackground()
{
    QWidget parent;
    QPalette grey = parent.palette();
    grey.setColor(QPalette::Window, QColor(200, 200, 200));
    parent.setPalette(grey);
    parent.setAutoFillBackground(true);
    QFont font("Arial");
    font.setPixelSize(19);
    parent.setFont(font);
    parent.resize(400, 200);

    TcxGroupBox box(&parent);
    box.setGeometry(10, 10, 300, 150);
    box.setTitle(u"Üldandmed"_qs);
    box.setStyleColor(clWhite);
    box.setStyleTextColor(clBlue);
    box.setStyleTextStyle(Controls::TFontStyle::fsBold);
    TcxLabel child(&box);
    child.setText("Riik:");
    child.move(20, 40);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    QCOMPARE(box.focusPolicy(), Qt::NoFocus);
    QVERIFY(box.CaptionFont().bold());
    QCOMPARE(box.CaptionFont().pixelSize(), 19);
    QVERIFY(!child.font().bold());
    QCOMPARE(box.CaptionRect().topLeft(), QPoint(8, 0));
    // The frame's top line runs through the caption's middle.
    QCOMPARE(box.FrameRect().top(), box.CaptionRect().height() / 2);

    const Grab grab(&box);
    // The caption is drawn in blue; the threshold is scaled once by the ratio, not by its square.
    QVERIFY(grab.count(box.CaptionRect(), IsBlue) > 30 * grab.scale);
    // Its own white background, not the parent's grey.
    QCOMPARE(grab.at(150, 100), QColor(Qt::white));
    QCOMPARE(grab.at(2, 2), QColor(Qt::white));
    // A frame is drawn on the left, right and bottom edges and on the top line beside the
    // caption, but not through the caption.
    const int line = box.FrameRect().top();
    // The box's own background is white, so any other colour at an edge is taken as frame.
    auto framed = [](QColor c) { return c != QColor(Qt::white); };
    QVERIFY(framed(grab.at(0, 80)));
    QVERIFY(framed(grab.at(299, 80)));
    QVERIFY(framed(grab.at(150, 149)));
    QVERIFY(framed(grab.at(250, line)));
    const QColor frameColour = box.palette().color(QPalette::Mid);
    QCOMPARE(grab.at(250, line).rgb(), frameColour.rgb());
    auto frameColoured = [&](QColor c) { return c.rgb() == frameColour.rgb(); };
    // No pixel in the caption's rectangle has the frame colour, so the top line stops either side
    // of the caption.
    QCOMPARE(grab.count(box.CaptionRect(), frameColoured), 0);
}

void tst_Containers::groupBoxCaptionFollowsChanges_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("styles");

    // This row ends with the values it started with, so the rectangle must come out the same as
    // first measured.
    QTest::newRow("as first measured") << u"Üldandmed"_qs << 19
                                       << int(Controls::TFontStyle::fsBold);
    QTest::newRow("longer caption") << u"Kontaktandmed"_qs << 19
                                    << int(Controls::TFontStyle::fsBold);
    QTest::newRow("no caption") << QString() << 19 << int(Controls::TFontStyle::fsBold);
    QTest::newRow("larger font") << u"Üldandmed"_qs << 30 << int(Controls::TFontStyle::fsBold);
    QTest::newRow("not bold") << u"Üldandmed"_qs << 19 << 0;
}

// The caption's place is kept between paints: it follows every change of the caption, the font
// and the caption's styles.
void tst_Containers::groupBoxCaptionFollowsChanges()
{
    QFETCH(QString, title);
    QFETCH(int, pixels);
    QFETCH(int, styles);

    QFont font("Arial");
    font.setPixelSize(19);
    TcxGroupBox box;
    box.setFont(font);
    box.setTitle(u"Üldandmed"_qs);
    box.setStyleTextStyle(Controls::TFontStyle::fsBold);
    const QRect first = box.CaptionRect();
    QVERIFY(!first.isEmpty());

    box.setTitle(title);
    font.setPixelSize(pixels);
    box.setFont(font);
    box.setStyleTextStyle(styles);
    const QFontMetrics metrics(box.CaptionFont());
    // With no title the caption rectangle is null, and its zero height puts the frame's top at 0.
    const QRect expected =
        title.isEmpty() ? QRect()
                        : QRect(8, 0, metrics.horizontalAdvance(title), metrics.height());
    QCOMPARE(box.CaptionRect(), expected);
    QCOMPARE(box.FrameRect().top(), expected.height() / 2);
}

void tst_Containers::groupBoxRepaintsCaptionWhereDirty_data()
{
    // Logical rectangles on whole device pixels at the scales the tests run at (1, 1.5).
    QTest::addColumn<QRect>("dirty");
    // At scale 1.5 this becomes device rectangle (60, 0, 3, 45), all whole pixels, so the erase
    // and the repaint cover the same pixels.
    QTest::newRow("across the caption") << QRect(40, 0, 2, 30);
    QTest::newRow("caption's left end") << QRect(4, 6, 6, 6);
    QTest::newRow("caption's right end") << QRect(94, 4, 16, 4);
    QTest::newRow("just under the caption") << QRect(20, 24, 60, 2);
    QTest::newRow("inside, away from it") << QRect(150, 60, 40, 40);
    QTest::newRow("the frame beside it") << QRect(200, 0, 50, 20);
}

// A repaint of part of a section paints the caption where it lies in the part, and leaves it
// out elsewhere: the pixels are those of a full paint.
void tst_Containers::groupBoxRepaintsCaptionWhereDirty()
{
    QFETCH(QRect, dirty);

    QFont font("Arial");
    font.setPixelSize(19);
    TcxGroupBox box;
    box.setFont(font);
    box.resize(300, 150);
    box.setTitle(u"Üldandmed"_qs);
    box.setStyleColor(clWhite);
    box.setStyleTextColor(clBlue);
    box.setStyleTextStyle(Controls::TFontStyle::fsBold);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    const QImage full = box.grab().toImage();
    // The scaled dirty rectangle must lie inside the image, e.g. (94, 4, 16, 4) at 1.5 becomes
    // (141, 6, 24, 6).
    QVERIFY(full.rect().contains(QRectF(QRectF(dirty).topLeft() * full.devicePixelRatio(),
                                        QSizeF(dirty.size()) * full.devicePixelRatio())
                                     .toRect()));
    // What lay there before the repaint: nothing of the caption.
    QImage part = full;
    QPainter eraser(&part);
    // The painter works in logical coordinates on the scaled image. Magenta makes any pixel the
    // repaint misses differ from the full paint.
    eraser.fillRect(dirty, Qt::magenta);
    eraser.end();
    // The part is drawn where it lies in the section.
    box.render(&part, dirty.topLeft(), QRegion(dirty));
    QCOMPARE(part, full);
}

void tst_Containers::labelSizesItselfAndShowsItsParent()
{
    QWidget parent;
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 0));
    parent.setPalette(palette);
    parent.setAutoFillBackground(true);
    parent.resize(200, 100);
    TcxLabel label(&parent);
    label.move(10, 10);
    label.setText("Aadress:");
    // Setting the text resizes the label to its size hint.
    const QSize small = label.size();
    QCOMPARE(small, label.sizeHint());
    // A larger font grows the label in both directions while its position stays at (10, 10).
    label.setFontHeight(30);
    QVERIFY(label.width() > small.width());
    QVERIFY(label.height() > small.height());
    QCOMPARE(label.pos(), QPoint(10, 10));
    QCOMPARE(label.focusPolicy(), Qt::NoFocus);

    label.setText("*");
    label.setFontColor(clRed);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    const Grab grab(&parent);
    QVERIFY(grab.count(label.geometry(), IsRed) > 5);
    // Transparent around the glyph: the parent's green shows through.
    QCOMPARE(grab.at(label.x() + 1, label.y() + label.height() - 2), QColor(0, 128, 0));
}

void tst_Containers::scrollBoxBarOnlyWhenNeeded()
{
    TcxScrollBox box;
    box.setHorzScrollBarVisible(false);
    box.setVertScrollBarIncrement(8);
    box.resize(300, 200);
    auto *top = new QWidget(&box);
    top->setGeometry(10, 10, 100, 100);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.focusPolicy(), Qt::NoFocus);
    QCOMPARE(box.frameWidth(), 1);
    // The only child spans 10 to 110, inside the 200 high box, so no bar is needed.
    QVERIFY(!box.VertScrollBar()->isVisible());

    // A child reaching below the box brings the bar; scrolling moves the children.
    auto *low = new QWidget(&box);
    low->setGeometry(10, 250, 100, 50);
    low->show();
    QTRY_VERIFY(box.VertScrollBar()->isVisible());
    QCOMPARE(box.VertScrollBar()->singleStep(), 8);
    // The content ends at 300; the area inside the frame ends at 199.
    QCOMPARE(box.VertScrollBar()->maximum(), 300 - 199);
    QCOMPARE(box.VertScrollBar()->geometry().right(), box.width() - 2);
    box.VertScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // One step of 8 scrolls every child up by 8: the top child goes from 10 to 2 and the low one
    // from 250 to 242.
    QCOMPARE(box.ScrollOffset(), 8);
    QCOMPARE(top->y(), 2);
    QCOMPARE(low->y(), 242);
    box.VertScrollBar()->setValue(box.VertScrollBar()->maximum());
    // At the maximum of 101 the low child's bottom edge lies at 250 + 50 - 101 = 199, the last row
    // inside the frame.
    QCOMPARE(low->geometry().bottom() + 1, 199);

    // Deleting the child that overflowed removes the need for the bar. The offset goes back to
    // zero, so the top child returns to 10.
    delete low;
    QTRY_VERIFY(!box.VertScrollBar()->isVisible());
    QCOMPARE(top->y(), 10);
}

void tst_Containers::panelFillsItsParent()
{
    QWidget window;
    window.resize(300, 200);
    TPanel panel(&window);
    // alClient keeps the panel at the parent's whole rectangle.
    panel.setAlign(TPanel::alClient);
    panel.setColor(Qt::white);
    window.show();
    QCOMPARE(panel.geometry(), window.rect());
    window.resize(500, 400);
    // The panel follows the new size only after the resize event is handled, so the check is
    // polled.
    QTRY_COMPARE(panel.geometry(), window.rect());
}

QTEST_MAIN(tst_Containers)
#include "tst_containers.moc"
