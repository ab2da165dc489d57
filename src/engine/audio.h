#pragma once
// Audio: play a sound once, ask whether a sound is playing, stop every sound.
// The window build plays through SDL_mixer; FakeAudio keeps only lengths so
// "is it playing" answers the same way headless, counted in frames.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Assets;

class Audio {
 public:
  virtual ~Audio() = default;
  virtual void play(std::string_view sound, bool loop = false) = 0;
  virtual bool isPlaying(std::string_view sound) const = 0;
  virtual void stopAll() = 0;
  virtual void stop(std::string_view sound) = 0;
  // Called by the engine once per frame with the frame's length in seconds.
  virtual void advance(double seconds) = 0;
};

// Headless audio: remembers what plays and for how long (from the manifest).
class FakeAudio : public Audio {
 public:
  explicit FakeAudio(Assets* assets) : assets_(assets) {}
  void play(std::string_view sound, bool loop = false) override;
  bool isPlaying(std::string_view sound) const override;
  void stopAll() override { playing_.clear(); }
  void stop(std::string_view sound) override;
  void advance(double seconds) override;
  // Every play() so far, for tests.
  const std::vector<std::string>& played() const { return played_; }

 private:
  struct Playing { std::string name; double left; bool loop; };
  Assets* assets_;
  std::vector<Playing> playing_;
  std::vector<std::string> played_;
};

// SDL_mixer audio for the window build; falls back silently when no device.
std::unique_ptr<Audio> MakeMixerAudio(Assets* assets);

}  // namespace eng
