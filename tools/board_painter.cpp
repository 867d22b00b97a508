// Every frame is placed from the ball rectangles of board_layout.h, so a ball drawn at its
// image's position always sits in its socket.
#include "board_painter.h"

#include "board_layout.h"
#include "canvas.h"
#include "metal_painter.h"
#include "noise.h"
#include "shapes.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

const Metal Gunmetal{QColor(122, 132, 146), QColor(62, 70, 84), QColor(14, 16, 22)};

// The mean of the four ring cells, as the table holds no centre of its own. Their places are not
// quite symmetrical; they give (343, 245.5), from which the arms, the ring and the ground's light
// are laid out.
QPointF ringCentre() {
    QPointF sum;
    for (const char* name : {"s1", "s2", "s3", "s4"}) {
        sum += ballPlace(name).centre();
    }
    return sum / 4.0;
}

// y grows downwards, so arm 1, up, is negative. Any number other than 1 to 3 counts as left.
QPointF armDirection(int arm) {
    switch (arm) {
    case 1:
        return {0.0, -1.0};
    case 2:
        return {1.0, 0.0};
    case 3:
        return {0.0, 1.0};
    default:
        return {-1.0, 0.0};
    }
}

// Builds the table name: ("i", 2, 3) gives "i23", and ("mz", 2) without a position gives "mz2". A
// name the table lacks makes ballPlace throw. The result refers to the table, not to the temporary
// string.
const BallPlace& cellOf(const char* prefix, int arm, int position = -1) {
    std::string name = prefix + std::to_string(arm);
    if (position >= 0) {
        name += std::to_string(position);
    }
    return ballPlace(name.c_str());
}

// In degrees; with y pointing down, positive angles turn clockwise on the screen, so straight down
// is 90.
double angleOf(const QPointF& v) {
    return std::atan2(v.y(), v.x()) * 180.0 / std::numbers::pi;
}

// The two points behind v must differ, or this divides by zero.
QPointF unit(const QPointF& v) {
    return v / std::hypot(v.x(), v.y());
}

// The dark slate: broad clouds, fine grain and a few pale veins, lighter towards the ring.
QImage paintGround(int scale) {
    QImage ground = makeCanvas({BoardWidth, BoardHeight}, scale, QImage::Format_RGB32);
    const Noise clouds(1103);
    const Noise grain(2207);
    const Noise veins(3301);
    const QPointF centre = ringCentre();
    for (int row = 0; row < ground.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(ground.scanLine(row));
        // The patterns are computed from logical positions, not device pixels, so the dense
        // picture shows the same slate in finer steps.
        const double y = logicalAt(row, scale);
        for (int column = 0; column < ground.width(); ++column) {
            const double x = logicalAt(column, scale);
            const double broad = clouds.fractal(x / 110.0, y / 110.0, 5, 0.55) - 0.5;
            const double fine = grain.fractal(x / 3.0, y / 3.0, 2, 0.5) - 0.5;
            const double warp = veins.fractal(x / 140.0, y / 140.0, 4, 0.5);
            // A diagonal wave bent by the noise; veins run where it crosses zero.
            const double band =
                std::abs(std::sin((x * 0.011 + y * 0.017 + warp * 5.0) * std::numbers::pi));
            // The 12th power keeps veins thin: a band of 0.1 leaves 0.28, one of 0.5 almost
            // nothing. The cloud factor fades them where the slate is dark.
            const double vein = std::pow(1.0 - band, 12.0) * (0.25 + broad) * 0.6;
            const double dx = (x - centre.x()) / 420.0;
            const double dy = (y - centre.y()) / 330.0;
            // Brightness falls from 1.12 at the ring's centre to 0.70 on an ellipse of 420 by 330;
            // min holds it there out to the corners.
            const double light = 1.12 - 0.42 * std::min(1.0, dx * dx + dy * dy);
            const double r = (25.0 + broad * 26.0 + fine * 7.0 + vein * 26.0) * light;
            const double g = (31.0 + broad * 28.0 + fine * 7.0 + vein * 30.0) * light;
            const double b = (41.0 + broad * 32.0 + fine * 8.0 + vein * 34.0) * light;
            line[column] = qRgb(std::clamp(int(r), 4, 255), std::clamp(int(g), 4, 255),
                                std::clamp(int(b), 4, 255));
        }
    }
    return ground;
}

// All parts of the track, each drawn in order; the same list feeds the drop shadow.
struct Part {
    // The kind decides which fields count: a plate uses outline, a frame also hole, and a rod from
    // and to.
    enum Kind { Plate, Frame, Rod };
    Kind kind;
    QPainterPath outline;
    QPainterPath hole;
    // Not owned: the metal must outlive the list, so pass a lasting constant, not a temporary.
    const Metal* metal;
    // For a rod this is its thickness, from which paintBoard also takes the width of its shadow.
    double bevel;
    QPointF from;
    QPointF to;
};

