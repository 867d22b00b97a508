// The program's entry: the application object, the main window as the only window created at
// start, and the message loop until the main window closes. The program takes no arguments; the
// language of its texts follows the locale, chosen before Qt starts.
#include <malloc.h>

#include "application/application.h"
#include "language/qt_language.h"
#include "ui/rondaramain.h"

int main(int argc, char** argv) {
    // One malloc arena for all threads. The program's threads (the font preload, the sound
    // server's connection, Qt's own) allocate little and seldom at the same time, and an arena of
    // their own each held about 0.25 MiB more at the start than the one they share.
    mallopt(M_ARENA_MAX, 1);
    SelectLanguage(CatalogueFolder());
    Application application(argc, argv);
    TForm1 form;
    if (form.Terminated()) {
        return 0;
    }
    form.show();
    application.exec();
    return 0;
}
