#pragma once
// The game: owns the engine and the shared state, registers every object
// kind and room, and rebuilds the state on a restart.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "data/global.h"
#include "data/hooks.h"
#include "engine/engine.h"

struct GameOptions {
  bool headless = true;
  std::uint64_t seed = 1;
  std::filesystem::path saveDir;   // where the two ini stores live
  std::filesystem::path dataDir;   // the twelve data files
  std::filesystem::path assetDir;  // art, fonts, sounds
  // A missing data file stops the program (exit status 2) after its message;
  // tests turn this off and read Game::failure() instead.
  bool exitOnDataError = true;
};

// The game's name as a player reads it: the window's title, the save
// folder's name and the guide's thank-you all use this one.
inline constexpr const char* kGameName = "Orvane";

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
  // The calls into the parts above the caller (data/hooks.h), made with the
  // game.
  Hooks& hooks() { return *hooks_; }
  const GameOptions& options() const { return options_; }
  // Where the twelve data files are read from.
  std::filesystem::path dataDir() const;
  // Start-up could not build the game (missing data files): prints MESSAGE
  // and exits unless the options say otherwise.
  void fail(const std::string& message);
  const std::string& failure() const { return failure_; }

 private:
  // A fresh shared state, registered by name (start-up and restart).
  void resetGlobal();

  GameOptions options_;
  eng::Engine engine_;
  std::unique_ptr<Global> global_;
  std::unique_ptr<Hooks> hooks_;
  std::string failure_;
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
// The battle room and its kinds (after the rooms: it defines "BattleR").
void RegisterBattleKinds(Game& game);
void RegisterTechKinds(Game& game);
// The adventure room and the king's status board (after the rooms).
void RegisterAdventureKinds(Game& game);
// The quest board, its tabs and dialogues, and the notices.
void RegisterQuestKinds(Game& game);
// The options board, the shop, the switches, the advertising controller and the end room.
void RegisterMetaKinds(Game& game);
// Kinds of other subsystems that the title room needs from the start (called
// by RegisterDataKinds).
void RegisterMusicKinds(Game& game);
void RegisterMapStartKind(Game& game);
void RegisterNavigationStartKind(Game& game);
