// The entry of the widget test programs: runs GoogleTest inside the program's Application under
// Qt's offscreen platform. Listing the tests needs no application, so test discovery at build
// time works without any display.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "application/application.h"
#include "tests/gui/test_arguments.h"
#include "widgets/form_font.h"

namespace {

QtMessageHandler qtHandler = nullptr;
QStringList leftOverArguments;

// The offscreen platform cannot pass fixed sizes on to a window manager and says so for every
// fixed-size box; that says nothing about the program.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message == QLatin1String("This plugin does not support propagateSizeHints()")) {
        return;
    }
    qtHandler(type, context, message);
}

} // namespace

const QStringList& TestArguments() {
    return leftOverArguments;
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        leftOverArguments << QString::fromLocal8Bit(argv[i]);
    }
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qtHandler = qInstallMessageHandler(quietHandler);
    Application application(argc, argv);
    // The application fills the font database on a thread of its own, and fontconfig reads the
    // environment as it starts, while tests change the environment (locale, sound server): the
    // first form font waits for the filling, so no test runs beside it.
    FormFont(11, false);
    return RUN_ALL_TESTS();
}
