#include "data/tech_block.h"

#include "engine/registry.h"

namespace tech {

void TechBlock::registerNames(eng::Registry& reg) const {
#define B(name) reg.add(#name, [this] { return eng::ToScript(name); })
  B(TechDragingKey); B(TechPinchKey); B(TechMagnifyKey); B(TechCMX); B(TechCMY);
  B(TechCardNumberV); B(TechCardMarkNumberV);
#undef B
}

}  // namespace tech
