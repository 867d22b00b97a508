// The maker's logo in the lower left corner of the board: 200 x 73 on black, its top 15 rows
// black so that the caption line above it stays readable. Black is left out when it is drawn.
#pragma once

#include <QImage>

// 200 x 73 logical pixels at `scale` device pixels each. At scale 1 on black; at higher scales
// on a transparent ground, which stands for the black that the window leaves out.
QImage paintLogo(int scale = 1);
