// Opens the program information dialog, then the highscore list from a sample file with long,
// empty, negative and ampersand entries, then the highscore list once more after the file has gone
// (error box first), each on the real display, so that someone can look at them. Works in a
// temporary folder and leaves nothing behind. Not a test and not installed.
#include <cstdio>

#include "application/application.h"
#include "highscore/highscore_file.h"
#include "highscore/rondarascore.h"
#include "tests/highscore/highscore_files.h"
#include "tests/support/temp_working_dir.h"
#include "ui/duplinag.h"

int main(int argc, char** argv) {
    Application application(argc, argv);
    const TempWorkingDir folder;
    WriteFileBytes(HighscoreFileName, RecordBytes("Wilhelmine Mustermann-Schwarzenberg", 123456) +
                                          RecordBytes("&Anna", 4200) + RecordBytes("J\xfcrgen", 0) +
                                          RecordBytes("", 17) + RecordBytes("Zoe", -17));
    HighscoreTable table;

    DialogWindow::runModal<TForm2>(nullptr);
    TForm5::Execute(table, nullptr);
    std::remove(HighscoreFileName);
    TForm5::Execute(table, nullptr);
    return 0;
}
