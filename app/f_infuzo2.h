#pragma once
// The alert window: tells the user that the tea is ready, with the program's
// icon, the message and an OK button, and sounds the chime when it appears.
// It stays above all other windows.

#include <QDialog>

class QLabel;
class QPushButton;

class Tfinfuzo2 : public QDialog
{
    Q_OBJECT

public:
    explicit Tfinfuzo2(QWidget *parent = nullptr);

    // Loads the chime, so that it is ready when the window appears; until
    // then nothing talks to the sound server.
    void PrepareSound();

    // Components, in the order of the window's layout.
    QLabel *image = nullptr;
    QLabel *lmessage = nullptr;
    QPushButton *bbok = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CreateComponents();
    void FormCreate();
    void FormShow();
};
