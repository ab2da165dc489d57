#pragma once
// SDL2 back ends: a window (letterboxed 340:605 at an integer scale, mouse
// or touch as the finger) and an offscreen target for headless runs. Both
// draw a frame's recorded commands the same way.
#include <memory>
#include <string>

#include "engine/engine.h"

namespace eng {

// Opens a window; nullptr with ERROR set when no display can be had.
std::unique_ptr<Backend> MakeWindowBackend(Assets& assets, const std::string& title,
                                           std::string& error);
// Draws into a 340 x 605 offscreen surface (SCALE pixels a unit); needs no display.
std::unique_ptr<Backend> MakeOffscreenBackend(Assets& assets, int scale, std::string& error);

}  // namespace eng
