#pragma once
// The game: owns the engine and the shared state, registers every object
// kind and room, and rebuilds the state on a restart.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "data/global.h"
#include "engine/engine.h"

struct GameOptions {
  bool headless = true;
  std::uint64_t seed = 1;
  std::filesystem::path saveDir;   // where the two ini stores live
  std::filesystem::path dataDir;   // the twelve data files
  std::filesystem::path assetDir;  // art, fonts, sounds
};

// Room indexes as the rules name them.
enum RoomIndex : int {
  kRoomMap = 0,          // "room0"
  kRoomTechTree = 1,     // "TechTreeRoom"
  kRoomAdventure = 2,    // "AdventureRoom"
  kRoomBattle = 3,       // "BattleR"
  kRoomEnd = 4,          // "EndR"
  kRoomTitle = 5,        // "TitleRoom"
  kRoomGuide = 6,        // "GuideRoom"
};

class Game {
 public:
  explicit Game(GameOptions options);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  eng::Engine& engine() { return engine_; }
  Global& global() { return *global_; }
  const GameOptions& options() const { return options_; }

 private:
  // A fresh shared state, registered by name (start-up and restart).
  void resetGlobal();

  GameOptions options_;
  eng::Engine engine_;
  std::unique_ptr<Global> global_;
};

// Base of the game's object kinds: reaches the game and its shared state.
class GameObject : public eng::Instance {
 protected:
  Game& game() const { return *static_cast<Game*>(engine().userData()); }
  Global& global() const { return game().global(); }
};

// Each subsystem registers its object kinds and rooms here.
void RegisterRooms(Game& game);
void RegisterDataKinds(Game& game);
void RegisterMapKinds(Game& game);
void RegisterEconomyKinds(Game& game);
void RegisterAiKinds(Game& game);
