#pragma once
// The object kinds of the options board, the shop, the switches, the
// advertising controller and the end room; the titles board; the battle
// tutorial's pointer.
namespace eng { class Engine; }
class Game;

// The titles board, its button and its close button.
void RegisterAchievementBoardKinds(Game& game);
void RegisterEndKinds(eng::Engine& e);
void RegisterAdKinds(eng::Engine& e);
void RegisterOptionKinds(eng::Engine& e);
void RegisterShopKinds(eng::Engine& e);
void RegisterSwitchKinds(eng::Engine& e);
void RegisterHelpKinds(eng::Engine& e);
void RegisterTutorialPromptKinds(eng::Engine& e);
