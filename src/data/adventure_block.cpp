#include "data/adventure_block.h"

#include "engine/registry.h"

namespace adv {

void AdventureBlock::registerNames(eng::Registry& reg) const {
#define B(name) reg.add(#name, [this] { return eng::ToScript(name); })
  B(AdventureLvV); B(MonNumberV); B(MonAttackedKey); B(TouchMonKey); B(HitKey);
  B(AdventureFlashKey); B(AdventureChestOpenKey);
#undef B
  reg.add("DoorTopicV", [this] { return eng::ToScript(DoorTopicV); });
  reg.add("DoorColorL", [this] {
    std::vector<double> v(DoorColorL.begin(), DoorColorL.end());
    return eng::ToScript(v);
  });
}

}  // namespace adv
