// The main window's board picture: a dark stone ground with the metal track of the puzzle (the
// octagonal ring, the four forked arms, the target diamonds), sockets under every ball place,
// seats for the two arrow buttons, the plate under the counters and the name along the left.
#pragma once

#include <QImage>

// 663 x 485 logical pixels at `scale` device pixels each, true colour; at scale 1 the caller
// reduces it to the stored palette picture.
QImage paintBoard(int scale = 1);
