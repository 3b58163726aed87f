#pragma once
// Text language and the about box.
//
// The program's texts are written in English in the code (tr() and
// QT_TRANSLATE_NOOP) and translated through Qt's catalogues, built into the
// program from app/translations as ":/i18n/infuzo_<language>.qm".

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// Makes the program's texts Czech when the system's default language is
// Czech, English (the texts as written) otherwise. The program chooses once,
// before its first text is taken; choosing again follows the system anew.
void SelectLanguage();
// Builds the about box over the main window, shows it modally and destroys
// it when it closes.
void ShowAboutBox();

// The year the file was last modified, or fallbackYear when that cannot be had.
int FileYear(const QString &fileName, int fallbackYear);

// The about box: program name, full version, description, attribution with
// the program file's year, and links to the maker's web site and e-mail.
// The button closes it with Enter and with Esc.
class tfabout : public QDialog
{
    Q_OBJECT
public:
    explicit tfabout(QWidget *owner);

public slots:
    void webclick(QLabel *sender);
    void emailclick(QLabel *sender);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *AddLabel(const char *name, int left, int top, const QString &caption, const QFont &font);
    QLabel *AddLink(const char *name, int left, int top, const QString &caption);
    void AddPicture();
    void AddButton();

    QLabel *webLink = nullptr;
    QLabel *emailLink = nullptr;
    QPushButton *okButton = nullptr;
};
