#include "data/game.h"

Game::Game(GameOptions options)
    : options_(std::move(options)),
      engine_(eng::EngineConfig{options_.headless, options_.seed, options_.saveDir,
                                options_.assetDir}) {
  engine_.setUserData(this);
  resetGlobal();
  RegisterDataKinds(*this);
  RegisterMapKinds(*this);
  RegisterEconomyKinds(*this);
  RegisterAiKinds(*this);
  RegisterRooms(*this);
  engine_.setRestartHook([this] { resetGlobal(); });
}

Game::~Game() = default;

void Game::resetGlobal() {
  engine_.registry().clear();
  global_ = std::make_unique<Global>();
  global_->registerNames(engine_.registry());
}
