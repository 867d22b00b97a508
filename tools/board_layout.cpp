// Lookup of the ball places by image name.
#include "board_layout.h"

#include <cstring>
#include <stdexcept>

const BallPlace& ballPlace(const char* name) {
    for (const BallPlace& place : BallPlaces) {
        if (std::strcmp(place.name, name) == 0) {
            return place;
        }
    }
    throw std::invalid_argument(std::string("no ball place ") + name);
}
