/*
 * Provides two ways to play named sounds behind one interface. The headless one plays nothing and
 * counts down the time left of what was started, so advance() must be called for its sounds to
 * end. The SDL_mixer one loads a sound at its first play, synthesises a tone when there is no
 * usable recording, and keeps the result until it is destroyed. MakeMixerAudio() opens the device
 * and hands back the headless kind when that fails.
 */
#include "engine/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>

#include "engine/assets.h"

namespace eng {

// --- headless ---------------------------------------------------------------------

namespace {
// A length that has run out within rounding of the frame lengths added up.
constexpr double kDone = 1e-9;
// Without assets a sound lasts 0.5 s, and a negative length counts as 0. Asking the assets for an
// unknown sound adds a default entry there.
double LengthOf(Assets* assets, std::string_view sound) {
  return assets ? std::max(0.0, assets->sound(sound).lengthSeconds) : 0.5;
}
}  // namespace

// Playing a sound that is already running adds a second entry with its own time left; isPlaying()
// stays true until the longest-lasting one ends.
void FakeAudio::play(std::string_view sound, bool loop) {
  played_.emplace_back(sound);
  const double len = LengthOf(assets_, sound);
  // A looping sound of no length would never end nor advance; it plays once.
  playing_.push_back(Playing{std::string(sound), len, loop && len > kDone});
}

bool FakeAudio::isPlaying(std::string_view sound) const {
  return std::any_of(playing_.begin(), playing_.end(),
                     [&](const Playing& p) { return p.name == sound && p.left > kDone; });
}

void FakeAudio::stop(std::string_view sound) {
  std::erase_if(playing_, [&](const Playing& p) { return p.name == sound; });
}

void FakeAudio::advance(double seconds) {
  // Written as a negated test so that NaN is turned away along with zero and negative times.
  if (!(seconds > 0)) return;
  for (Playing& p : playing_) {
    p.left -= seconds;
    // Whole lengths are added until time is left again, so a step longer than the sound keeps its
    // phase: a 0.5 s loop advanced by 1.2 s goes from -0.7 to -0.2 to 0.3.
    if (p.loop) {
      const double len = LengthOf(assets_, p.name);
      while (p.left <= kDone) p.left += len;
    }
  }
  std::erase_if(playing_, [](const Playing& p) { return p.left <= kDone; });
}

// --- SDL_mixer ------------------------------------------------------------------------

namespace {

// A WAV in memory: a short tone whose pitch comes from the sound's name, so
// every named sound is audible and distinct before its recording exists.
std::vector<Uint8> SynthesiseWav(std::string_view name, double seconds) {
  constexpr int rate = 22050;
  // Keeps the tone between 0.05 s and 10 s, that is 1102 to 220500 samples, so a sound of no
  // length is still heard.
  const int n = std::clamp(static_cast<int>(seconds * rate), rate / 20, rate * 10);
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  // Picks one of 24 semitone steps up from 220 Hz: step 12 gives 440 Hz and step 23 about 831 Hz.
  const double freq = 220.0 * std::pow(2.0, (h % 24) / 12.0);
  std::vector<Uint8> out(44 + static_cast<std::size_t>(n) * 2);
  // Bytes are written lowest first by shifting, as WAV needs, whatever the byte order of the
  // machine.
  auto put32 = [&](std::size_t at, std::uint32_t v) { for (int i = 0; i < 4; ++i) out[at + i] = (v >> (8 * i)) & 0xFF; };
  auto put16 = [&](std::size_t at, std::uint16_t v) { out[at] = v & 0xFF; out[at + 1] = v >> 8; };
  std::memcpy(&out[0], "RIFF", 4);
  // The RIFF size leaves out its own tag and size field, hence 8 less than the whole.
  put32(4, static_cast<std::uint32_t>(out.size() - 8));
  std::memcpy(&out[8], "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);        // PCM
  put16(22, 1);        // mono
  put32(24, rate);
  put32(28, rate * 2);
  put16(32, 2);
  put16(34, 16);
  std::memcpy(&out[36], "data", 4);
  put32(40, static_cast<std::uint32_t>(n * 2));
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    // Fades in over 5 ms and out over the last 50 ms, since a tone cut off abruptly clicks.
    const double env = std::min(1.0, (n - i) / (0.05 * rate)) * std::min(1.0, i / (0.005 * rate));
    const auto v = static_cast<std::int16_t>(6000 * env * std::sin(2 * std::numbers::pi * freq * t));
    put16(44 + static_cast<std::size_t>(i) * 2, static_cast<std::uint16_t>(v));
  }
  return out;
}

class MixerAudio : public Audio {
 public:
  explicit MixerAudio(Assets* assets) : assets_(assets) {}
  ~MixerAudio() override {
    // Channels are halted first because they may still be reading the chunks freed next. Chunks go
    // before the device is closed, and the rest undoes MakeMixerAudio() in reverse.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
      if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void play(std::string_view sound, bool loop) override {
    // Channel -1 asks for a free channel; with all of them busy the sound is not played. A loop
    // count of -1 repeats without end, 0 plays once.
    if (Mix_Chunk* c = chunk(sound)) Mix_PlayChannel(-1, c, loop ? -1 : 0);
  }
  bool isPlaying(std::string_view sound) const override {
    auto it = chunks_.find(std::string(sound));
    if (it == chunks_.end() || !it->second) return false;
    // A channel still names its last chunk after that has ended, so Mix_Playing is needed too.
    for (int ch = 0; ch < kChannels; ++ch)
      if (Mix_Playing(ch) && Mix_GetChunk(ch) == it->second) return true;
    return false;
  }
  void stopAll() override { Mix_HaltChannel(-1); }
  void stop(std::string_view sound) override {
    auto it = chunks_.find(std::string(sound));
    if (it == chunks_.end() || !it->second) return;
    // Does not stop at the first match, since the same sound may run on several channels.
    for (int ch = 0; ch < kChannels; ++ch)
      if (Mix_Playing(ch) && Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
  }
  void advance(double) override {}

  static constexpr int kChannels = 32;

 private:
  Mix_Chunk* chunk(std::string_view sound) {
    std::string key(sound);
    auto it = chunks_.find(key);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (assets_) {
      const SoundInfo& info = assets_->sound(sound);
      if (!info.file.empty()) c = Mix_LoadWAV(info.file.string().c_str());
      if (!c) {
        std::vector<Uint8> wav = SynthesiseWav(sound, info.lengthSeconds);
        // Mix_LoadWAV_RW converts and copies, so the buffer may go afterwards.
        c = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
      }
    }
    // A null result is kept as well, so a sound that could not be made is not tried again.
    chunks_[key] = c;
    return c;
  }

  Assets* assets_;
  std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace

std::unique_ptr<Audio> MakeMixerAudio(Assets* assets) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::make_unique<FakeAudio>(assets);
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // No device: sounds are silent but still last their length.
    return std::make_unique<FakeAudio>(assets);
  }
  // isPlaying() and stop() scan channels up to kChannels, so the mixer must have that same number.
  Mix_AllocateChannels(MixerAudio::kChannels);
  return std::make_unique<MixerAudio>(assets);
}

}  // namespace eng
