// The advertising controller against the scripted service: what it asks for
// at start-up, what each sequence of video events pays and writes, the
// retries of a failed load, the interstitial's reload; and the simulated
// service's video, watched or skipped.
#include <gtest/gtest.h>

#include <algorithm>

#include "../map/running_game.h"
#include "meta/ads_controller.h"
#include "meta/crystals.h"

namespace {

using mapt::GameSession;

// The downcast is unchecked, so this holds only for a session that still runs the scripted
// service. A test that installs the simulated one has to go through engine().ads() instead.
eng::ScriptedAds& Scripted(GameSession& s) { return static_cast<eng::ScriptedAds&>(s.engine().ads()); }
// Counts whole strings, arguments included: a banner added at another place would not count as
// "bannerAdd 0 605".
int Calls(GameSession& s, const std::string& call) {
  const auto& c = Scripted(s).calls();
  return static_cast<int>(std::count(c.begin(), c.end(), call));
}

// A game standing in the title room (its advertising controller made).
struct AdGame {
  GameSession s;
  // A constructor cannot use the ASSERT macros, which return from the function, so a title script
  // that fails is recorded and the test body still runs.
  AdGame() {
    s.open();
    EXPECT_TRUE(s.run(mapt::TitleScript()));
  }
  // Hands the event to the service. The tests run at least one frame afterwards before they look
  // at what the game did with it.
  void send(const char* type, const char* sub, double w = 0, double h = 0) {
    Scripted(s).send(eng::AsyncEvent{type, sub, w, h});
  }
  // Reads the count back from the ini file through a script, not from DiamondV, so a test can tell
  // a saved count from one held in memory. The number is parsed from the text after "= ".
  double savedDiamond() {
    std::ostringstream probe;
    eng::ScriptRunner r(s.engine(), probe, probe);
    r.runText("print ini OrvaneOpen.ini Velmorrow Diamond\n");
    const std::string text = probe.str();
    return std::stod(text.substr(text.find("= ") + 2));
  }
};

TEST(Ads, StartUpAddsTheBannerAndLoadsTheInterstitialAndAVideoOnce) {
  AdGame a;
  EXPECT_EQ(Calls(a.s, "bannerAdd 0 605"), 1);
  EXPECT_EQ(Calls(a.s, "interstitialInit"), 1);
  EXPECT_EQ(Calls(a.s, "interstitialLoad"), 1);
  EXPECT_EQ(Calls(a.s, "rewardedLoad"), 1);
  ASSERT_TRUE(a.s.run(mapt::ChooseCountryScript("France") + "frames 3\n"));
  EXPECT_EQ(Calls(a.s, "bannerAdd 0 605"), 1) << "the map room's controller sets nothing up again";
}

TEST(Ads, ALoadedBannerMovesToTheBottomCentreAndWritesNothing) {
  AdGame a;
  // The expected place follows from the size: 555 + 50 = 605, so the banner's lower edge lies on
  // the y it was first added at.
  a.send(eng::kAdBannerLoad, eng::kAdLoaded, 320, 50);
  a.s.frames(2);
  EXPECT_EQ(Calls(a.s, "bannerMove 10 555"), 1);
  a.send(eng::kAdBannerLoad, eng::kAdFailed);
  a.s.frames(2);
  EXPECT_EQ(Calls(a.s, "bannerMove 10 555"), 1);
}

TEST(Ads, OnlyAVideoWatchedToItsEndPaysFiveCrystalsSavedAtOnce) {
  // Both numbers are differences from the state before the events. In the last case the first
  // close loads a video after the payment, and the second close loads another but pays nothing: 5
  // crystals, 2 loads.
  struct Case { const char* what; std::vector<const char*> events; double gain; int newLoads; };
  const Case cases[] = {
      {"watched then closed", {eng::kAdOpened, eng::kAdVideoStart, eng::kAdWatched, eng::kAdClosed}, 5, 1},
      {"closed alone", {eng::kAdOpened, eng::kAdVideoStart, eng::kAdClosed}, 0, 1},
      {"watched, no close yet", {eng::kAdOpened, eng::kAdWatched}, 0, 0},
      {"two watched videos", {eng::kAdWatched, eng::kAdClosed, eng::kAdWatched, eng::kAdClosed}, 10, 2},
      {"a watched flag does not carry over", {eng::kAdWatched, eng::kAdClosed, eng::kAdClosed}, 5, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new game for each case, so a watched flag left by one case cannot pay in the next.
    AdGame a;
    const double before = a.s.g().DiamondV;
    const int loads = Calls(a.s, "rewardedLoad");
    for (const char* e : c.events) {
      a.send(eng::kAdRewarded, e);
      a.s.frame();
    }
    a.s.frame();
    EXPECT_EQ(a.s.g().DiamondV, before + c.gain);
    EXPECT_EQ(Calls(a.s, "rewardedLoad") - loads, c.newLoads);
    if (c.gain > 0) {
      EXPECT_EQ(a.savedDiamond(), before + c.gain);
    }
  }
}

TEST(Ads, EventsWriteNoCrystalsOverTheSavedCount) {
  AdGame a;
  // The count changes in memory only (as a compass would before its own
  // write): an advertising event without a reward must not store it.
  meta::UseDiamondSc(a.s.g(), a.s.engine().ini(), 0);
  ASSERT_EQ(a.savedDiamond(), 15);
  a.s.g().DiamondV = 99;
  a.send(eng::kAdBannerLoad, eng::kAdLoaded, 320, 50);
  a.send(eng::kAdRewarded, eng::kAdOpened);
  a.send(eng::kAdRewarded, eng::kAdClosed);
  a.s.frames(2);
  EXPECT_EQ(a.savedDiamond(), 15);
}

TEST(Ads, AFailedLoadIsRetriedLaterWithAGrowingDelay) {
  AdGame a;
  Global& g = a.s.g();
  const int loads = Calls(a.s, "rewardedLoad");
  // The delay doubles from 30 s and stops at 600, since 480 doubled would be 960.
  const double delays[] = {30, 60, 120, 240, 480, 600, 600};
  for (double seconds : delays) {
    a.send(eng::kAdRewarded, eng::kAdLoadFailed);
    a.s.frame();
    EXPECT_EQ(g.Meta.RewardedRetryV, seconds);
    const int before = Calls(a.s, "rewardedLoad");
    // Stops just short of the delay, then steps over it. At 30 frames a second the first delay is
    // 900 frames: 898 pass without a load, and the next 3 must bring exactly one.
    a.s.frames(static_cast<int>(seconds * g.FPS) - 2);
    EXPECT_EQ(Calls(a.s, "rewardedLoad"), before) << "no retry before " << seconds << " s";
    a.s.frames(3);
    EXPECT_EQ(Calls(a.s, "rewardedLoad"), before + 1);
  }
  EXPECT_EQ(Calls(a.s, "rewardedLoad") - loads, 7);
  // A video that opens resets the delay.
  a.send(eng::kAdRewarded, eng::kAdOpened);
  a.send(eng::kAdRewarded, eng::kAdLoadFailed);
  a.s.frame();
  EXPECT_EQ(g.Meta.RewardedRetryV, 30);
}

TEST(Ads, TheInterstitialNeedsMoreThan25LandsAndIsLoadedAgainAfterEachShow) {
  AdGame a;
  int shown = 0;
  for (int i = 0; i < 400; ++i) {
    EXPECT_FALSE(meta::AdAfterWonBattle(*a.s.game, 25));
    // With 26 lands a show is a matter of chance, so the test counts the shows and checks the
    // total against wide bounds.
    if (meta::AdAfterWonBattle(*a.s.game, 26)) ++shown;
  }
  EXPECT_EQ(Calls(a.s, "interstitialShow"), shown);
  // The 1 is the load made at start-up.
  EXPECT_EQ(Calls(a.s, "interstitialLoad"), 1 + shown);
  EXPECT_GT(shown, 20);
  EXPECT_LT(shown, 65);
}

// The simulated service headless: a video runs 150 frames and pays; a tap
// on it skips it and pays nothing.
TEST(Ads, SimulatedVideoWatchedPaysAndSkippedDoesNot) {
  for (bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "skipped" : "watched");
    GameSession s;
    s.open(11, [](Game& game) { game.engine().setAds(eng::MakeSimulatedAds()); });
    ASSERT_TRUE(s.run(mapt::TitleScript() + mapt::ChooseCountryScript("France") + "frames 3\ntap 71 489\nframes 2\n"));
    ASSERT_EQ(s.g().Meta.ShopKey, 1);
    const double before = s.g().DiamondV;
    ASSERT_TRUE(s.run("tap 60 354\nframes 20\n"));
    if (skip) {
      EXPECT_TRUE(s.engine().ads().overlayTap(170, 300));
    }
    // With the 20 frames already run this makes 180, past the video's 150, so an unpaid skip is
    // not just a video still running.
    s.frames(160);
    EXPECT_EQ(s.g().DiamondV, before + (skip ? 0 : 5));
  }
}

}  // namespace
