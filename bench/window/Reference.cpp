// The yardstick for the window benchmark: the personal data window written by hand with plain
// Qt widgets at the same places, in the same fonts and with the same window icon, showing the
// same texts and one contact row in a QTableView. No data layer, no painting of its own.
#include "bench/startup/PngWindowIcon.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

#include <iterator>

namespace {

// Arial at a pixel size rather than a point size, so text has the same height in pixels whatever
// the screen's dots per inch.
QFont arial(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The window's plain font and colours, given to each control inside a section so that the
// section's bold blue caption look does not reach it.
QFont plainFont;
// Both are set in main before any control is made, and each helper copies them at creation, so a
// later change to either does not reach controls that already exist.
QPalette plainPalette;

// Setting font and palette on the control itself stops it from inheriting its parent's. Returning
// the same pointer lets a constructor call be wrapped inline.
template<typename T>
T *plain(T *control)
{
    control->setFont(plainFont);
    control->setPalette(plainPalette);
    return control;
}

// Placed by its top-left corner only. adjustSize then fits the box to the text, which works
// because plain has already set the font on the line above.
QLabel *label(QWidget *parent, int left, int top, const QString &text)
{
    auto *caption = plain(new QLabel(text, parent));
    caption->move(left, top);
    caption->adjustSize();
    return caption;
}

// Unlike label, it gets a fixed box, so text longer than the box does not widen it.
QLabel *valueLabel(QWidget *parent, const QRect &box, const QString &text)
{
    auto *value = plain(new QLabel(text, parent));
    value->setGeometry(box);
    return value;
}

// Only the height comes from the size hint, which depends on the plain font already set; the
// caller fixes the width. An omitted text leaves the edit empty.
QLineEdit *edit(QWidget *parent, int left, int top, int width, const QString &text = {})
{
    auto *line = plain(new QLineEdit(text, parent));
    line->setGeometry(left, top, width, line->sizeHint().height());
    return line;
}

// An edit with an ellipsis button at its right end.
QLineEdit *buttonEdit(QWidget *parent, int left, int top, int width, const QString &text)
{
    QLineEdit *line = edit(parent, left, top, width, text);
    auto *button = new QToolButton(line);
    button->setText(QStringLiteral("..."));
    button->setFocusPolicy(Qt::NoFocus);
    // The button is a square inset 2 pixels from the top, bottom and right; an edit 30 pixels high
    // gives a 26-pixel square at x = width − 28, y = 2.
    const int side = line->height() - 4;
    button->setGeometry(line->width() - side - 2, 2, side, side);
    // A right text margin as wide as the button keeps typed text from running under it.
    line->setTextMargins(0, 0, side, 0);
    return line;
}

QPlainTextEdit *memo(QWidget *parent, const QRect &box, const QString &text)
{
    // With both bars always off, no scroll bar ever shows inside the fixed box.
    auto *lines = plain(new QPlainTextEdit(text, parent));
    lines->setGeometry(box);
    lines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return lines;
}

QPushButton *button(QWidget *parent, const QRect &box, const QString &caption, bool bold)
{
    auto *push = plain(new QPushButton(caption, parent));
    push->setGeometry(box);
    // Replaces the plain font that plain set with a 16-pixel Arial, bold only where the caller
    // asks.
    push->setFont(arial(16, bold));
    return push;
}

// A section: white, its caption bold and blue.
QGroupBox *section(QWidget *parent, const QRect &box, const QString &title)
{
    auto *group = new QGroupBox(title, parent);
    group->setGeometry(box);
    // Fills with the palette's Window colour, which main makes white.
    group->setAutoFillBackground(true);
    group->setFont(arial(19, true));
    // A copy of the plain palette with only WindowText turned blue. The controls inside get
    // plainPalette of their own through plain, so they keep the plain colours.
    QPalette captionPalette = plainPalette;
    captionPalette.setColor(QPalette::WindowText, Qt::blue);
    group->setPalette(captionPalette);
    return group;
}

QLabel *marker(QWidget *parent, int left, int top)
{
    // Not passed through plain, so it keeps its own 30-pixel font and red text; adjustSize sizes
    // it to the glyph after the font is set.
    auto *star = new QLabel(QStringLiteral("*"), parent);
    star->setFont(arial(30));
    QPalette red = plainPalette;
    red.setColor(QPalette::WindowText, Qt::red);
    star->setPalette(red);
    star->move(left, top);
    star->adjustSize();
    return star;
}

QTableView *contactGrid(QWidget *parent, const QRect &box)
{
    struct Column {
        const char *Name;
        int Width;         // pixels, or 0 for the default from the display width
        int DisplayWidth;  // digits
    };
    // Ten columns in display order. A nonzero Width is used as it stands; otherwise the width is
    // computed below from DisplayWidth digits.
    static constexpr Column Columns[] = {
        {"Isikukood", 0, 20}, {"Perenimi", 250, 0}, {"Eesnimi", 250, 0},
        {"Telefon", 160, 0}, {"MobiilTelefon", 0, 25}, {"Email", 0, 255},
        {"Aadress", 0, 255}, {"SeosPatsiendigaID", 0, 10}, {"ArveSaaja", 0, 5},
        {"EsmaneKontaktIsik", 0, 5},
    };
    const int columnCount = int(std::size(Columns));
    auto *grid = plain(new QTableView(parent));
    // Parented to the grid, so the model is deleted with it.
    auto *model = new QStandardItemModel(1, columnCount, grid);
    // Values for the first four columns only; every later cell starts empty.
    const QStringList texts = {QStringLiteral("90000000003"), QStringLiteral("TIIRAKAS"),
                               QStringLiteral("ARVEK"), QStringLiteral("+372000123")};
    for (int c = 0; c < columnCount; ++c) {
        model->setHeaderData(c, Qt::Horizontal, QString::fromLatin1(Columns[c].Name));
        auto *item = new QStandardItem(c < texts.size() ? texts[c] : QString());
        // Indexes 8 and 9 are ArveSaaja and EsmaneKontaktIsik. Reordering Columns changes which
        // columns become check boxes.
        if (c >= 8) {
            // The Boolean columns: a check box, greyed while the value is unknown.
            item->setCheckable(true);
            item->setCheckState(Qt::PartiallyChecked);
        }
        model->setItem(0, c, item);
    }
    grid->setModel(model);
    grid->setGeometry(box);
    grid->verticalHeader()->hide();
    // Sortable by a click on a header, but shown in the model's order.
    grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Sorting is enabled only after the indicator is cleared to −1. setSortingEnabled sorts at
    // once by the indicated section, and with no section nothing is sorted.
    grid->setSortingEnabled(true);
    grid->horizontalHeader()->setSectionsMovable(true);
    // The width of one digit in the grid's font, which is the 19-pixel plain font.
    const int digit = QFontMetrics(grid->font()).horizontalAdvance(QLatin1Char('0'));
    for (int c = 0; c < columnCount; ++c) {
        // If a digit is 11 pixels wide, Isikukood (20 digits) gets 20 × 11 + 4 = 224 pixels and
        // ArveSaaja (5 digits) gets 59. qMax keeps every column at least 20 pixels wide.
        const int width = Columns[c].Width ? Columns[c].Width
                                           : qMax(20, digit * Columns[c].DisplayWidth + 4);
        grid->setColumnWidth(c, width);
    }
    // Hides the last column, EsmaneKontaktIsik; it stays in the model.
    grid->setColumnHidden(columnCount - 1, true);
    // The seeded row is the current one, as in the window.
    grid->selectRow(0);
    return grid;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setWindowIcon(pngWindowIcon());

    QWidget window;
    window.setWindowTitle(QStringLiteral("fmIsikuAndmedpats"));
    // These must be set before the first helper runs, because every helper reads plainFont and
    // plainPalette.
    plainFont = arial(19);
    // Starts from the window's default palette and changes only the Window colour.
    plainPalette = window.palette();
    plainPalette.setColor(QPalette::Window, Qt::white);
    // Every colour counts as set, so a section's colours do not pass to its controls.
    plainPalette.setResolveMask(~QPalette::ResolveMask(0));
    window.setFont(plainFont);
    window.setPalette(plainPalette);
    window.setAutoFillBackground(true);
    window.resize(1264, 761);

    auto *panel = new QFrame(&window);
    // window.rect() is read after the resize, so the panel covers the whole 1264 × 761 area. It
    // does not follow later resizes.
    panel->setGeometry(window.rect());
    panel->setAutoFillBackground(true);

    auto *scroll = new QScrollArea(panel);
    scroll->setGeometry(0, 0, 1264, 761);
    scroll->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    // Created without a parent; setWidget below reparents it into the scroll area, which then owns
    // it.
    auto *content = new QWidget;
    content->setAutoFillBackground(true);

    QGroupBox *general = section(content, {29, 21, 588, 140}, QStringLiteral("Üldandmed"));
    label(general, 23, 19, QStringLiteral("Ees- ja perekonnanimi:"));
    label(general, 129, 50, QStringLiteral("Isikukood:"));
    valueLabel(general, {225, 50, 336, 25}, QStringLiteral("900000000012"));
    // The name value overrides the plain font with a bold one.
    valueLabel(general, {226, 19, 343, 26}, QStringLiteral("ARVEK TIIRAKAS"))
        ->setFont(arial(19, true));
    label(general, 131, 79, QStringLiteral("Sünniaeg:"));
    label(general, 12, 105, QStringLiteral("Tervisekassa kindlustus:"));
    valueLabel(general, {225, 79, 334, 25}, QStringLiteral("02.12.1976"));
    valueLabel(general, {225, 105, 334, 33}, QString());

    QGroupBox *contact = section(content, {653, 21, 578, 140}, QStringLiteral("Kontaktandmed"));
    label(contact, 67, 17, QStringLiteral("Mobiiltelefon:"));
    label(contact, 106, 49, QStringLiteral("Telefon:"));
    label(contact, 109, 87, QStringLiteral("E-post:"));
    QLineEdit *email = edit(contact, 187, 86, 358, QStringLiteral("arvek.tiirakas@example.com"));
    QLineEdit *mobile = edit(contact, 187, 14, 182);
    QLineEdit *phone = edit(contact, 187, 50, 182);

    QGroupBox *home = section(content, {29, 181, 588, 122}, QStringLiteral("Tegelik elukoht"));
    label(home, 172, 23, QStringLiteral("Riik:"));
    label(home, 129, 57, QStringLiteral("Linn/vald:"));
    label(home, 132, 91, QStringLiteral("Aadress:"));
    QLineEdit *town = buttonEdit(home, 221, 50, 348, QStringLiteral("Viljandi"));
    QLineEdit *country = buttonEdit(home, 221, 16, 348, QStringLiteral("Eesti"));
    QLineEdit *address = edit(home, 221, 84, 348);

    QGroupBox *work = section(content, {653, 174, 575, 122}, QStringLiteral("Töökoha andmed"));
    label(work, 105, 17, QStringLiteral("Töökoht:"));
    label(work, 122, 53, QStringLiteral("Amet:"));
    QLineEdit *workplace = edit(work, 187, 16, 358, QStringLiteral("AS Hea Asutus"));
    QLineEdit *occupation = edit(work, 187, 52, 358);

    QGroupBox *persons = section(content, {29, 321, 1199, 160}, QStringLiteral("Kontaktisikud"));
    QPushButton *add = button(persons, {886, 16, 97, 25}, QStringLiteral("Lisa uus"), false);
    QPushButton *remove =
        button(persons, {1014, 16, 145, 25}, QStringLiteral("Kustuta valitud"), false);
    QTableView *grid = contactGrid(persons, {16, 43, 1153, 110});

    QGroupBox *visit =
        section(content, {29, 505, 1201, 193}, QStringLiteral("Pöördumine EMO-sse"));
    QPlainTextEdit *reason = memo(visit, {16, 79, 481, 98},
                                  QStringLiteral("Trauma (kukkumine, löök)"));
    QPlainTextEdit *explanation = memo(visit, {526, 79, 643, 98},
                                       QStringLiteral("See on EMO-sse pöördumiser põhjuse "
                                                      "selgitus."));
    QPushButton *choose =
        button(visit, {16, 27, 209, 25}, QStringLiteral("Vali põhjus(ed)..."), true);
    label(visit, 16, 57, QStringLiteral("Põhjus(ed):"));
    label(visit, 541, 51, QStringLiteral("Selgitus:"));

    // Sits on the content itself, below the last section, not inside a section.
    QPushButton *confirm =
        button(content, {1002, 704, 201, 29}, QStringLiteral("Kinnitan andmed"), true);
    marker(content, 239, 494);
    marker(content, 164, 309);
    marker(content, 807, 9);

    // The box's inside: the layout fits, so no scroll bar shows.
    content->resize(1262, 759);
    // widgetResizable stays false, so setWidget keeps the size set just above.
    scroll->setWidget(content);

    // Fifteen widgets in tab order, starting with email; the loop links each neighbouring pair,
    // which makes 14 setTabOrder calls.
    QWidget *order[] = {email, mobile, phone, town, country, address, workplace, occupation,
                        add, remove, grid, reason, explanation, choose, confirm};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    // primaryScreen can be null, and then the window keeps its default place. With a 1920 × 1040
    // available area at 0,0, the window goes to x = (1920 − 1264) / 2 = 328 and y = (1040 − 761) /
    // 2 = 139.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        window.move(area.x() + (area.width() - window.width()) / 2,
                    area.y() + (area.height() - window.height()) / 2);
    }
    window.show();
    window.activateWindow();
    // Given after show and activateWindow, so the e-mail edit holds the focus when the window
    // opens.
    email->setFocus(Qt::ActiveWindowFocusReason);
    return app.exec();
}
