#pragma once

struct GamePlayParts;

// The "GamePlay" screen's user interface on the canvas "Canvas": the objective panel, the
// pause, settings, success, fail and note dialogs, the rating pop-up, both guide panels,
// the progress bars, the countdown, the attach and raise/lower controls, the driving
// controls with their two pedals, the on-foot controls and the loading screen. Every
// object that fills a field of the controller is named after that field and bound to it.
void BuildGamePlayHud(GamePlayParts& parts);
