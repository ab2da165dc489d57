// The options, shop and end screens in a running game, by taps; the sound
// switches; and every sound the game plays is a real, loadable asset.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>

#include "../map/running_game.h"
#include "economy/economy.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "meta/shop.h"
#include "meta/switches.h"

namespace {

using mapt::GameSession;
namespace fs = std::filesystem;

TEST(MetaScripts, FranceChangesOptionsAndBuysABoost) {
  GameSession s;
  s.open();
  std::ifstream in(fs::path(ORVANE_TEST_DIR) / "scripts" / "france_options_shop.txt");
  std::stringstream text;
  text << in.rdbuf();
  std::string script = std::regex_replace(text.str(), std::regex("screenshot [^\n]*\n"), "");
  EXPECT_TRUE(s.run(script));
}

class ShopGame : public mapt::RunningGame {};

TEST_F(ShopGame, BoostsNeedFiveCrystalsAndGiveProductionOrTroops) {
  Global& G = g();
  ASSERT_TRUE(s.until([&] { return G.Turn.MyTurnKey == 1; }, 600));
  CountryRow& me = *G.country("France");
  auto total = [](const NumberList& l) {
    double t = 0;
    for (double v : l) t += v;
    return t;
  };
  G.DiamondV = 4;
  const double stock = total(me.ResourceL);
  EXPECT_FALSE(meta::DiamondResourceBoost(*s.game));
  EXPECT_FALSE(meta::DiamondTroopsBoost(*s.game));
  EXPECT_EQ(G.DiamondV, 4);
  EXPECT_EQ(total(me.ResourceL), stock);

  G.DiamondV = 5;
  EXPECT_TRUE(meta::DiamondResourceBoost(*s.game));
  EXPECT_EQ(G.DiamondV, 0);
  EXPECT_GT(total(me.ResourceL), stock);
  EXPECT_TRUE(s.run("expect ini OrvaneOpen.ini Velmorrow Diamond == 0\n"));

  G.DiamondV = 10;
  const double troops = total(me.TroopsL);
  EXPECT_TRUE(meta::DiamondTroopsBoost(*s.game));
  EXPECT_GE(total(me.TroopsL), troops);
  EXPECT_EQ(G.DiamondV, 5);
}

// Each boost is five turns' worth at once: five times what one turn of the
// same gains adds, for every troop class and every resource of the stock.
// France gets room enough that no cap cuts the fifth turn short, and no
// industry, so that a turn's land production is the same every turn.
TEST_F(ShopGame, EachBoostGivesFiveTurnsAtOnce) {
  Global& G = g();
  ASSERT_TRUE(s.until([&] { return G.Turn.MyTurnKey == 1; }, 600));
  const int row = G.countryRow("France");
  CountryRow& me = G.OrvaneGameInforG[row];
  me.PeopleMaxV = 1e9;
  me.IndustryIndexL.clear();
  const CountryRow start = me;
  // An entry a turn adds to a list starts from 0.
  auto at = [](const NumberList& l, std::size_t i) { return i < l.size() ? l[i] : 0.0; };
  struct Boost {
    const char* what;
    bool (*buy)(Game&);
    NumberList CountryRow::*list;
    std::function<void(econ::EconomyContext&)> turn;
  } const boosts[] = {
      {"troops", meta::DiamondTroopsBoost, &CountryRow::TroopsL,
       [&](econ::EconomyContext& c) {
         econ::GetTroopsSc(G, c, row, econ::Source::Crystal, econ::Mode::GetTroop, me.ResourceL, me.ResourceIndexL,
                           me.ResourceRateL);
       }},
      {"stock", meta::DiamondResourceBoost, &CountryRow::ResourceL,
       [&](econ::EconomyContext& c) {
         c.PopulationV = econ::GetPopulationSc(G, c, row);
         econ::MyGetResourceSc(G, c, row, me.ResourceL, me.ResourceIndexL, me.ResourceRateL);
       }},
  };
  for (const Boost& b : boosts) {
    // What one turn adds, entry by entry, from the start.
    econ::EconomyContext c;
    c.load(G, row);
    c.AIKey = 0;
    b.turn(c);
    NumberList gain = me.*b.list;
    double gained = 0;
    for (std::size_t i = 0; i < gain.size(); ++i) gained += gain[i] -= at(start.*b.list, i);
    const NameList names = me.ResourceIndexL;
    ASSERT_GT(gained, 0) << b.what;
    me = start;
    G.DiamondV = 5;
    ASSERT_TRUE(b.buy(*s.game)) << b.what;
    const NumberList& after = me.*b.list;
    ASSERT_EQ(after.size(), gain.size()) << b.what;
    EXPECT_EQ(me.ResourceIndexL, names) << b.what;
    for (std::size_t i = 0; i < after.size(); ++i)
      EXPECT_NEAR(after[i], at(start.*b.list, i) + 5 * gain[i], 1e-6) << b.what << " entry " << i;
    me = start;
  }
}

TEST_F(ShopGame, ABoostDuringTheComputersHalfLeavesTheSaveToTheHandBack) {
  Global& G = g();
  ASSERT_TRUE(s.until([&] { return G.Turn.MyTurnKey == 1; }, 600));
  const double turn = G.TurnNumberV;
  // A marker only a full save would write.
  G.TurnNumberV = 999;
  G.Turn.MyTurnKey = 0;  // the computer's half
  EXPECT_TRUE(meta::DiamondResourceBoost(*s.game));
  EXPECT_EQ(G.DiamondV, 10) << "the crystals are paid at once";
  EXPECT_EQ(s.engine().ini().readReal("TurnNumber", "TurnNumber", -1), turn);
  G.Turn.MyTurnKey = 1;  // the player's half: the boost saves the game
  EXPECT_TRUE(meta::DiamondResourceBoost(*s.game));
  EXPECT_EQ(s.engine().ini().readReal("TurnNumber", "TurnNumber", -1), 999);
}

TEST_F(ShopGame, BeforeACountryTheBoostsDoNothing) {
  Global& G = g();
  G.MyCountryV = "-1";
  EXPECT_FALSE(meta::DiamondResourceBoost(*s.game));
  EXPECT_EQ(G.DiamondV, 15);
}

TEST_F(ShopGame, TheShopWaitsForOtherBoardsAndItsButtonsGoWithIt) {
  Global& G = g();
  G.MenuKey = 1;
  ASSERT_TRUE(s.run("tap 71 489\nframes 2\nexpect count ShopMenuO == 0\n"));
  G.MenuKey = 0;
  ASSERT_TRUE(s.run("tap 71 489\nframes 2\nexpect count ShopMenuO == 1\nexpect count SoundButtonO1 == 1\n"
                    "tap 137 425\nframes 2\nexpect count OptionBoardO == 0\n"
                    "tap 305 406\nframes 2\nexpect count ShopMenuO == 0\nexpect count SoundButtonO1 == 0\n"
                    "expect count MusicbuttonO2 == 0\nexpect count SpeedUpButtonO == 0\n"));
}

// The shop hint's step moves from 1 to 2 (stored in the settings) when the
// shop opens, and only from 1.
TEST_F(ShopGame, OpeningTheShopEndsTheShopHintStep) {
  struct Case { double step, want; };
  const Case cases[] = {{1, 2}, {0, 0}, {2, 2}};
  for (const Case& c : cases) {
    g().Meta.NavigationKey1 = c.step;
    ASSERT_TRUE(s.run("tap 71 489\nframes 2\nexpect global.ShopKey == 1\n"
                      "expect global.NavigationKey1 == " + eng::NumberText(c.want) + "\n"
                      "tap 305 406\nframes 2\nexpect global.ShopKey == 0\n")) << c.step;
  }
  ASSERT_TRUE(s.run("expect ini OrvaneOpen.ini Velmorrow NavigationKey1 == 2\n"));
}

TEST_F(ShopGame, ClosingTheShopSavesTheOptions) {
  g().ResourceGetRateV = 7;
  ASSERT_TRUE(s.run("tap 71 489\nframes 2\ntap 305 406\nframes 2\n"
                    "expect ini Orvane.ini OrvaneValue ResourceGetRateV == 7\n"));
}

TEST_F(ShopGame, MusicOffStopsEverySoundAndMusicOnPlaysAtOnce) {
  auto& audio = static_cast<eng::FakeAudio&>(s.engine().audio());
  Global& G = g();
  ASSERT_EQ(G.MusicOnKey, 1);
  audio.play("sound1");
  ASSERT_TRUE(audio.isPlaying("sound1"));
  EXPECT_EQ(meta::ToggleSwitch(*s.game, meta::Switch::Music), 0);
  EXPECT_FALSE(audio.isPlaying("sound1"));
  EXPECT_FALSE(audio.isPlaying("MusicS"));
  s.frames(3);
  EXPECT_FALSE(audio.isPlaying("MusicS")) << "the keeper plays nothing with music off";
  EXPECT_TRUE(s.run("expect ini OrvaneOpen.ini MusicOn MusicOn == 0\n"));
  EXPECT_EQ(meta::ToggleSwitch(*s.game, meta::Switch::Music), 1);
  EXPECT_TRUE(audio.isPlaying("MusicS"));
  EXPECT_EQ(G.Meta.MusicOrderV, 0);

  // Sound off silences nothing already playing; the switch is saved.
  audio.play("sound1");
  EXPECT_EQ(meta::ToggleSwitch(*s.game, meta::Switch::Sound), 0);
  EXPECT_TRUE(audio.isPlaying("sound1"));
  EXPECT_EQ(meta::ToggleSwitch(*s.game, meta::Switch::SpeedUp), 0);
  EXPECT_TRUE(s.run("expect ini OrvaneOpen.ini SoundOn SoundOn == 0\n"
                    "expect ini OrvaneOpen.ini SpeedUpOn SpeedUpOn == 0\n"));
}

TEST(MetaSwitches, TheTitleRoomSwitchesActOnAPressAndLeaveWithTheRoom) {
  GameSession s;
  s.open();
  ASSERT_TRUE(s.run(mapt::TitleScript() + "expect count SoundButtonO == 1\nexpect count MusicbuttonO == 1\n"));
  ASSERT_TRUE(s.run("tap 140 420\nframes 1\nexpect global.SoundOnKey == 0\n"
                    "expect ini OrvaneOpen.ini SoundOn SoundOn == 0\n"));
  ASSERT_TRUE(s.run(mapt::ChooseCountryScript("France") + "frames 2\n"
                    "expect count SoundButtonO == 0\nexpect count MusicbuttonO == 0\n"));
}

// Every sound the game's code names must be in the manifest with a file
// that loads as audio, through SDL and through the mixer the window game
// plays it with, and the manifest's length must be the file's.
TEST(MetaSounds, EverySoundTheCodePlaysExistsAndLoads) {
  std::set<std::string> named;
  // A name handed to play(), a name in the music list, or a name handed to
  // the start-up's track hook.
  const std::regex played(R"(\bplay\("([A-Za-z0-9_]+)\")");
  const std::regex listed(R"(MusicL = \{([^}]*)\})");
  const std::regex quoted(R"re("([A-Za-z0-9_]+)")re");
  for (const auto& e : fs::recursive_directory_iterator(fs::path(ORVANE_TEST_DIR) / ".." / ".." / "src")) {
    if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
    std::ifstream in(e.path());
    std::stringstream t;
    t << in.rdbuf();
    const std::string text = t.str();
    for (std::sregex_iterator it(text.begin(), text.end(), played), end; it != end; ++it) named.insert((*it)[1]);
    for (std::sregex_iterator it(text.begin(), text.end(), listed), end; it != end; ++it) {
      const std::string list = (*it)[1];
      for (std::sregex_iterator q(list.begin(), list.end(), quoted); q != end; ++q) named.insert((*q)[1]);
    }
  }
  for (const char* expected : {"MusicS", "happy_bells_success", "sound1"})
    ASSERT_TRUE(named.count(expected)) << expected << " is no longer found in the code: the search above misses it";
  eng::Assets assets;
  ASSERT_TRUE(assets.load(ORVANE_ASSET_DIR));
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
  for (const std::string& name : named) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(assets.hasSound(name));
    const eng::SoundInfo& info = assets.sound(name);
    ASSERT_FALSE(info.file.empty());
    SDL_AudioSpec wanted;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    ASSERT_NE(SDL_LoadWAV(info.file.string().c_str(), &wanted, &buf, &len), nullptr) << SDL_GetError();
    EXPECT_GT(len, 0u);
    const double seconds = len / static_cast<double>(wanted.freq * SDL_AUDIO_BITSIZE(wanted.format) / 8 * wanted.channels);
    EXPECT_NEAR(seconds, info.lengthSeconds, 0.01) << "the manifest's length is the file's";
    SDL_FreeWAV(buf);
    Mix_Chunk* chunk = Mix_LoadWAV(info.file.string().c_str());
    EXPECT_NE(chunk, nullptr) << Mix_GetError();
    if (chunk) Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The music keeper starts the track again the moment it ends, so the track
// must last a while and its end must run into its start without a click:
// the step from the last sample to the first is no bigger than the steps
// inside the track.
TEST(MetaSounds, TheMusicTrackIsLongAndLoopsWithoutAClick) {
  eng::Assets assets;
  ASSERT_TRUE(assets.load(ORVANE_ASSET_DIR));
  const eng::SoundInfo& info = assets.sound("MusicS");
  EXPECT_GE(info.lengthSeconds, 60);
  SDL_AudioSpec format;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  ASSERT_NE(SDL_LoadWAV(info.file.string().c_str(), &format, &buf, &len), nullptr) << SDL_GetError();
  ASSERT_EQ(format.format, AUDIO_S16LSB);
  ASSERT_EQ(format.channels, 1);
  const auto* x = reinterpret_cast<const Sint16*>(buf);
  const std::size_t n = len / 2;
  ASSERT_GT(n, 1000u);
  double steps = 0;
  for (std::size_t i = 1; i < n; ++i) steps += std::abs(x[i] - x[i - 1]);
  const double meanStep = steps / static_cast<double>(n - 1);
  EXPECT_GT(meanStep, 0) << "the track is silent";
  EXPECT_LE(std::abs(x[0] - x[n - 1]), 2 * meanStep) << "a click where the track starts again";
  SDL_FreeWAV(buf);
}

}  // namespace
