/*
 * Fades a full-screen colour flash and hands outline step sizes to a shader. The flash is one
 * number, a packed colour with alpha in its top byte, so subtracting whole alpha steps fades it
 * and leaves the hue alone. FlashSc takes a request, fades it and updates the win-text keys;
 * DrawFlash only paints what is left.
 */
#include "data/flash.h"

#include "data/global.h"
#include "engine/assets.h"
#include "engine/draw.h"
#include "engine/engine.h"

namespace {
constexpr double kAlphaStep = 16777216.0;  // one unit of alpha in the packed colour
constexpr std::string_view kTextReferenceSprite = "OutlineTextS";
}  // namespace

void OutlineCrSc(OutlineState& s, const eng::Assets& assets, std::string_view sprite) {
  s.texelW = 2 * assets.texelWidth(sprite);
  s.texelH = 2 * assets.texelHeight(sprite);
}

void OutlineCrSc_Text(OutlineState& s, const eng::Assets& assets) {
  s.texelW = assets.texelWidth(kTextReferenceSprite);
  s.texelH = assets.texelHeight(kTextReferenceSprite);
}

// Until one of the two setup calls above has filled the state, both steps are 0.
void OutlineDrSc(eng::Draw& d, const OutlineState& s, eng::Shader shader) {
  d.setShader(shader);
  d.setShaderParams(s.texelW, s.texelH);
}

void FlashSc(Global& g, FlashState& s) {
  const bool slow = g.FPS == 30;
  // 1. A request replaces a running flash.
  if (g.FlashKey == 1) {
    s.FlashColorV = static_cast<double>(eng::MakeColour(255, 255, 255, 255));
  } else if (g.FlashKey == 2) {
    s.FlashColorV = static_cast<double>(eng::MakeColour(255, 0, 0, 238));
  } else if (g.FlashKey == 3) {
    const auto i = static_cast<std::size_t>(g.Map.BuildColorIndexIDV);
    const eng::Colour c = i < g.Map.BuildingColorL.size() ? g.Map.BuildingColorL[i] : eng::kWhite;
    // Starts 34 alpha units down, or 68 at 30 FPS; a colour with less alpha than that goes
    // negative and shows no flash.
    s.FlashColorV = static_cast<double>(c) - (slow ? 68 : 34) * kAlphaStep;
  }
  if (g.FlashKey != 0) g.FlashKey = 0;
  const bool holding = g.Map.GameWinTextKey == 1 || g.Tech.OpenEraKey == 1;
  if (s.FlashColorV >= 0) {
    // 2.
    if (!holding) {
      // A white flash, alpha 255, goes below zero on the 43rd step of 6 or the 22nd step of 12.
      s.FlashColorV -= (slow ? 12 : 6) * kAlphaStep;
    } else {
      s.FlashColorV -= (slow ? 2 : 1) * kAlphaStep;
      // Tested before EndColorKey is set below, so the first fade to run out releases the hold one
      // call later, in step 3, if the win text is still up.
      if (s.EndColorKey == 1 && s.FlashColorV <= 0) g.Map.GameWinTextHoldKey = 0;
      if (s.FlashColorV <= 0) s.EndColorKey = 1;
    }
  } else if (g.Map.GameWinTextKey == 1) {
    // 3.
    if (s.EndColorKey == 1 && s.FlashColorV <= 0) g.Map.GameWinTextHoldKey = 0;
    if (s.FlashColorV <= 0) s.EndColorKey = 1;
  }
}

void DrawFlash(eng::Draw& d, const FlashState& s) {
  if (!(s.FlashColorV > 0)) return;
  const auto c = static_cast<eng::Colour>(static_cast<std::uint64_t>(s.FlashColorV) & 0xFFFFFFFFu);
  const eng::Colour oldColour = d.colour();
  const double oldAlpha = d.alpha();
  // The fade goes in through setAlpha, so the colour itself is made opaque.
  d.setColour(c | 0xFF000000u);
  d.setAlpha(eng::Alpha(c) / 255.0);
  d.rect(0, 0, eng::kScreenW, eng::kScreenH, false);
  d.setColour(oldColour);
  d.setAlpha(oldAlpha);
}
