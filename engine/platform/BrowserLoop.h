#pragma once
#include <functional>

namespace engine {

// Runs the game one frame per call of `frame` until it returns false. In a browser each call
// is one animation frame of the page (the function returns at once and the page calls back);
// elsewhere it is a plain loop.
void RunBrowserLoop(std::function<bool()> frame);

// Presses the back key (Escape) for one frame, as the browser's back gesture or button does.
void PushBackKey();

}  // namespace engine