// Later parts cover earlier ones, so the order matters: in each arm the rods come first, then the
// bar and head, then the frames. The ring follows all arms and hides where their bars begin.
std::vector<Part> trackParts() {
    std::vector<Part> parts;
    const QPointF centre = ringCentre();
    auto plate = [&parts](QPainterPath outline, const Metal& metal, double bevel) {
        parts.push_back({Part::Plate, std::move(outline), {}, &metal, bevel, {}, {}});
    };
    auto frame = [&parts](QPainterPath outline, QPainterPath hole, const Metal& metal,
                          double bevel) {
        parts.push_back({Part::Frame, std::move(outline), std::move(hole), &metal, bevel, {}, {}});
    };
    auto rod = [&parts](QPointF from, QPointF to) {
        QPainterPath outline;
        outline.moveTo(from);
        outline.lineTo(to);
        parts.push_back({Part::Rod, outline, {}, &Steel, 3.6, from, to});
    };

    for (int arm = 1; arm <= 4; ++arm) {
        const QPointF inner = cellOf("i", arm, 1).centre();
        const QPointF marker = cellOf("mz", arm).centre();
        for (const int tip : {2, 3}) {
            const QPointF tipCentre = cellOf("i", arm, tip).centre();
            const QPointF along = unit(tipCentre - marker);
            // The rod starts 18 from the marker, under the head of radius 19.5 drawn later, and
            // stops 17 short of the tip, outside its opening of 14.2. From mz1 to i12 the distance
            // is about 63, which leaves a rod of 28.
            rod(marker + along * 18.0, tipCentre - along * 17.0);
        }
        // The arm: a bar from the ring through the inner cell to the head that holds the marker.
        const QPointF d = armDirection(arm);
        // At right angles to the arm; 8 to either side makes the bar 16 wide.
        const QPointF side(-d.y(), d.x());
        QPainterPath bar;
        const QPointF start = centre + d * 44.0;
        bar.addPolygon(QPolygonF{start + side * 8.0, marker + side * 8.0, marker - side * 8.0,
                                 start - side * 8.0});
        bar.closeSubpath();
        // Bar and head are merged into one outline, so the bevel runs around both and not across
        // the joint.
        plate(bar.united(circlePath(marker, 19.5)).simplified(), Gunmetal, 2.0);
        frame(squarePath(inner, 35.0, 7.0, 0.0), circlePath(inner, 14.2), Steel, 2.2);
        frame(circlePath(marker, 16.5), circlePath(marker, 13.8), Brass, 1.4);
        for (const int tip : {2, 3}) {
            const QPointF tipCentre = cellOf("i", arm, tip).centre();
            // Turns the tip's square frame in line with its rod; for i12 the angle is about -137
            // degrees.
            const double turn = angleOf(tipCentre - marker);
            frame(squarePath(tipCentre, 33.0, 7.0, turn), circlePath(tipCentre, 14.2), Steel, 2.2);
        }
    }

    frame(octagonPath(centre, 52.0), octagonPath(centre, 42.0), Steel, 2.2);
    for (const char* name : {"s1", "s2", "s3", "s4"}) {
        const QPointF cell = ballPlace(name).centre();
        frame(circlePath(cell, 16.0), circlePath(cell, 14.0), Steel, 1.2);
    }
    plate(circlePath(centre, 5.5), Brass, 1.5);

    for (const char* name : {"z1", "z2", "z3", "z4"}) {
        const QPointF cell = ballPlace(name).centre();
        frame(diamondPath(cell, 45.0, 5.0), diamondPath(cell, 37.5, 3.0), Brass, 2.6);
    }
    return parts;
}

// A new kind needs a case here and a look at paintBoard's shadow loop, which fills the outline of
// everything but rods.
void drawPart(QPainter& painter, const Part& part) {
    switch (part.kind) {
    case Part::Plate:
        drawPlate(painter, part.outline, *part.metal, part.bevel);
        break;
    case Part::Frame:
        drawFrame(painter, part.outline, part.hole, *part.metal, part.bevel);
        break;
    case Part::Rod:
        drawRod(painter, part.from, part.to, *part.metal, part.bevel);
        break;
    }
}

