#include "data/global.h"

#include "engine/registry.h"

void Global::registerNames(eng::Registry& reg) const {
  reg.bind("FPS", &FPS);
}
