#pragma once
// The music list and the player that walks it.
class Game;
void RegisterMusicKinds(Game& game);
