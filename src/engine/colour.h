/*
 * Packs and unpacks colours as single integers at compile time, with named constants built by the
 * same packing.
 */
#pragma once
// Colours are 32-bit values of alpha, blue, green and red from the top byte down.
#include <cstdint>

namespace eng {

using Colour = std::uint32_t;

constexpr Colour MakeColour(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
  // Widening comes before the shift, since 255 << 24 does not fit a signed int. For example,
  // kOrange (255, 160, 64) becomes 0xFF40A0FF.
  return (Colour(a) << 24) | (Colour(b) << 16) | (Colour(g) << 8) | Colour(r);
}
constexpr std::uint8_t Red(Colour c) { return c & 0xFF; }
constexpr std::uint8_t Green(Colour c) { return (c >> 8) & 0xFF; }
constexpr std::uint8_t Blue(Colour c) { return (c >> 16) & 0xFF; }
constexpr std::uint8_t Alpha(Colour c) { return (c >> 24) & 0xFF; }

constexpr Colour kWhite = MakeColour(255, 255, 255);
constexpr Colour kBlack = MakeColour(0, 0, 0);
constexpr Colour kRed = MakeColour(255, 0, 0);
// Half-bright green; kLime is the full 255.
constexpr Colour kGreen = MakeColour(0, 128, 0);
constexpr Colour kLime = MakeColour(0, 255, 0);
constexpr Colour kBlue = MakeColour(0, 0, 255);
constexpr Colour kYellow = MakeColour(255, 255, 0);
constexpr Colour kGray = MakeColour(128, 128, 128);
constexpr Colour kDkGray = MakeColour(64, 64, 64);
constexpr Colour kLtGray = MakeColour(192, 192, 192);
constexpr Colour kOrange = MakeColour(255, 160, 64);

}  // namespace eng
