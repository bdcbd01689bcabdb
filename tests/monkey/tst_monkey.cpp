// A storm of random input over the whole window: keys, typed and pasted texts (over-long,
// megabyte-long, NUL, characters outside the code page) and mouse clicks everywhere. Nothing
// may crash or hang, and afterwards every field of both tables holds a value its kind and Size
// allow. The run is reproducible: HOLVASTER_MONKEY_SEED picks the seed (printed at the start),
// HOLVASTER_MONKEY_ACTIONS the number of actions.
#include "platform/application/Application.h"
#include "platform/dataset/Field.h"
#include "window/IsikuandmedPats.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QClipboard>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <random>

namespace {

// Answers every dialog the storm opens (the delete confirmation, the error box) at random.
class DialogAnswerer : public QObject
{
public:
    explicit DialogAnswerer(std::mt19937 &random) : m_random(random) {}
    int answered = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *dialog = qobject_cast<QDialog *>(watched)) {
                const bool accept = m_random() % 2 == 0;
                QTimer::singleShot(0, dialog, [this, dialog, accept] {
                    ++answered;
                    accept ? dialog->accept() : dialog->reject();
                });
            }
        }
        return false;
    }

private:
    std::mt19937 &m_random;
};

const QList<Qt::Key> kKeys = {
    Qt::Key_Tab,      Qt::Key_Backtab, Qt::Key_Insert, Qt::Key_Delete,   Qt::Key_Escape,
    Qt::Key_Return,   Qt::Key_Enter,   Qt::Key_Space,  Qt::Key_Backspace, Qt::Key_Left,
    Qt::Key_Right,    Qt::Key_Up,      Qt::Key_Down,   Qt::Key_Home,     Qt::Key_End,
    Qt::Key_PageUp,   Qt::Key_PageDown, Qt::Key_F2,    Qt::Key_A,        Qt::Key_V,
    Qt::Key_X,        Qt::Key_C,       Qt::Key_Z,      Qt::Key_1,        Qt::Key_Minus,
    Qt::Key_Plus,
};

const QList<Qt::KeyboardModifiers> kModifiers = {
    Qt::NoModifier, Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
    Qt::ControlModifier | Qt::ShiftModifier, Qt::AltModifier,
};

QString randomText(std::mt19937 &random)
{
    static const QString pieces[] = {
        u"a"_qs, u"Õunapuu"_qs, u"12"_qs, u"-"_qs, u"+"_qs, u"1-2"_qs, u" "_qs, u"Жанна"_qs,
        u"😀"_qs, u"中文"_qs, u"€"_qs, QString(QChar(0)), u"\n"_qs, u"\t"_qs,
        QString(QChar(0xD800)), u"ñ"_qs, u"True"_qs, u"'"_qs, u"%1"_qs,
    };
    QString text;
    const int count = int(random() % 8) + 1;
    for (int i = 0; i < count; ++i)
        text += pieces[random() % std::size(pieces)];
    if (random() % 50 == 0)
        text = text.repeated(int(random() % 300) + 1); // well past every Size
    return text;
}

// Types text as the keyboard would deliver it, one key event per character (a surrogate pair
// in one event), whatever the characters are.
void typeText(QWidget *target, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString piece = text.mid(i, length);
        i += length - 1;
        const int key = piece.size() == 1 && piece.at(0).isLetterOrNumber()
            ? QChar(piece.at(0)).toUpper().unicode()
            : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, piece);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, piece);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }
}

QString problemWith(const TField *field, const TFieldValue &value)
{
    if (std::holds_alternative<std::monostate>(value))
        return {};
    switch (field->DataType()) {
    case TFieldType::ftString: {
        const auto *bytes = std::get_if<QByteArray>(&value);
        if (!bytes)
            return u"not narrow text"_qs;
        if (bytes->size() > field->Size() || bytes->isEmpty() || bytes->contains('\0'))
            return u"narrow text of %1 bytes"_qs.arg(bytes->size());
        return {};
    }
    case TFieldType::ftWideString: {
        const auto *text = std::get_if<QString>(&value);
        if (!text)
            return u"not wide text"_qs;
        if (text->size() > field->Size() || text->isEmpty()
            || (text->back().isHighSurrogate()))
            return u"wide text of %1 units"_qs.arg(text->size());
        return {};
    }
    case TFieldType::ftInteger:
        return std::holds_alternative<std::int32_t>(value) ? QString() : u"not an integer"_qs;
    case TFieldType::ftBoolean:
        return std::holds_alternative<bool>(value) ? QString() : u"not a Boolean"_qs;
    }
    return u"unknown kind"_qs;
}

} // namespace

class tst_Monkey : public QObject
{
    Q_OBJECT

private slots:
    void storm();
};

void tst_Monkey::storm()
{
    const unsigned seed = qEnvironmentVariableIsSet("HOLVASTER_MONKEY_SEED")
        ? qEnvironmentVariableIntValue("HOLVASTER_MONKEY_SEED")
        : 20261212u;
    const int actions = qEnvironmentVariableIsSet("HOLVASTER_MONKEY_ACTIONS")
        ? qEnvironmentVariableIntValue("HOLVASTER_MONKEY_ACTIONS")
        : 100'000;
    qInfo("monkey seed %u, %d actions (replay with HOLVASTER_MONKEY_SEED=%u)", seed, actions,
          seed);
    std::mt19937 random(seed);

    TfmIsikuAndmed window;
    window.AfterConstruction();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    DialogAnswerer answerer(random);
    qApp->installEventFilter(&answerer);

    const QString megabyte = QString(1 << 20, u'x');
    for (int i = 0; i < actions; ++i) {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        const unsigned roll = random() % 1000;
        if (roll < 600) {
            QTest::keyClick(target, kKeys[random() % kKeys.size()],
                            kModifiers[random() % kModifiers.size()]);
        } else if (roll < 800) {
            typeText(target, randomText(random));
        } else if (roll < 810) {
            QApplication::clipboard()->setText(randomText(random));
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        } else if (roll < 811) {
            QApplication::clipboard()->setText(megabyte);
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        } else {
            const QPoint at(int(random() % window.width()), int(random() % window.height()));
            QWidget *child = window.childAt(at);
            QWidget *under = child ? child : &window;
            const QPoint local = under->mapFrom(&window, at);
            if (random() % 5 == 0)
                QTest::mouseDClick(under, Qt::LeftButton, {}, local);
            else
                QTest::mouseClick(under, Qt::LeftButton, {}, local);
        }
        if (i % 200 == 0)
            QCoreApplication::processEvents();
        // A closed dialog does not hand the activation back on every platform; the storm is
        // meant for the window, so give it back.
        if (!window.isActiveWindow()) {
            window.show();
            window.activateWindow();
            QCoreApplication::processEvents();
        }
    }
    QCoreApplication::processEvents();
    qInfo("dialogs answered: %d", answerer.answered);

    for (TClientDataSet *table : {window.cdIsik, window.cdKontaktisikud}) {
        for (int row = 0; row < table->RecordCount(); ++row) {
            for (const TField *field : table->Fields()) {
                const QString problem = problemWith(field, table->RowValue(row, field->Index()));
                QVERIFY2(problem.isEmpty(),
                         qPrintable(u"seed %1: %2 row %3 field %4: %5"_qs.arg(seed)
                                        .arg(table->objectName()).arg(row)
                                        .arg(field->FieldName(), problem)));
            }
        }
    }
}

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    app.Initialize();
    tst_Monkey test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_monkey.moc"
