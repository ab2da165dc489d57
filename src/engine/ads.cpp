#include "engine/ads.h"

#include <charconv>
#include <cmath>

#include "engine/draw.h"

namespace eng {

namespace {

// Whole numbers without decimals, others as short as reads back exactly.
std::string Num(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

AsyncEvent Event(const char* type, const char* subtype, double w = 0, double h = 0) {
  AsyncEvent e;
  e.type = type;
  e.subtype = subtype;
  e.width = w;
  e.height = h;
  return e;
}

}  // namespace

// --- scripted ---------------------------------------------------------------------

void ScriptedAds::bannerAdd(double x, double y) { calls_.push_back("bannerAdd " + Num(x) + " " + Num(y)); }
void ScriptedAds::bannerMove(double x, double y) { calls_.push_back("bannerMove " + Num(x) + " " + Num(y)); }
void ScriptedAds::interstitialInit() { calls_.push_back("interstitialInit"); }
void ScriptedAds::interstitialLoad() { calls_.push_back("interstitialLoad"); }
bool ScriptedAds::interstitialShow() {
  calls_.push_back("interstitialShow");
  return interstitialReady;
}
void ScriptedAds::rewardedLoad() { calls_.push_back("rewardedLoad"); }
bool ScriptedAds::rewardedShow() {
  calls_.push_back("rewardedShow");
  return rewardedReady;
}
std::vector<AsyncEvent> ScriptedAds::poll() {
  if (queue_.empty()) return {};  // the usual frame: nothing to hand over
  std::vector<AsyncEvent> out(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
  queue_.clear();
  return out;
}

// --- simulated ----------------------------------------------------------------------

namespace {

// Everything counts frames (one poll a frame), never the clock. There is no
// advertising network on the desktop: a banner load answers that no banner
// could be loaded and nothing is drawn in its place; the video and the
// interstitial are simulated so that their rewards can be played.
class SimulatedAds : public Ads {
 public:
  static constexpr int kLoadFrames = 10;      // a load answers after this many frames
  static constexpr int kVideoFrames = 150;    // a rewarded video runs 5 s at 30 frames a second
  static constexpr int kInterstitialFrames = 90;

  void bannerAdd(double, double) override { bannerLoad_ = kLoadFrames; }
  void bannerMove(double, double) override {}
  void interstitialInit() override { interstitialInit_ = true; }
  void interstitialLoad() override {
    if (interstitialInit_) interstitialLoad_ = kLoadFrames;
  }
  bool interstitialShow() override {
    if (!interstitialReady_ || overlay_ != Overlay::None) return false;
    interstitialReady_ = false;
    overlay_ = Overlay::Interstitial;
    left_ = kInterstitialFrames;
    return true;
  }
  void rewardedLoad() override { rewardedLoad_ = kLoadFrames; }
  bool rewardedShow() override {
    if (!rewardedReady_ || overlay_ != Overlay::None) return false;
    rewardedReady_ = false;
    overlay_ = Overlay::Rewarded;
    left_ = kVideoFrames;
    out_.push_back(Event(kAdRewarded, kAdOpened));
    started_ = false;
    return true;
  }

  std::vector<AsyncEvent> poll() override {
    std::vector<AsyncEvent> out = std::move(out_);
    out_.clear();
    if (bannerLoad_ > 0 && --bannerLoad_ == 0) out.push_back(Event(kAdBannerLoad, kAdFailed));
    if (interstitialLoad_ > 0 && --interstitialLoad_ == 0) interstitialReady_ = true;
    if (rewardedLoad_ > 0 && --rewardedLoad_ == 0) rewardedReady_ = true;
    if (overlay_ == Overlay::Rewarded) {
      if (!started_) {
        started_ = true;
        out.push_back(Event(kAdRewarded, kAdVideoStart));
      } else if (--left_ <= 0) {
        out.push_back(Event(kAdRewarded, kAdWatched));
        out.push_back(Event(kAdRewarded, kAdClosed));
        overlay_ = Overlay::None;
      }
    } else if (overlay_ == Overlay::Interstitial && --left_ <= 0) {
      overlay_ = Overlay::None;
    }
    return out;
  }

  void drawOverlay(Draw& d) override {
    const DrawState saved = d.state();
    d.setAlpha(1);
    d.setShader(Shader::None);
    d.setBlend(Blend::Normal);
    d.setFont("font10");
    d.setHAlign(HAlign::Center);
    d.setVAlign(VAlign::Middle);
    if (overlay_ != Overlay::None) {
      d.setColour(kBlack);
      d.setAlpha(0.85);
      d.rect(0, 0, 340, 605, false);
      d.setAlpha(1);
      d.setColour(kWhite);
      d.setFont("font14");
      const int seconds = (left_ + 29) / 30;
      d.text(170, 280, overlay_ == Overlay::Rewarded ? "Video advertisement" : "Advertisement");
      d.setFont("font10");
      d.text(170, 320, std::to_string(seconds) + " s - tap to skip");
    }
    d.setColour(saved.colour);
    d.setAlpha(saved.alpha);
    d.setFont(saved.font);
    d.setHAlign(saved.halign);
    d.setVAlign(saved.valign);
    d.setBlend(saved.blend);
    d.setShader(saved.shader);
  }

  // A tap skips the running advertisement; a skipped video pays nothing.
  bool overlayTap(double, double) override {
    if (overlay_ == Overlay::None) return false;
    if (overlay_ == Overlay::Rewarded) out_.push_back(Event(kAdRewarded, kAdClosed));
    overlay_ = Overlay::None;
    return true;
  }

 private:
  enum class Overlay { None, Interstitial, Rewarded };
  int bannerLoad_ = 0, interstitialLoad_ = 0, rewardedLoad_ = 0;
  bool interstitialInit_ = false, interstitialReady_ = false, rewardedReady_ = false;
  Overlay overlay_ = Overlay::None;
  int left_ = 0;
  bool started_ = false;
  std::vector<AsyncEvent> out_;
};

}  // namespace

std::unique_ptr<Ads> MakeSimulatedAds() { return std::make_unique<SimulatedAds>(); }

}  // namespace eng
