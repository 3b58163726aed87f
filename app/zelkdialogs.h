#pragma once
// Text language, the dialog texts and the about box.

#include <QDialog>
#include <QString>

#include <cstdint>

class QLabel;
class QPushButton;

extern std::uint8_t langIndex; // 0 English, 1 Czech
extern QString aboutTitle;     // empty: the application title is shown

constexpr int dialogTextCount = 10;

// Texts of the about box and of message boxes, [langIndex][index], UTF-8:
// 0..2 message box titles, 3 about box caption, 4 version label, 5 what the
// program is, 6 the attribution line, 7 web label, 8 e-mail label, 9 button.
extern const char *const dialogTexts[2][dialogTextCount];

// Sets langIndex to 1 when the system's default language is Czech; leaves it
// as it is otherwise.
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
