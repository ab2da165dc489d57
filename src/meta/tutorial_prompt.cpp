// The replay prompt: choosing Korea again once the tutorial has begun asks
// whether to see it again. YES sets both tutorial steps back to 0 (saved in
// one settings access); either answer closes the prompt 2 frames later, and
// until then the country board's own YES and NO do nothing.
#include "data/game.h"
#include "data/stores.h"
#include "engine/ini_store.h"
#include "map/map.h"
#include "data/screen_object.h"
#include "meta/meta_kinds.h"

namespace {

constexpr double kCloseFrames = 2;

class TutorialBoradO : public ScreenObject {
 public:
  void onCreate() override {
    global().Meta.TutorialBoardKey = 1;
    boxHalfW = boxHalfH = 0;
    // No picture of its own: it draws its face, and takes no taps (no box).
    pinTo(170, 302.5);
    // In front of the prompt's face.
    yes_ = engine().create("TutorialYesBoardO", 0, 0, "BoardLayer");
    no_ = engine().create("TutorialNoBoardO", 0, 0, "BoardLayer");
    if (auto* b = engine().get<ScreenObject>(yes_)) b->pinTo(108, 425.5);
    if (auto* b = engine().get<ScreenObject>(no_)) b->pinTo(232, 425.5);
  }
  void onStep() override {
    place();
    if (closed_) {
      engine().destroy(yes_);
      engine().destroy(no_);
      engine().destroy(handle());
    }
  }
  bool hitTest(double, double) const override { return false; }
  void onTimer(int index) override {
    if (index != 0) return;
    global().Meta.TutorialBoardKey = 0;
    closed_ = true;
  }
  // An answer: the prompt closes two frames later.
  void answer() {
    if (!timerRunning(0)) setTimer(0, kCloseFrames);
  }
  void onDrawGui(eng::Draw& d) override {
    if (global().Meta.TutorialBoardKey != 1) return;
    // The face covers the lower part of the country board, its YES and NO
    // included, which wait meanwhile.
    d.spriteExt("TutorialMenuS", 0, 170, 414.5, 1, 1, 0, eng::kWhite, 1);
    d.spriteExt("YesBoardS1", 0, 108, 424.5, 0.6, 0.6, 0, eng::kWhite, 1);
    d.spriteExt("YesBoardS1", 0, 232, 424.5, 0.6, 0.6, 0, eng::kWhite, 1);
    d.setColour(eng::kBlack);
    d.setFont("font12");
    CentredText(d, 170, 377.5, "Do you want to see the tutorial again?");
  }

 private:
  eng::Handle yes_, no_;
  bool closed_ = false;
};

class TutorialAnswerO : public ScreenObject {
 public:
  void onCreate() override {
    boxHalfW = 50;
    boxHalfH = 20;
  }
  void onTap() override {
    if (answered_) return;
    answered_ = true;
    act();
    for (eng::Handle h : engine().all("TutorialBoradO"))
      if (auto* p = engine().get<TutorialBoradO>(h)) p->answer();
  }
  void onDrawGui(eng::Draw& d) override {
    d.spriteExt("YesBoardS1", 0, CameraMoveX, CameraMoveY, 0.6, 0.6, 0, tint(), tintAlpha());
    d.setColour(eng::kBlack);
    d.setFont("font12");
    CentredText(d, CameraMoveX, CameraMoveY, label());
  }

 protected:
  virtual void act() {}
  virtual const char* label() const = 0;
  virtual eng::Colour tint() const { return eng::kWhite; }
  virtual double tintAlpha() const { return 1; }
  bool answered_ = false;
};

class TutorialYesBoardO : public TutorialAnswerO {
 protected:
  void act() override {
    Global& g = global();
    g.NavigationKey = 0;
    g.NavigationKey_Battle = 0;
    WithSettingsStore(g, engine().ini(), false, [&g](eng::IniStore& s) {
      s.writeReal("Velmorrow", "NavigationKey", g.NavigationKey);
      s.writeReal("Velmorrow", "NavigationKey_Battle", g.NavigationKey_Battle);
    });
  }
  const char* label() const override { return "YES"; }
  eng::Colour tint() const override { return eng::kRed; }
  double tintAlpha() const override { return 125.0 / 255; }
};

class TutorialNoBoardO : public TutorialAnswerO {
 protected:
  const char* label() const override { return "NO"; }
};

}  // namespace

void RegisterTutorialPromptKinds(eng::Engine& e) {
  e.registerKind<TutorialBoradO>("TutorialBoradO");
  e.registerKind<TutorialYesBoardO>("TutorialYesBoardO");
  e.registerKind<TutorialNoBoardO>("TutorialNoBoardO");
}
