// The desktop the desktop tests run on, started by their entry before the application.
#pragma once

#include "tests/support/x_desktop.h"

const XDesktop& Desktop();
