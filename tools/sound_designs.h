// The seven sound effects of the game, each synthesised to its stored length and sample size.
#pragma once

#include <array>
#include <vector>

struct SoundDesign {
    const char* name;  // the cue's name and the file's base name
    int bitsPerSample; // 8 or 16
    int dataBytes;     // exact size of the sample data
    std::vector<double> (*render)(int sampleCount);
};

std::vector<double> renderSelect(int sampleCount);
std::vector<double> renderUndo(int sampleCount);
std::vector<double> renderChange(int sampleCount);
std::vector<double> renderInvalid(int sampleCount);
std::vector<double> renderTurn(int sampleCount);
std::vector<double> renderSieg(int sampleCount);
std::vector<double> renderLoose(int sampleCount);

inline const std::array<SoundDesign, 7> SoundDesigns{{
    {"SELECT", 8, 11015, renderSelect},
    {"UNDO", 8, 17814, renderUndo},
    {"CHANGE", 8, 6382, renderChange},
    {"INVALID", 8, 34656, renderInvalid},
    {"TURN", 8, 19996, renderTurn},
    {"SIEG", 16, 64466, renderSieg},
    {"LOOSE", 8, 54852, renderLoose},
}};
