/*
 * Picks a picture by class and part, looking the class up first, so an unknown one keeps the
 * previous picture even for "Army".
 */
#include "army/service_sprite_least.h"

#include "economy/tables.h"

ServiceSprite ServiceSpriteSc(Global& g, std::string_view classIndex, std::string_view part,
                              const ServiceSprite& previous) {
  const int rec = econ::EconomyTables(g).classRecord(classIndex);
  if (rec < 0) return previous;
  if (part == "Arm") return {"ShortArmsS", static_cast<double>(rec)};
  if (part == "Army") return {"ArmyS_Warriors", 0};
  return previous;
}
