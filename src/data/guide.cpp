#include "data/game.h"
#include "engine/draw.h"

namespace {

// First-run guide: a placeholder until start-up is built.
class GuideO : public GameObject {
 public:
  void onDrawGui(eng::Draw& d) override {
    d.setColour(eng::kWhite);
    d.setFont("font14");
    d.setHAlign(eng::HAlign::Center);
    d.setVAlign(eng::VAlign::Middle);
    d.text(170, 302.5, "Orvane");
    d.setHAlign(eng::HAlign::Left);
    d.setVAlign(eng::VAlign::Top);
  }
};

}  // namespace

void RegisterDataKinds(Game& game) { game.engine().registerKind<GuideO>("GuideO"); }
