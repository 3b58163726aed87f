#include "zelkdialogs.h"

#include "application.h"
#include "buildinfo.h"
#include "contrast.h"
#include "fileversion.h"
#include "systemlanguage.h"
#include "windowshow.h"
#include "zelkutils.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTranslator>

namespace {

// The catalogue of each language the program speaks besides English (the
// texts as written in the code), by the primary language of the system's
// language identifier. The catalogues are built from app/translations.
struct Catalogue {
    std::uint16_t primaryLanguage;
    const char *resource;
};
constexpr Catalogue catalogues[] = {
    {0x05, ":/i18n/infuzo_cs.qm"}, // Czech
};

// The catalogue in use; the application owns it.
QPointer<QTranslator> installedCatalogue;

const char *CatalogueOf(std::uint16_t primaryLanguage)
{
    for (const Catalogue &catalogue : catalogues)
        if (catalogue.primaryLanguage == primaryLanguage)
            return catalogue.resource;
    return nullptr;
}

void InstallCatalogue(const char *resource)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    // Built into the program: it fails to load only in a broken build.
    if (translator->load(QString::fromLatin1(resource)) && QCoreApplication::installTranslator(translator))
        installedCatalogue = translator;
    else
        delete translator;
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
    delete installedCatalogue; // takes itself out of the application
    // The primary language sits in the low bits of the identifier.
    if (const char *resource = CatalogueOf(Platform::GetSystemDefaultLangID() & 0xFFu))
        InstallCatalogue(resource);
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
    setWindowTitle(tr("About ..."));
    setFixedSize(264, 208);
    // The component library's default window font: 8 point.
    QFont windowFont = font();
    windowFont.setPointSize(8);
    setFont(windowFont);

    const QString programPath = Platform::ProgramPath();
    const int year = FileYear(programPath, QDate::currentDate().year());
    AddLabel("title", 64, 16, Platform::ApplicationTitle(), BoldFont(font(), 14));
    AddLabel("version", 64, 45, tr("Version") + u' ' + GetFileVersionText(programPath), BoldFont(font(), 10));
    AddLabel("description", 64, 72, tr("A timer for steeping tea"), font());
    // The holder of the rights, the same in every language.
    AddLabel("attribution", 64, 96, QString::fromUtf8(Build::attribution) + u' ' + QString::number(year),
             font());
    AddLabel("weblabel", 64, 116, tr("Web") + u':', font());
    webLink = AddLink("weblink", 104, 116, QString::fromUtf8(Build::webAddress));
    AddLabel("emaillabel", 64, 136, tr("E-mail") + u':', font());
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
    // The palette's link colour, as readable on the window as any text.
    QPalette palette = link->palette();
    palette.setColor(QPalette::WindowText, ColourReadableOn(palette.color(QPalette::Link),
                                                            palette.color(QPalette::Window), textContrast));
    link->setPalette(palette);
    link->installEventFilter(this);
    return link;
}

void tfabout::AddButton()
{
    okButton = new QPushButton(tr("OK"), this);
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
