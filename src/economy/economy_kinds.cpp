#include "data/game.h"

void RegisterEconomyKinds(Game&) {}
