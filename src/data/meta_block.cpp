#include "data/meta_block.h"

#include "engine/registry.h"

namespace meta {

void MetaBlock::registerNames(eng::Registry& reg) const {
#define B(name) reg.add(#name, [this] { return eng::ToScript(name); })
  B(ButtonSortV); B(ButtonNumberV); B(ShopKey); B(EndScoreKey); B(HighScorePassKey); B(HighScoreKey);
  B(GameRestartKey); B(AdSetUpKey); B(RewardedViewedKey); B(RewardedRetryV); B(RewardedRetryDueV);
  B(ExplanationTextV); B(ExplanationTextPositionV); B(AchievementQueueL); B(TitleShowingKey);
#undef B
}

}  // namespace meta
