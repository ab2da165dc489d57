#pragma once
// The least forms of the boards the management board leads to, each kept
// where its own part of the game will replace it: the king's STAT board,
// the titles board, the technology tree button with its room, the quest board.
class Game;

void RegisterStatBoardLeast(Game& game);
void RegisterAchievementBoardLeast(Game& game);
void RegisterTechnologyTreeLeast(Game& game);
void RegisterQuestBoardLeast(Game& game);
