// The highscore dialog's handlers: filling the ten labels from the table and closing. A screen
// reader reads the five rows when the dialog opens (its description) and one by one in a review.
#include "highscore/rondarascore.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>

#include "application/application.h"
#include "highscore/highscore_file.h"
#include "language/qt_language.h"
#include "widgets/form_font.h"

namespace {

// A row of the list as it is read: "1. Anna, 1000 Punkte".
QString SpokenRow(int rank, const QString& name, const QString& points) {
    // TRANSLATORS: a row of the highscore list read aloud; %1 is the rank, %2 the name, %3 the
    // points.
    return QTrN("%1. %2, %3 Punkte", "%1. %2, %3 Punkte", points.toULong())
        .arg(QString::number(rank), name, points);
}

} // namespace

TForm5::TForm5(HighscoreTable& table, QWidget* owner) : DialogWindow(owner) {
    ui.setupUi(this);
    setFont(FormFont(11, false));
    connect(ui.SpeedButton1, &FlatButton::clicked, this, &TForm5::SpeedButton1Click);
    connect(ui.SpeedButton2, &FlatButton::clicked, this, &TForm5::SpeedButton1Click);
    // A player without a mouse closes it with Enter or Escape.
    setClosedByEnterAndEscape(true);
    Application::runGuarded([this, &table] { FormCreate(table); });
    DescribeRows();
}

void TForm5::Execute(HighscoreTable& table, QWidget* owner) {
    const auto form = std::make_unique<TForm5>(table, owner);
    form->exec();
}

void TForm5::FormCreate(HighscoreTable& table) {
    ReadHighscoreTable(table);
    const std::array names{ui.n1, ui.n2, ui.n3, ui.n4, ui.n5};
    const std::array points{ui.p1, ui.p2, ui.p3, ui.p4, ui.p5};
    for (int rank = 1; rank <= HighscoreTable::PlaceCount; ++rank) {
        const HighscoreEntry& entry = table.Place(rank);
        const auto row = static_cast<std::size_t>(rank - 1);
        names[row]->setText(QString::fromStdString(entry.name));
        points[row]->setText(QString::number(entry.points));
    }
}

void TForm5::DescribeRows() {
    const std::array names{ui.n1, ui.n2, ui.n3, ui.n4, ui.n5};
    const std::array points{ui.p1, ui.p2, ui.p3, ui.p4, ui.p5};
    QStringList rows;
    for (std::size_t row = 0; row < names.size(); ++row) {
        const QString text =
            SpokenRow(static_cast<int>(row) + 1, names[row]->text(), points[row]->text());
        names[row]->setAccessibleName(text);
        points[row]->setAccessibleName(points[row]->text());
        rows << text;
    }
    // Read as one text with a pause after each row, as the board's messages are.
    setAccessibleDescription(rows.join(QStringLiteral(". ")));
}

void TForm5::SpeedButton1Click() {
    closeDialog();
}
