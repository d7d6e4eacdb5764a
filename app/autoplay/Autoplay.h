#pragma once

namespace tillwick {

class Runtime;
struct Options;

// Plays the campaign (or --levels A-B) as a person would, through input alone: headless as
// fast as the machine allows, in a window at normal speed. Prints one line per level and a
// summary, writes --report FILE and, with --record FILE, a recording. --loops N plays it N
// times in one process from fresh settings, reporting resident memory and errors after each.
// 0 only when every level of every loop was won.
int RunAutoplay(Runtime& runtime, const Options& o);

}  // namespace tillwick
