// The application object: title rule, standard error box and the catch at event dispatch.
#include "application/application.h"

#include <QFileInfo>

#include "language/qt_language.h"
#include "widgets/form_font.h"
#include "widgets/message_box.h"

namespace {

// Qt keeps the argument count and list it is given for as long as the application lives.
int programNameCount = 1;
char* programNameOnly[] = {nullptr, nullptr};

int& ProgramNameOnly(int argc, char** argv) {
    static char fallback[] = "Rondara";
    programNameOnly[0] = argc > 0 && argv[0] != nullptr ? argv[0] : fallback;
    return programNameCount;
}

} // namespace

Application::Application(int argc, char** argv)
    : QApplication(ProgramNameOnly(argc, argv), programNameOnly) {
    // The first form font waits for the filling, so that it never reads a half-filled database.
    InstallFormFontSubstitution([this] { fontPreload_.await(); });
    // The filter installed last sees an event first: a window shown names the desktop entry before
    // it may become the main window, whose icon the identity then takes.
    installEventFilter(&handPointer_);
    installEventFilter(&fixedSizeKeeper_);
    installEventFilter(&modalKeeper_);
    installEventFilter(&desktopIdentity_);
    connect(&modalKeeper_, &ModalKeeper::mainWindowShown, &desktopIdentity_,
            &DesktopIdentity::takeIconOf);
    fontPreload_.start();
}

Application::~Application() {
    removeEventFilter(&desktopIdentity_);
    removeEventFilter(&modalKeeper_);
    removeEventFilter(&fixedSizeKeeper_);
    removeEventFilter(&handPointer_);
}

Application* Application::instance() {
    return qobject_cast<Application*>(QCoreApplication::instance());
}

QString Application::titleFromExecutable(const QString& path) {
    const QString fileName = QFileInfo(path).fileName();
    const QString stem = fileName.left(fileName.indexOf(QLatin1Char('.')));
    return stem.left(1) + stem.mid(1).toLower();
}

QString Application::title() {
    return titleFromExecutable(QCoreApplication::applicationFilePath());
}

QString Application::errorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) {
        return message + QLatin1Char('.');
    }
    return message;
}

void Application::showError(const QString& message) {
    MessageBox::run(MessageKind::Error, title(), errorBoxText(message), MessageBox::Buttons::Ok);
}

void Application::showException(const std::exception& error) {
    showError(QString::fromUtf8(error.what()));
}

namespace {

// Shows the exception being handled; only valid inside a catch block.
void showCurrentException() {
    try {
        throw;
    } catch (const std::exception& error) {
        Application::showException(error);
    } catch (...) {
        Application::showError(QTr("Unbekannter Fehler"));
    }
}

} // namespace

bool Application::runGuarded(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (...) {
        showCurrentException();
        return false;
    }
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showCurrentException();
        return false;
    }
}
