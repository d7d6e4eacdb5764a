#pragma once

// Adds the notice that asks for the phone on its side, on a canvas of its own, to the scene
// being built.
void BuildTurnPhoneNotice();
