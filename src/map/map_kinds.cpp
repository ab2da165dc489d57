#include "data/game.h"

void RegisterMapKinds(Game&) {}
