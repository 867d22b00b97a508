// The maker's logo in the lower left corner of the board: 200 x 73 on black, its top 15 rows
// black so that the caption line above it stays readable. Black is left out when it is drawn.
#pragma once

#include <QImage>

QImage paintLogo();
