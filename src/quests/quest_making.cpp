#include "quests/quest_making.h"

#include "data/game.h"

void MakeQuestsSc(Game& game) { game.global().QuestPageNumberV = 0; }