void drawTitle(QPainter& painter, int scale) {
    // If this font is not installed, Qt quietly substitutes another and the letters change shape.
    QFont font("C059");
    font.setBold(true);
    font.setPixelSize(50);
    const QString title = "RONDARA";
    const double centreX = 72.0;
    const double top = 22.0;
    const double step = 54.0;

    QImage shadow =
        makeCanvas({BoardWidth, BoardHeight}, scale, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    std::vector<QPainterPath> letters;
    for (int i = 0; i < title.size(); ++i) {
        QPainterPath glyph;
        glyph.addText(0, 0, font, title.mid(i, 1));
        const QRectF box = glyph.boundingRect();
        // One letter below the other, 54 apart: baselines run from 68 for the first to 392 for the
        // seventh, above the logo at 408.
        const double baseline = top + step * i + 46.0;
        letters.push_back(glyph.translated(centreX - box.center().x(), baseline));
    }
    {
        // The inner block ends this painter before drawSoftShadow reads the image it paints on.
        QPainter shade(&shadow);
        shade.setRenderHint(QPainter::Antialiasing);
        shade.setPen(Qt::NoPen);
        shade.setBrush(Qt::black);
        for (const QPainterPath& letter : letters) {
            shade.drawPath(letter);
        }
    }
    drawSoftShadow(painter, shadow, QPointF(3, 4), 3, 0.9);

    painter.setPen(Qt::NoPen);
    for (const QPainterPath& letter : letters) {
        const QRectF box = letter.boundingRect();
        // A pale copy shifted up and left and a dark one shifted down and right stay visible as
        // thin edges around the gold, so the letter looks raised and lit from the upper left.
        painter.setBrush(QColor(255, 240, 190));
        painter.drawPath(letter.translated(-0.8, -0.8));
        painter.setBrush(QColor(60, 36, 8));
        painter.drawPath(letter.translated(0.9, 0.9));
        QLinearGradient gold(box.topLeft(), box.bottomLeft());
        gold.setColorAt(0.0, QColor(255, 226, 140));
        gold.setColorAt(0.45, QColor(212, 160, 60));
        gold.setColorAt(0.55, QColor(170, 116, 34));
        gold.setColorAt(1.0, QColor(226, 178, 84));
        painter.setBrush(gold);
        painter.drawPath(letter);
    }
}

} // namespace

// Paints from back to front: ground, border, counter plate and button seats, then the track's
// shadow, the track itself and the title. Coordinates are logical at every scale.
QImage paintBoard(int scale) {
    QImage board = paintGround(scale);
    QPainter painter(&board);
    painter.setRenderHint(QPainter::Antialiasing);

    // Border around the whole picture.
    QPainterPath border;
    border.addRect(QRectF(0, 0, BoardWidth, BoardHeight));
    // Under the path's default odd-even filling, the inner rectangle cuts a hole and leaves a
    // border 5 wide.
    border.addRect(QRectF(5, 5, BoardWidth - 10, BoardHeight - 10));
    drawPlate(painter, border, Gunmetal, 1.5);

    // Counter plate and the seats of the arrow buttons: recessed and plain, so text stays legible.
    const QRectF counters = QRectF(CounterStrip).adjusted(-9, -6, 9, 7);
    QPainterPath plate;
    plate.addRoundedRect(counters, 8, 8);
    QPainterPath plateHole;
    plateHole.addRoundedRect(counters.adjusted(4, 4, -4, -4), 5, 5);
    drawFrame(painter, plate, plateHole, Gunmetal, 1.5);
    for (const QRect& button : {TurnRightButton, TurnLeftButton}) {
        // Converted to QRectF first, as QRect's own centre is rounded to whole pixels: 400.5 would
        // become 400 for the right button.
        const QPointF seat = QRectF(button).center();
        drawFrame(painter, circlePath(seat, 24.0), circlePath(seat, 21.0), Gunmetal, 1.3);
    }

    const std::vector<Part> parts = trackParts();
    QImage shadow =
        makeCanvas({BoardWidth, BoardHeight}, scale, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        QPainter shade(&shadow);
        shade.setRenderHint(QPainter::Antialiasing);
        shade.setBrush(Qt::black);
        for (const Part& part : parts) {
            if (part.kind == Part::Rod) {
                // A rod's outline is a bare line without area, so its shadow must be stroked, not
                // filled.
                shade.setPen(QPen(Qt::black, part.bevel + 1.0, Qt::SolidLine, Qt::RoundCap));
                shade.drawLine(part.from, part.to);
                // Plates and frames are filled without a pen. The list begins with a rod, so this
                // is in force before the first of them.
                shade.setPen(Qt::NoPen);
            } else {
                shade.drawPath(part.outline);
            }
        }
    }
    // All parts share one shadow layer, laid down before any of them, so no part casts a shadow
    // onto another.
    drawSoftShadow(painter, shadow, QPointF(3, 4), 4, 0.85);
    for (const Part& part : parts) {
        drawPart(painter, part);
    }
    drawTitle(painter, scale);
    // Ends painting while the image is still in place, before it is returned.
    painter.end();
    return board;
}
