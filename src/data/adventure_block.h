#pragma once
// The adventure room's shared values, held by the shared state as one block
// and read by scripts under their flat names ("global.MonNumberV").
#include <cstdint>
#include <string>
#include <vector>

namespace eng { class Registry; }

namespace adv {

struct AdventureBlock {
  double AdventureLvV = 0;          // adventure level, set when the room opens
  double MonNumberV = 0;            // monsters placed when the room opened
  double MonAttackedKey = 0;        // the current press has struck
  double TouchMonKey = 0;           // a press on a monster is in progress
  double HitKey = 0;                // a monster was struck: kick the view
  double AdventureFlashKey = 0;     // the king was hit: flash the border
  double AdventureChestOpenKey = 0; // a chest appeared in this adventure
  std::string DoorTopicV = "-1";    // "RGB" or "CMY": the right family
  // Door colours as 32-bit alpha, blue, green, red values.
  std::vector<std::uint32_t> DoorRGBColorL, DoorCMYColorL, DoorColorL;

  void registerNames(eng::Registry& reg) const;
};

}  // namespace adv
