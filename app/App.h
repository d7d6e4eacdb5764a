#pragma once

namespace tillwick {

// Parses the command line and runs the game (windowed, headless, a QA script or a report).
int RunApp(int argc, char** argv);

}  // namespace tillwick
