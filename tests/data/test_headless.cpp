// The guide and title rooms driven through the real binary, headless.
#include <cstdlib>
#include <sstream>

#include "data_fixture.h"

namespace {

// status is the exit code, or -1 when the process did not exit normally. out holds standard output
// and standard error together, for the failure messages.
struct RunResult {
  int status;
  std::string out;
};

RunResult RunScript(const fs::path& save, const std::string& script) {
  const fs::path file = save / "run.script";
  const fs::path out = save / "run.out";
  WriteFile(file, script);
  // Each path is quoted so that a space does not split it. The error stream is redirected after
  // the output, as the shell needs that order to send both to the same file.
  const std::string cmd = std::string("\"") + ORVANE_BINARY + "\" --headless --seed 3 --script \"" +
                          file.string() + "\" --save-dir \"" + save.string() + "\" > \"" +
                          out.string() + "\" 2>&1";
  // std::system returns a wait status, not the exit code, so it has to be unpacked before use.
  const int rc = std::system(cmd.c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, ReadFile(out)};
}

TEST(Headless, FirstRunGuideWaitsForTwoReleases) {
  fs::path save = FreshDir("save");
  // The third tap counts from the second, more than thirty frames earlier, and so passes the
  // guide. GuideOn is checked on both sides of it: unset before, 0 after.
  RunResult r = RunScript(save,
                    "expect room == GuideRoom\n"
                    "frames 400\n"
                    "expect room == GuideRoom\n"
                    // Two releases five frames apart do not pass the guide.
                    "tap 170 300\nframes 5\ntap 170 300\nframes 30\n"
                    "expect room == GuideRoom\n"
                    "expect ini OrvaneOpen.ini Velmorrow GuideOn == -\n"
                    "tap 170 300\n"
                    "until room == TitleRoom 5\n"
                    "expect ini OrvaneOpen.ini Velmorrow GuideOn == 0\n"
                    "expect count NewGameO == 0\n"
                    "expect global.DiamondV == 15\n"
                    "expect global.SoundOnKey == 1\n"
                    "expect global.CountryNumberV > 100\n"
                    "expect country Korea CapitalCountryV == Korea\n"
                    "expect country Korea TroopsL[0] == 0\n"
                    "expect country Korea TechIndexL[4] == Warriors\n"
                    "expect global.MainKingHpV == 250\n"
                    "expect global.MyTurnKey == 1\n"
                    "expect global.BasicCountryV == Tajikistan\n");
  // The expect lines are judged inside the binary, so a failure reaches this test only through the
  // exit status, and the printed output explains it.
  EXPECT_EQ(r.status, 0) << r.out;
}

TEST(Headless, LaterRunMovesOnAfterTenSecondsAndOffersNewGame) {
  fs::path save = FreshDir("save");
  // GuideOn=0 marks the guide as already passed. Diamond=7 differs from the 15 of a first run, so
  // the check below proves that the stored value was read.
  WriteFile(save / "OrvaneOpen.ini", "[Velmorrow]\nGuideOn=0\nDiamond=7\n");
  // Ten seconds at 30 frames a second are 300 frames. The room must still be the guide after 295
  // and change within the next ten.
  RunResult r = RunScript(save,
                    "frames 295\n"
                    "expect room == GuideRoom\n"
                    "until room == TitleRoom 10\n"
                    "expect count NewGameO == 0\n"
                    "expect global.DiamondV == 7\n");
  EXPECT_EQ(r.status, 0) << r.out;

  // A recorded game: the title room offers NEW GAME, START loads the game.
  WriteFile(save / "Orvane.ini",
            "[OrvaneStart]\nOrvaneStart=1\n[OrvaneMyCountryIndexV]\nOrvaneMyCountryIndexV=KOR\n"
            "[TurnNumber]\nTurnNumber=6\n[Will]\nWill=42\n");
  // Uses the same save directory, so GuideOn=0 still holds and the guide gives way without a tap.
  // The save records the country as KOR, and loading must turn that into the name Korea.
  r = RunScript(save,
                "until room == TitleRoom 400\n"
                "expect count NewGameO == 1\n"
                "expect global.OrvaneStartKey == 1\n"
                "tap-instance StartO\n"
                "expect global.MyCountryV == Korea\n"
                "expect global.TurnNumberV == 6\n"
                "expect global.WillV == 42\n"
                "expect global.GameStartKey == 1\n");
  EXPECT_EQ(r.status, 0) << r.out;
}

}  // namespace

namespace {

// A data file with one line twice stops the game where it starts up, with
// exit status 2 and the file and line named, as a missing file does.
TEST(Headless, DamagedDataFileStopsStartUpWithStatusTwo) {
  fs::path save = FreshDir("save");
  fs::path data = FreshDir("data");
  // Works on a copy, so the damage below never touches the real data that other tests load.
  for (const auto& e : fs::directory_iterator(RealDataDir())) fs::copy(e.path(), data / e.path().filename());
  std::string text = ReadFile(data / "Orvane.txt");
  std::size_t at = 0;
  for (int i = 1; i < 100; ++i) at = text.find('\n', at) + 1;
  text.insert(at, text.substr(at, text.find('\n', at) + 1 - at));
  WriteFile(data / "Orvane.txt", text);
  // The taps are twelve frames apart, more than the ten the guide asks for, so a game that
  // accepted the damaged file would run on past the guide and fail the status check.
  WriteFile(save / "run.script", "frames 5\ntap 170 302\nframes 12\ntap 170 302\nframes 400\n");
  const std::string cmd = std::string("\"") + ORVANE_BINARY + "\" --headless --script \"" +
                          (save / "run.script").string() + "\" --save-dir \"" + save.string() +
                          "\" --data-dir \"" + data.string() + "\" > \"" + (save / "out").string() +
                          "\" 2>&1";
  const int rc = std::system(cmd.c_str());
  // WEXITSTATUS means something only after a normal exit, so the test stops here otherwise.
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 2);
  const std::string out = ReadFile(save / "out");
  EXPECT_NE(out.find("Orvane.txt, line 112"), std::string::npos) << out;
}

}  // namespace
