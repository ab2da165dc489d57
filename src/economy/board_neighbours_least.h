#pragma once
// The least forms of the boards the management board leads to, each kept
// where its own part of the game will replace it: the titles board, the
// quest board.
class Game;

void RegisterAchievementBoardLeast(Game& game);
void RegisterQuestBoardLeast(Game& game);
