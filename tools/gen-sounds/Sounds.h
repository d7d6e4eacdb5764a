#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Synth.h"

namespace gensounds {

// How to make one of the game's sounds.
struct Recipe {
    std::string name;  // the file is <name>.wav
    bool loops;        // written to loop without a seam
    std::function<Track()> make;
};

// Every sound the game ships, in a fixed order.
const std::vector<Recipe>& Recipes();

}  // namespace gensounds
