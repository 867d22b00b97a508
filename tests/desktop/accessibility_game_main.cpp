// The game as the spoken-play test plays it: the real main window in the real application, with
// deals the test knows (a puzzle two swaps from solved, then puzzles no turn solves), on the
// hardest level, so that thirty moves lose a life, and without sound. Everything else, keys,
// boxes and what the screen reader hears, is the program's own. A line "turn N" on its standard
// input turns the ring N times as clicks on the right arrow would, so that the test need not
// press the key for each of the hundred and fifty moves a game on this level lasts, and prints
// "turned" when they are done.
#include <QAction>
#include <QSocketNotifier>
#include <QString>

#include <iostream>
#include <string>

#include <memory>

#include "application/application.h"
#include "language/qt_language.h"
#include "sound/sound_sink.h"
#include "tests/support/scripted_random.h"
#include "ui/arrowbtn.h"
#include "ui/rondaramain.h"

namespace {

class Silence : public SoundSink {
public:
    void Play(const QString&) override {}
};

} // namespace

int main(int argc, char** argv) {
    SelectLanguage(CatalogueFolder());
    Application application(argc, argv);
    auto random = std::make_unique<ScriptedRandom>();
    Board twoSwaps = SolvedBoard();
    twoSwaps.RingRow = MakeRow(1, 2, 3, 4);
    // Solved by swapping s1 with i11, then s2 with i21.
    twoSwaps.InnerRow = MakeRow(2, 1, 3, 4);
    random->Append(DrawsDealing(twoSwaps));
    Board proofAgainstTurns = SolvedBoard();
    proofAgainstTurns.TipRow3 = MakeRow(2, 1, 3, 4);
    for (int deal = 0; deal < 8; ++deal) {
        random->Append(DrawsDealing(proofAgainstTurns));
    }
    Silence silence;
    TForm1 form(std::move(random), &silence);
    if (form.Terminated()) {
        return 1;
    }
    form.findChild<QAction*>(QStringLiteral("Schwer1"))->trigger();
    form.show();
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &form, [&form, &input] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            input.setEnabled(false);
            return;
        }
        const QString command = QString::fromStdString(line);
        if (command.startsWith(QStringLiteral("turn "))) {
            auto* arrow = form.findChild<TArrowButton*>(QStringLiteral("ArrowButton1"));
            for (int turn = command.mid(5).toInt(); turn > 0; --turn) {
                arrow->Click();
            }
            std::cout << "turned" << std::endl;
        }
    });
    application.exec();
    return 0;
}
