// Damaged copies of a real saved game (one change each), played through the
// real game: what loading mends is reported and the state is still sound a
// turn later.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "data/invariants.h"
#include "running_game.h"

namespace {

namespace fs = std::filesystem;
using mapt::GameSession;

std::string FiveTurnsSave() { return mapt::ReadFile(fs::path(ORVANE_TEST_DIR) / "fixtures" / "five_turns_Orvane.ini"); }

// TEXT with the value of KEY in SECTION replaced by VALUE (the key must be there).
std::string WithValue(std::string text, const std::string& section, const std::string& key, const std::string& value) {
  const std::size_t s = text.find("\n[" + section + "]\n");
  if (s == std::string::npos) return {};
  const std::size_t k = text.find("\n" + key + "=", s + 1);
  if (k == std::string::npos) return {};
  const std::size_t from = k + key.size() + 2, to = text.find('\n', from);
  return text.replace(from, to - from, value);
}

// Presses End Turn and runs frames until the player's next turn.
bool EndTurn(GameSession& s) {
  const double turn = s.g().TurnNumberV;
  if (!s.run("tap-instance EndTurnO\n")) return false;
  for (int i = 0; i < 20000; ++i) {
    if (s.g().TurnNumberV != turn && s.g().Turn.MyTurnKey == 1) return true;
    s.runner->frames(1);
  }
  return false;
}

TEST(DamagedSave, MendedNumbersStaySoundATurnLater) {
  struct Case {
    const char* section;
    const char* key;
    const char* value;
    const char* said;  // the report names the value and what was taken
  } const cases[] = {
      {"GameInfor_ClassIncreaseRateL", "DZA_0", "-1", "holds -1; 0 is used"},
      {"GameInfor_TroopsL", "ZWE_0", "1.7976931348623157e308", "holds 1.79769e+308; 1e+15 is used"},
      {"TurnNumber", "TurnNumber", "1e308", "holds 1e+308; 1e+06 is used"},
      {"TurnNumber", "TurnNumber", "31x", "holds \"31x\", which is no number; the start value is used"},
      {"GameInfor_ResourceRateL", "AFG_0", "1e300", "holds 1e+300; 1e+06 is used"},
      {"GameInfor_TechLvL", "AFG_0", "1e300", "holds 1e+300; 1e+06 is used"},
      {"Battle_PeopleIncreaseRate", "AFG", "-1e300", "holds -1e+300; 0 is used"},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.section) + " " + c.key + "=" + c.value;
    GameSession s;
    const std::string save = WithValue(FiveTurnsSave(), c.section, c.key, c.value);
    ASSERT_FALSE(save.empty()) << what;
    std::ofstream(s.dir / "Orvane.ini", std::ios::binary) << save;
    s.open();
    testing::internal::CaptureStderr();
    const bool started = s.run(mapt::TitleScript() + "tap-instance StartO\nuntil room == room0 60\nframes 3\n"
                               "countdowns answer\n");
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(started) << what << ": " << s.out.str();
    EXPECT_NE(err.find(std::string("Orvane.ini: [") + c.section + "] " + c.key + " " + c.said), std::string::npos)
        << what << ": " << err;
    EXPECT_EQ(BrokenInvariant(s.g()), "") << what << ", after loading";
    ASSERT_TRUE(EndTurn(s)) << what << ": " << s.out.str();
    EXPECT_EQ(BrokenInvariant(s.g()), "") << what << ", a turn later";
  }
}

}  // namespace
