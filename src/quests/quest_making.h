#pragma once
class Game;
// The quests and trade offers of the player's next turn. Until quest making
// is built it only resets the quest board to its first page.
void MakeQuestsSc(Game& game);
