#pragma once
// Text language, the dialog texts and the about box.

#include <QDialog>
#include <QString>

#include <cstdint>

class QLabel;

extern std::uint8_t langIndex;   // 0 English, 1 Czech
extern QString aboutTitle;       // empty: the application title is shown

// The about box and message box texts, [langIndex][0..9].
QString dialogTexts(int language, int index);

void SelectLanguage();
void ShowAboutBox();

class tfabout : public QDialog
{
    Q_OBJECT
public:
    explicit tfabout(QWidget *owner);

public slots:
    void webclick(QLabel *sender);
    void emailclick(QLabel *sender);
};
