#pragma once
// Routines of subsystems that are not built yet, in their least form, and
// the economy's management close.
#include "adventure/bag_arrange.h"
#include "meta/achievement_check.h"
#include "quests/quest_making.h"

class Game;
void ManageEndSc(Game& game);
