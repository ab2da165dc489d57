#pragma once
// The outline step sizes for outlined text and flashing sprites, and the
// full-screen colour flash that marks events.
#include <string_view>

#include "engine/colour.h"
#include "engine/draw.h"

namespace eng { class Assets; class Draw; }
struct Global;

// Outline state kept by the drawing object.
struct OutlineState {
  double texelW = 0, texelH = 0;
};
// For sprites: twice the texel size of the sprite's texture.
void OutlineCrSc(OutlineState& s, const eng::Assets& assets, std::string_view sprite);
// For text: once the texel size of the text's reference sprite.
void OutlineCrSc_Text(OutlineState& s, const eng::Assets& assets);
// Makes SHADER current with "pixelW"/"pixelH" set to the step sizes.
void OutlineDrSc(eng::Draw& d, const OutlineState& s, eng::Shader shader);

// Flash state kept by the drawing object: FlashColorV may run below zero
// once the flash is over; EndColorKey starts at 0.
struct FlashState {
  double FlashColorV = -1;
  double EndColorKey = 0;
};
// Advances the flash by one frame (takes a request from global.FlashKey).
void FlashSc(Global& g, FlashState& s);
// The full-screen rectangle while the flash shows (interface drawing).
void DrawFlash(eng::Draw& d, const FlashState& s);
