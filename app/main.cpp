// Infuzo, the tea timer: set the steeping time, start, and get called back
// when the tea is ready.

#include "application.h"
#include "displaycheck.h"
#include "f_infuzo.h"
#include "f_infuzo2.h"
#include "sessionend.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    if (!Platform::DisplayUsable(argc, argv))
        return 1;
    QApplication application(argc, argv);
    Platform::SetApplicationTitle(QStringLiteral("Infuzo"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/infuzo.xpm")));

    Tfinfuzo finfuzo; // the main window: closing it ends the program
    Platform::SetMainWindow(&finfuzo);
    Tfinfuzo2 finfuzo2; // created after the main window has chosen the language
    finfuzo.setAlertWindow(&finfuzo2);

    // A signal or the session's end ends the program as closing the window
    // does, also during a countdown: the windows go and the preset is stored.
    Platform::SessionEnd sessionEnd;
    QObject::connect(&sessionEnd, &Platform::SessionEnd::endRequested, [] { QCoreApplication::exit(0); });

    finfuzo.show();
    return application.exec();
}
