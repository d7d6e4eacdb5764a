#pragma once

namespace tillwick {

struct Options;

// Plays --replay FILE back (headless, or in a window at the recorded pace) on a scratch copy
// of the recorded store, and checks that every state digest, every analytics event and the
// final stored keys come out as recorded. 0 when they do; 1 with the first difference, or
// with the reason a recording is refused (damaged, another build, other data).
int RunReplay(const Options& o);

}  // namespace tillwick
