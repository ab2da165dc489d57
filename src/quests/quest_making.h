#pragma once
// The quests and trade offers of the player's next turn, made at End Turn.
#include <cstddef>

#include "economy/quest_amount.h"

class Game;
struct Global;

// MakeQuestsSc: throws the old list away (its open offers sell out first)
// and makes min(n, 12) country quests and clamp(n, 8, 16) trade offers for
// the player's n lands; the trade offer count goes to
// global.QuestCountNumberV. Returns what the maker leaves in its caller's
// context for the conference offers made right after: the kind of the last
// quest made, n, the reward of the slot it put in last and the player's
// stock names (a pointer into the shared state, for this frame only).
econ::QuestAmount MakeQuestsSc(Game& game);

namespace quests {
// The quest list's ten lists: their common length, the removal of one slot
// from all of them, and the emptying of all.
std::size_t QuestListSize(const Global& g);
void RemoveQuestSlot(Global& g, std::size_t slot);
void ClearQuestList(Global& g);
}  // namespace quests
