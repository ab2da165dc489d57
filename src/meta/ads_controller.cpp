// The advertising controller (AdO): it lives in the title, map and end rooms
// so that the service's answers are heard wherever a video can be running.
#include "meta/ads_controller.h"

#include <algorithm>

#include "data/game.h"
#include "meta/crystals.h"
#include "meta/meta_kinds.h"

namespace meta {

namespace {

// Successive failures give 30, 60, 120, 240, 480 and then 600 seconds, since twice 480 would pass
// the limit.
double NextDelay(double last) {
  return last <= 0 ? kAdRetryFirstSeconds : std::min(kAdRetryMostSeconds, 2 * last);
}

}  // namespace

void AdSetUp(Game& game) {
  MetaBlock& m = game.global().Meta;
  // Each AdO calls this when created, and the flag in the shared state keeps later rooms from
  // setting the service up again.
  if (m.AdSetUpKey == 1) return;
  m.AdSetUpKey = 1;
  eng::Ads& ads = game.engine().ads();
  ads.bannerAdd(0, eng::kScreenH);
  ads.interstitialInit();
  ads.interstitialLoad();
  ads.rewardedLoad();
  m.RewardedViewedKey = 0;
}

void AdEvent(Game& game, const eng::AsyncEvent& e) {
  Global& g = game.global();
  MetaBlock& m = g.Meta;
  eng::Ads& ads = game.engine().ads();
  if (e.type == eng::kAdBannerLoad) {
    if (e.subtype == eng::kAdLoaded) ads.bannerMove((eng::kScreenW - e.width) / 2, eng::kScreenH - e.height);
    return;
  }
  if (e.type != eng::kAdRewarded) return;
  if (e.subtype == eng::kAdLoadFailed) {
    m.RewardedRetryV = NextDelay(m.RewardedRetryV);
    // The due time is a frame number: a first failure at frame 1000 with FPS 60 is retried at
    // frame 2800.
    m.RewardedRetryDueV = static_cast<double>(game.engine().frame()) + m.RewardedRetryV * g.FPS;
    m.RewardedViewedKey = 0;
  } else if (e.subtype == eng::kAdOpened || e.subtype == eng::kAdVideoStart) {
    m.RewardedRetryV = 0;  // a video was there: the next failure starts again at the first delay
  } else if (e.subtype == eng::kAdWatched) {
    m.RewardedViewedKey = 1;
  } else if (e.subtype == eng::kAdClosed) {
    // The reward is paid on closing, and only if the video was watched. Clearing the key
    // afterwards keeps one viewing from paying twice.
    if (m.RewardedViewedKey == 1) UseDiamondSc(g, game.engine().ini(), kVideoReward);
    m.RewardedViewedKey = 0;
    ads.rewardedLoad();
  }
}

void AdStep(Game& game) {
  MetaBlock& m = game.global().Meta;
  if (m.RewardedRetryDueV < 0 || static_cast<double>(game.engine().frame()) < m.RewardedRetryDueV) return;
  // A negative due time means that no retry waits. Without this reset a load would be requested on
  // every later frame.
  m.RewardedRetryDueV = -1;
  game.engine().ads().rewardedLoad();
}

bool AdAfterWonBattle(Game& game, double lands) {
  if (lands <= 25) return false;
  // About one draw in ten passes. With 25 lands or fewer the function has already returned, so no
  // random number is used up.
  if (game.engine().random().unit() < 0.9) return false;
  eng::Ads& ads = game.engine().ads();
  const bool shown = ads.interstitialShow();
  ads.interstitialLoad();
  return shown;
}

}  // namespace meta

namespace {

class AdO : public GameObject {
 public:
  void onCreate() override { meta::AdSetUp(game()); }
  void onStep() override { meta::AdStep(game()); }
  void onAsync(const eng::AsyncEvent& e) override { meta::AdEvent(game(), e); }
};

}  // namespace

void RegisterAdKinds(eng::Engine& e) { e.registerKind<AdO>("AdO"); }
