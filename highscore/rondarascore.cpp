// The highscore dialog's handlers: filling the ten labels from the table and closing. A screen
// reader reads the five rows when the dialog opens (its description) and one by one in a review.
#include "highscore/rondarascore.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>

#include "highscore/highscore_table.h"
#include "platform/qt/application.h"
#include "platform/qt/form_font.h"
#include "ui/board_texts.h"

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
        const QString text = BoardTexts::HighscoreRow(static_cast<int>(row) + 1, names[row]->text(),
                                                      points[row]->text());
        names[row]->setAccessibleName(text);
        points[row]->setAccessibleName(points[row]->text());
        rows << text;
    }
    setAccessibleDescription(BoardTexts::Spoken(rows));
}

void TForm5::SpeedButton1Click() {
    closeDialog();
}
