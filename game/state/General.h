#pragma once

// The level being played, L in 0..24. It lives from the start of the game to its end,
// keeps its value across scene loads and is never stored.
class General {
public:
    static int CurrentLevel;
};
