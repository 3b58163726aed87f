#include "zelkdialogs.h"

#include "application.h"
#include "buildinfo.h"
#include "fileversion.h"
#include "systemlanguage.h"
#include "windowshow.h"
#include "zelkutils.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

std::uint8_t langIndex = 0;
QString aboutTitle;

const char *const dialogTexts[2][dialogTextCount] = {
    {"Error", "Information", "Question", "About ...", "Version", "A timer for steeping tea",
     Build::attribution, "Web", "E-mail", "OK"},
    {"Chyba", "Informace", "Dotaz", "O programu ...", "Verze", "Časovač louhování čaje", Build::attribution,
     "Web", "E-mail", "OK"},
};

namespace {

constexpr std::uint16_t LANG_CZECH = 0x05;

QString DialogText(int index)
{
    return QString::fromUtf8(dialogTexts[langIndex][index]);
}

QFont BoldFont(const QFont &base, int pointSize)
{
    QFont font = base;
    font.setPointSize(pointSize);
    font.setBold(true);
    return font;
}

} // namespace

void SelectLanguage()
{
    // The primary language sits in the low bits of the identifier.
    if ((Platform::GetSystemDefaultLangID() & 0xFFu) == LANG_CZECH)
        langIndex = 1;
}

int FileYear(const QString &fileName, int fallbackYear)
{
    const std::optional<QDateTime> modified = Platform::FileModificationTime(fileName);
    return modified ? modified->date().year() : fallbackYear;
}

void ShowAboutBox()
{
    tfabout box(Platform::MainWindow());
    Platform::CentreFrameOverOwner(&box);
    box.exec();
}

tfabout::tfabout(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("fabout"));
    // A dialog border: a title with the close button only, not resizable.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(DialogText(3));
    setFixedSize(264, 208);
    // The component library's default window font: 8 point.
    QFont windowFont = font();
    windowFont.setPointSize(8);
    setFont(windowFont);

    const QString programPath = Platform::ProgramPath();
    const QString title = aboutTitle.isEmpty() ? Platform::ApplicationTitle() : aboutTitle;
    const int year = FileYear(programPath, QDate::currentDate().year());
    AddLabel("title", 64, 16, title, BoldFont(font(), 14));
    AddLabel("version", 64, 45, DialogText(4) + u' ' + GetFileVersionText(programPath), BoldFont(font(), 10));
    AddLabel("description", 64, 72, DialogText(5), font());
    AddLabel("attribution", 64, 96, DialogText(6) + u' ' + QString::number(year), font());
    AddLabel("weblabel", 64, 116, DialogText(7) + u':', font());
    webLink = AddLink("weblink", 104, 116, QString::fromUtf8(Build::webAddress));
    AddLabel("emaillabel", 64, 136, DialogText(8) + u':', font());
    emailLink = AddLink("emaillink", 104, 136, QString::fromUtf8(Build::emailAddress));
    AddButton();
    AddPicture();
}

void tfabout::webclick(QLabel *sender)
{
    ShellOpen(sender->text());
}

void tfabout::emailclick(QLabel *sender)
{
    ShellOpen(QStringLiteral("mailto:") + sender->text());
}

bool tfabout::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && (watched == webLink || watched == emailLink)) {
        auto *label = static_cast<QLabel *>(watched);
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
            if (label == webLink)
                webclick(label);
            else
                emailclick(label);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void tfabout::keyPressEvent(QKeyEvent *event)
{
    // The button is the cancel button too: Esc presses it, as Enter does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        okButton->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

QLabel *tfabout::AddLabel(const char *name, int left, int top, const QString &caption, const QFont &font)
{
    auto *label = new QLabel(caption, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->move(left, top);
    label->adjustSize();
    return label;
}

QLabel *tfabout::AddLink(const char *name, int left, int top, const QString &caption)
{
    QFont underlined = font();
    underlined.setUnderline(true);
    QLabel *link = AddLabel(name, left, top, caption, underlined);
    link->setCursor(Qt::PointingHandCursor);
    QPalette palette = link->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    link->setPalette(palette);
    link->installEventFilter(this);
    return link;
}

void tfabout::AddButton()
{
    okButton = new QPushButton(DialogText(9), this);
    okButton->setObjectName(QStringLiteral("okbutton"));
    okButton->setGeometry(96, 168, 75, 25);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
}

void tfabout::AddPicture()
{
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picture"));
    picture->setGeometry(16, 16, 32, 32);
    const QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        return;
    picture->setPixmap(icon.pixmap(QSize(32, 32)));
    picture->adjustSize();
}
