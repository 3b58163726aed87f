/*
 * Builds the alert dialog once, for showing again at each alert. The constructor lays out the
 * components before filling in their texts, so the language must be chosen before it runs. Each
 * time the program shows the dialog, showEvent leads to FormShow and its chime; OK accepts the
 * dialog and ends its exec().
 */
#include "f_infuzo2.h"

#include "countdown.h"
#include "formlook.h"
#include "sound.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>

namespace {

constexpr QSize clientSize{392, 112};
constexpr QRect imageGeometry{16, 16, 32, 32};
constexpr QPoint messagePosition{64, 16};
constexpr QRect okGeometry{160, 72, 73, 25};
const QString soundName = QStringLiteral("SOUND");

} // namespace

Tfinfuzo2::Tfinfuzo2(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setFixedSize(clientSize);
    setFont(DialogFont(11));
    setWindowTitle(QStringLiteral("Infuzo")); // in every language
    CreateComponents();
    // Centring reads the window's size, so the fixed size is set first.
    CentreOnDesktop(this);
    FormCreate();
}

void Tfinfuzo2::CreateComponents()
{
    image = new QLabel(this);
    image->setGeometry(imageGeometry);
    image->setPixmap(QIcon(QStringLiteral(":/infuzo.xpm")).pixmap(imageGeometry.size()));

    lmessage = new QLabel(this);
    lmessage->move(messagePosition);
    lmessage->setFont(ArialFont(32));

    bbok = new QPushButton(this);
    bbok->setGeometry(okGeometry);
    bbok->setDefault(true);
    SetButtonGlyph(bbok, QStringLiteral(":/glyphs/ok.xpm"), true, true);
    connect(bbok, &QPushButton::clicked, this, &QDialog::accept);
    bbok->setFocus();
}

void Tfinfuzo2::FormCreate()
{
    lmessage->setText(mainTexts(MainText::alertMessage));
    // Measures with the font set in CreateComponents, which must therefore run earlier.
    lmessage->adjustSize(); // the label takes the size of its text
    bbok->setText(mainTexts(MainText::alertButton));
}

void Tfinfuzo2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, as on restoring a minimised window;
    // they must not repeat the chime.
    if (!event->spontaneous())
        FormShow();
}

void Tfinfuzo2::PrepareSound()
{
    Platform::LoadSound(soundName);
}

void Tfinfuzo2::FormShow()
{
    // A false result falls back to the system beep.
    if (!Platform::PlaySound(soundName))
        Platform::MessageBeep();
}
