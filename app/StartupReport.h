#pragma once
#include <iosfwd>
#include <string>

namespace tillwick {

// Times a start as the player sees it: from the process's own start (as the kernel recorded
// it, so loading the program and its libraries counts) to the first frame, and to the first
// frame that shows the menu, after which the menu takes input.
class StartupReport {
public:
    // Seconds since the kernel started this process (10 ms steps, the kernel's clock ticks).
    static double SecondsSinceProcessStart();

    // Called after every presented frame with the scene it showed.
    void FrameShown(const std::string& scene);
    // True once a frame showed the menu.
    bool MenuUp() const { return menuAt_ >= 0; }
    // The figures, one line, with the resident memory at the menu.
    void Print(std::ostream& out) const;

private:
    double firstFrameAt_ = -1;
    double menuAt_ = -1;
    double residentMb_ = 0;
};

}  // namespace tillwick
