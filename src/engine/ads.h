#pragma once
// The advertising service. No real network service exists here: the window
// build uses a simulated one (no banner can be loaded; a skippable video and
// interstitial overlay), tests use a scripted one. Results arrive later as asynchronous events.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/instance.h"

namespace eng {

class Draw;

// The events the services send (AsyncEvent type / subtype):
//   "banner_load"  "loaded" with the banner's width and height, or "failed"
//   "rewarded"     "load_failed", "opened", "video_start", "watched", "closed"
// The type "rewarded" is the fixed identifier every rewarded-video event
// carries. A video closed before its end sends "closed" without "watched".
// Interstitials report nothing back. Banner sizes and positions are in
// virtual-screen units (the banner kind is 320 x 50).
inline constexpr const char* kAdBannerLoad = "banner_load";
inline constexpr const char* kAdRewarded = "rewarded";
inline constexpr const char* kAdLoaded = "loaded";
inline constexpr const char* kAdFailed = "failed";
inline constexpr const char* kAdLoadFailed = "load_failed";
inline constexpr const char* kAdOpened = "opened";
inline constexpr const char* kAdVideoStart = "video_start";
inline constexpr const char* kAdWatched = "watched";
inline constexpr const char* kAdClosed = "closed";

// Application and unit identifiers come from settings, never from code.
struct AdSettings {
  std::string appId, bannerUnit, interstitialUnit, rewardedUnit;
};

class Ads {
 public:
  virtual ~Ads() = default;
  void configure(AdSettings s) { settings_ = std::move(s); }
  const AdSettings& settings() const { return settings_; }

  virtual void bannerAdd(double x, double y) = 0;
  virtual void bannerMove(double x, double y) = 0;
  virtual void interstitialInit() = 0;
  virtual void interstitialLoad() = 0;
  virtual bool interstitialShow() = 0;     // false when none is loaded
  virtual void rewardedLoad() = 0;
  virtual bool rewardedShow() = 0;         // false when none is loaded
  // Engine side: once per frame; returns the events due this frame.
  virtual std::vector<AsyncEvent> poll() = 0;
  // Window side: draws banners/overlays over the virtual screen.
  virtual void drawOverlay(Draw&) {}
  // Window side: a tap on the overlay (true when the overlay took it).
  virtual bool overlayTap(double, double) { return false; }

 private:
  AdSettings settings_;
};

// Simulated service for the window: a banner load fails a few frames later;
// video and interstitial loads succeed then, a shown video runs a few
// seconds (skippable by a tap) and reports watched.
std::unique_ptr<Ads> MakeSimulatedAds();

// Scripted service for tests: records every call as a line ("bannerAdd 0 605",
// "bannerMove 10 555", "interstitialInit", "interstitialLoad", "interstitialShow",
// "rewardedLoad", "rewardedShow") and sends the queued events at the next poll.
class ScriptedAds : public Ads {
 public:
  void bannerAdd(double x, double y) override;
  void bannerMove(double x, double y) override;
  void interstitialInit() override;
  void interstitialLoad() override;
  bool interstitialShow() override;
  void rewardedLoad() override;
  bool rewardedShow() override;
  std::vector<AsyncEvent> poll() override;

  // Queue an event for the next frame.
  void send(AsyncEvent e) { queue_.push_back(std::move(e)); }
  const std::vector<std::string>& calls() const { return calls_; }
  bool interstitialReady = true, rewardedReady = true;

 private:
  std::vector<std::string> calls_;
  std::deque<AsyncEvent> queue_;
};

}  // namespace eng
