#include "data/game.h"

void RegisterAiKinds(Game&) {}
