#pragma once
class Game;
// Every bag slot holding a resource's Index gives the player's stock one unit
// of it and becomes empty; items stay; the bag is written (no commit).
void ItemBagArrangeSc(Game& game);
