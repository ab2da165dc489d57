#pragma once
// A class's pictures (ServiceSpriteSc), in the least form the boards need
// until the army drawing comes: "Arm" is the class's frame of the weapon
// sheet, "Army" one soldier picture for every class.
#include <string>
#include <string_view>

struct Global;

struct ServiceSprite {
  std::string sprite = "-1";
  double frame = 0;
};

// PART "Arm" or "Army" of class CLASSINDEX; a class it does not know gives
// PREVIOUS back (the value of the caller's previous call).
ServiceSprite ServiceSpriteSc(Global& g, std::string_view classIndex, std::string_view part,
                              const ServiceSprite& previous);
