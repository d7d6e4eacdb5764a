#pragma once
#include <SDL2/SDL_keycode.h>

#include <glm/glm.hpp>
#include <vector>

namespace tillwick::autoplay {

// The player's hands: everything the bot does goes through simulated input (mouse clicks on
// screen points, keys, the gamepad's sticks and triggers), queued for the next frame.
class Controls {
public:
    // Plugs the pretend gamepad in.
    void Connect();
    // Called once before each frame: lets go of what a click or a tap pressed last frame.
    void BeginFrame();
    // Presses the left mouse button at a screen point; it lets go on the next frame.
    void Click(glm::vec2 point);
    // Presses a key for one frame.
    void Tap(SDL_Keycode key);
    // Steering -1..1 (left stick), throttle and brake 0..1 (right and left triggers).
    void Drive(float steer, float throttle, float brake);
    // Walking on the left stick: x right, y forward, each -1..1.
    void Walk(glm::vec2 stick);
    // Lets go of the sticks and triggers.
    void Idle();

private:
    void Axis(int axis, float value);
    std::vector<SDL_Keycode> tapped_;
    bool mouseDown_ = false;
    glm::vec2 mouseAt_{0};
    float axes_[6] = {0, 0, 0, 0, 0, 0};
};

}  // namespace tillwick::autoplay
