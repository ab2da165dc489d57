#pragma once
// The game's shared state: one object owned by Game and handed to every
// handler. Members carry the design's global names.
#include <string>
#include <vector>

#include "engine/value.h"

namespace eng { class Registry; }

struct Global {
  double FPS = 30;

  // Registers every member by name for headless scripts.
  void registerNames(eng::Registry& reg) const;
};
