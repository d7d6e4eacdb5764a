#pragma once

namespace tillwick {

class Runtime;
struct Options;

// Plays the game as usual (headless or in a window, from the splash or --level) while
// recording it to --record FILE; 0 when the run and the file were fine.
int RunRecorded(Runtime& runtime, const Options& o);

}  // namespace tillwick
