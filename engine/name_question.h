// The conversation after a game whose points enter the highscore list: the name is asked for and
// shown back for confirmation as the highscore file will keep it, until the player confirms.
#pragma once

#include <string>

#include "engine/game_view.h"

// The confirmed name, UTF-8, at most 255 characters, each one that Windows-1252 has. Cancelling
// the input box gives the empty default, which may be confirmed like any other name.
std::string AskForName(GameView& view);
