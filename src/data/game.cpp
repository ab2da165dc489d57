/*
 * Builds the game in a fixed order: engine, hooks, shared state, then object kinds and rooms. A
 * restart repeats only the shared state, through the hook set last.
 */
#include "data/game.h"

#include <cstdio>
#include <cstdlib>

Game::Game(GameOptions options)
    : options_(std::move(options)),
      engine_(eng::EngineConfig{options_.headless, options_.seed, options_.saveDir,
                                options_.assetDir}),
      hooks_(MakeHooks()) {
  // Object kinds reach the game by casting this pointer back, so it is set before they are
  // registered.
  engine_.setUserData(this);
  resetGlobal();
  RegisterDataKinds(*this);
  RegisterMapKinds(*this);
  RegisterEconomyKinds(*this);
  RegisterAiKinds(*this);
  RegisterTechKinds(*this);
  RegisterRooms(*this);
  RegisterBattleKinds(*this);
  RegisterAdventureKinds(*this);
  RegisterQuestKinds(*this);
  RegisterMetaKinds(*this);
  engine_.setRestartHook([this] { resetGlobal(); });
}

Game::~Game() = default;

void Game::resetGlobal() {
  // The registered readers point into the old Global, so they are dropped before it is destroyed.
  engine_.registry().clear();
  global_ = std::make_unique<Global>();
  global_->registerNames(engine_.registry());
}

std::filesystem::path Game::dataDir() const {
  if (!options_.dataDir.empty()) return options_.dataDir;
  if (!options_.assetDir.empty()) return options_.assetDir / "data";
  return std::filesystem::path(ORVANE_ASSET_DIR) / "data";
}

void Game::fail(const std::string& message) {
  // Kept for failure(), since this call returns when exitOnDataError is off.
  failure_ = message;
  std::fprintf(stderr, "orvane: %s\n", message.c_str());
  if (options_.exitOnDataError) std::exit(2);
}
