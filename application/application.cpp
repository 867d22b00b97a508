// The application object: title rule, standard error box and the catch at event dispatch.
#include "application/application.h"

#include <QFileInfo>

#include "widgets/form_font.h"
#include "language/qt_language.h"
#include "widgets/message_box.h"

namespace {

// The name the desktop entry is installed under (dist/), without ".desktop": Qt hands it to the
// Wayland compositor as the windows' app_id, by which docks, task switchers and window lists find
// the entry's name and icon. On X11 they match WM_CLASS against the entry's StartupWMClass.
constexpr char DesktopEntryName[] = "de.rondara.Rondara";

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
    setDesktopFileName(QString::fromLatin1(DesktopEntryName));
    // The first form font waits for the filling, so that it never reads a half-filled database.
    InstallFormFontSubstitution([this] { fontPreload_.await(); });
    installEventFilter(&handPointer_);
    installEventFilter(&windowKeeper_);
    fontPreload_.start();
}

Application::~Application() {
    removeEventFilter(&windowKeeper_);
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
