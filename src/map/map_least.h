#pragma once
// Routines of subsystems that are not built yet, in their least form.
#include "adventure/bag_arrange.h"
#include "meta/achievement_check.h"
#include "quests/quest_making.h"

