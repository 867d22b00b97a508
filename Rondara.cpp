// The program's entry: the application object, the main window as the only window created at
// start, and the message loop until the main window closes. The program takes no arguments; the
// language of its texts follows the locale, chosen before Qt starts.
#include "platform/qt/application.h"
#include "platform/qt/language.h"
#include "ui/rondaramain.h"

int main(int argc, char** argv) {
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
