// The Qt Quick Test suites of the item LiquidIndicator (qml/tst_*.qml), run
// against the module built into the build folder's qml folder.
#include <QtQuickTest>

QUICK_TEST_MAIN(liquidindicator)
