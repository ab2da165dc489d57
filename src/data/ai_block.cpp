#include "data/ai_block.h"

#include "engine/registry.h"

namespace ai {

void AIBlock::registerNames(eng::Registry& reg) const {
#define B(name) reg.add(#name, [this] { return eng::ToScript(name); })
  B(AIRolledL); B(AIRolledPhaseV); B(AIRolledTurnV);
#undef B
}

}  // namespace ai
