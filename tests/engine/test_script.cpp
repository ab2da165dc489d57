// The headless script runner: in process against a bare engine, and end to
// end through the real binary.
#include <gtest/gtest.h>

#include <ostream>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/random.h"
#include "engine/script.h"
#include "probe.h"

namespace {

using probe::Fixture;
using probe::Probe;
using Strings = std::vector<std::string>;

// A bare engine with a few shared values, a country table and one probe.
class Script : public ::testing::Test {
 protected:
  // Values and tables are registered before start(), and the box is made only once the engine
  // runs. GoogleTest builds a new fixture for each test, so the box, the registry and the frame
  // count start afresh every time.
  void SetUp() override {
    auto& reg = f.e().registry();
    reg.bind("N", &n);
    reg.bind("F", &fraction);
    reg.bind("S", &text);
    reg.bind("L", &list);
    // A value of ten digits, above the range of a signed 32-bit integer. The six digits a stream
    // gives by default would spoil it, so it shows whether whole numbers print in full.
    reg.add("Colour", [] { return eng::ScriptValue(4278190335.0); });
    // Answers for one row only. Another row or an unlisted field gives nullopt, which the "unknown
    // country" case relies on to get status 2. TroopsL is a list, so a script can index it:
    // TroopsL[1] is 7.
    reg.addTable("country", [](std::string_view row, std::string_view field)
                                -> std::optional<eng::ScriptValue> {
      if (row != "Costa Rica") return std::nullopt;
      if (field == "CountryNameV") return eng::ScriptValue(std::string("Costa Rica"));
      if (field == "TroopsL") return eng::ToScript(std::vector<double>{5, 7});
      return std::nullopt;
    });
    f.e().start();
    box = f.make("Box", 100, 100);
  }
  // Runs one script and returns its status: 0 when all held, 1 for a failed expectation, 2 for an
  // error. Both streams are emptied first, so a check sees this run alone. The runner is new on
  // each call but the engine is not: frames, pointer and instances carry over from one run to the
  // next.
  int run(const std::string& text) {
    out.str("");
    err.str("");
    eng::ScriptRunner r(f.e(), out, err);
    // The name is checked but the tap goes to a fixed screen point, (116, 116), which is the
    // middle of the 32-pixel box at (100, 100) while the view is unscrolled.
    r.addCommand("tap-box", [this](eng::ScriptRunner& runner, const eng::ScriptRunner::Call& c) {
      if (c.args[0] != "Box") runner.error(c.line, "no such box \"" + c.args[0] + "\"");
      runner.tapAt(116, 116);
    }, 1, 1);
    return r.runText(text, "test.script");
  }

  Fixture f;
  eng::Handle box;
  // The cases below spell out these numbers and texts, so a change here must be followed there.
  double n = 3;
  double fraction = 0.1;
  std::string text = "hello world";
  // Indices count from 0: L[1] is 2.5, L[2] is -1, and L[3] is the first one past the end.
  std::vector<double> list = {1, 2.5, -1};
  std::ostringstream out, err;
};

// Each line of output repeats the expression as written, quotes included, then its value. A
// trailing # comment is left out of it. 0.1 must come back as 0.1, not as the longer decimal
// expansion of the nearest double.
TEST_F(Script, PrintsNumbersExactlyAndListsInBrackets) {
  ASSERT_EQ(run("print global.N\nprint global.F  # a comment\nprint global.L\nprint global.L[1]\n"
                "print global.Colour\nprint global.S\nprint room\nprint count Probe\n"
                "print country \"Costa Rica\" TroopsL[1]\n"),
            0)
      << err.str();
  EXPECT_EQ(out.str(),
            "global.N = 3\nglobal.F = 0.1\nglobal.L = [1, 2.5, -1]\nglobal.L[1] = 2.5\n"
            "global.Colour = 4278190335\nglobal.S = hello world\nroom = R1\ncount Probe = 1\n"
            "country \"Costa Rica\" TroopsL[1] = 7\n");
}

// The status also picks the stream to search: a failed expectation is a result and goes to
// standard output, while an error goes to the error stream.
struct ExitCase {
  const char* label;
  const char* script;
  int status;
  const char* said;   // expected in standard output (status 1) or errors (status 2)
};
// Listings name a case by its label.
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.label; }

// Joins the engine fixture to the case table. Each case gets its own engine at frame 0, which the
// cases that count frames depend on.
class ScriptExit : public Script, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ScriptExit, GivesTheRightStatus) {
  const ExitCase& c = GetParam();
  const int status = run(c.script);
  EXPECT_EQ(status, c.status) << c.label << "\nout: " << out.str() << "\nerr: " << err.str();
  const std::string where = c.status == 2 ? err.str() : out.str();
  EXPECT_NE(where.find(c.said), std::string::npos) << c.label << ": " << where;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptExit,
    ::testing::Values(
        ExitCase{"numeric equality", "expect global.N == 3.0\nexpect global.N < 10\n", 0, ""},
        ExitCase{"text with spaces", "expect global.S == \"hello world\"\nexpect global.S == hello world\n", 0, ""},
        ExitCase{"text order", "expect global.S > hello\nexpect global.S != 3\n", 0, ""},
        ExitCase{"a list entry", "expect global.L[2] == -1\n", 0, ""},
        ExitCase{"a country field", "expect country \"Costa Rica\" CountryNameV == Costa Rica\n", 0, ""},
        ExitCase{"until holds", "until frame >= 10 20\nexpect frame == 10\n", 0, ""},
        ExitCase{"until holds at once", "until frame >= 0 0\nexpect frame == 0\n", 0, ""},
        ExitCase{"failed expect", "expect global.N == 4\nexpect global.N >= 3\n", 1,
                 "expect failed: 1: global.N == 4 (it is 3)"},
        ExitCase{"every failure is printed", "expect global.N == 4\n\nexpect room == R2\n", 1,
                 "expect failed: 3: room == R2 (it is R1)"},
        ExitCase{"failed until", "until frame >= 100 5\n", 1, "expect failed: 1: frame >= 100"},
        ExitCase{"unknown command", "frames 1\n# fine\nfly 3\n", 2, "line 3: unknown command \"fly\""},
        ExitCase{"checked before anything runs", "frames 1\nexpect frame == 0\nfly\n", 2, "line 3"},
        ExitCase{"unknown shared value", "print global.Nope\n", 2, "line 1: unknown shared value"},
        ExitCase{"unknown kind", "expect count Nope == 0\n", 2, "unknown object kind \"Nope\""},
        ExitCase{"unknown country", "print country Atlantis CountryNameV\n", 2, "unknown country"},
        ExitCase{"index past the end", "print global.L[3]\n", 2, "past the end"},
        ExitCase{"wrong arguments", "tap 1\n", 2, "line 1: wrong number of arguments"},
        ExitCase{"not a number", "frames many\n", 2, "not a number"},
        ExitCase{"unknown key", "key Space\n", 2, "unknown key"},
        ExitCase{"bad comparison", "expect global.N =< 3\n", 2, "EXPR OP VALUE"},
        ExitCase{"no live instance", "tap-instance Probe 1\n", 2, "no live Probe number 1"},
        ExitCase{"an added command's error", "tap-box Crate\n", 2, "line 1: no such box"},
        ExitCase{"unclosed quote", "print country \"Costa Rica TroopsL\n", 2, "unclosed quote"},
        // Counts past any integer are refused, not converted.
        ExitCase{"a huge frame count", "frames 1e300\n", 2, "frame count must be"},
        ExitCase{"a huge until limit", "until frame >= 100 1e19\n", 2, "MAX must be"},
        ExitCase{"a huge index", "print global.L[1e19]\n", 2, "bad index"},
        ExitCase{"a huge drag", "drag 1 1 2 2 1e12\n", 2, "N must be"},
        ExitCase{"a huge drag path", "drag-path 1e300 1 1 2 2\n", 2, "N must be"},
        ExitCase{"a huge instance number", "print instance Probe 1e300 x\n", 2, "no live Probe number 1e300"}));

TEST_F(Script, CheckingReadsEveryLineAndRunsNone) {
  eng::ScriptRunner r(f.e(), out, err);
  EXPECT_EQ(r.checkText("frames 1000000\nexpect frame == 0\n"), 0);
  EXPECT_EQ(f.e().frame(), 0);
  EXPECT_EQ(r.checkText("frames 1\nfly\n"), 2);
  EXPECT_NE(err.str().find("line 2: unknown command"), std::string::npos) << err.str();
}

// After "seed N" the draws are those of a fresh generator seeded N, however
// many were drawn before.
TEST_F(Script, SeedStartsTheRandomNumbersAnew) {
  // Moves the generator off its starting point, so a seed command that failed to reset it would be
  // noticed.
  for (int i = 0; i < 5; ++i) f.e().random().next();
  ASSERT_EQ(run("seed 42\n"), 0) << err.str();
  eng::Random fresh(42);
  EXPECT_EQ(f.e().random().next(), fresh.next());
  // A seed must be a whole number that is not negative; anything else is a script error.
  EXPECT_EQ(run("seed -1\n"), 2);
  EXPECT_EQ(run("seed 1.5\n"), 2);
}

TEST_F(Script, FingerCommandsGoThroughTheInputPath) {
  // The probes write to the log only when not quiet, and the checks below read that log.
  f.world.quiet = false;
  f.e().view().x = 50;   // the box at room 100..132 shows at screen 50..82
  // The first two taps are the same point said two ways: screen x 60 plus the view's 50 is room x
  // 110. Four taps go out and three land.
  ASSERT_EQ(run("tap 60 110\ntap-room 110 110\ntap-instance Probe\ntap-box Box\n"), 0) << err.str();
  EXPECT_EQ(f.only({"tap"}), (Strings{"Box:tap", "Box:tap", "Box:tap"}));
  // tap-box taps screen (116, 116), room (166, 116): off the box.
  f.world.log.clear();
  // Press and move run no frame themselves; both wait for the next "frames". The four taps above
  // took eight frames, so one more makes 9.
  ASSERT_EQ(run("press 60 110\nmove 70 120\nframes 1\nexpect frame == 9\nframes 1\nrelease 70 120\nframes 1\n"),
            0) << out.str() << err.str();
  // The frame that sees the press also reports held, the second frame reports held again, and the
  // frame after the release gives the tap, as the finger is still on the box.
  EXPECT_EQ(f.only({"press", "held", "tap"}), (Strings{"Box:press", "Box:held", "Box:held", "Box:tap"}));
  EXPECT_EQ(f.e().pointer().sx, 70);
  f.world.log.clear();
  // The finger is lifted at (200, 300), off the box, so no tap may follow. One would make the
  // count 8.
  ASSERT_EQ(run("drag 60 110 200 300 4\n"), 0) << err.str();
  EXPECT_EQ(f.only({"press", "held", "tap", "leave"}).size(), 7u);   // press, 5 held, leave
  // After the release the pointer keeps its last place and only its down flag is cleared.
  EXPECT_EQ(f.e().pointer().sx, 200);
  EXPECT_EQ(f.e().pointer().sy, 300);
  EXPECT_FALSE(f.e().pointer().down);
}

TEST_F(Script, TapInstanceRefusesAnOffScreenInstance) {
  // The instance is still alive but outside the view. A finger could not reach it, so the command
  // is an error instead of a tap that hits nothing.
  f.get(box)->x = 2000;
  EXPECT_EQ(run("tap-instance Probe\n"), 2);
  EXPECT_NE(err.str().find("off-screen"), std::string::npos) << err.str();
}

// Taps go on until the last one is gone, and stop there; one that outlasts
// MAX taps is a failure (exit 1), not an error.
TEST_F(Script, TapUntilGoneTapsEachInTurnUntilNoneIsLeft) {
  f.world.quiet = false;
  f.make("Other", 150, 150);
  int taps = 0;
  // The count is shared by both boxes, and every second tap destroys the one tapped. Two boxes
  // therefore take four taps in all, well within the 10 allowed.
  auto dieOnSecondTap = [&](Probe& p) {
    if (++taps % 2 == 0) p.engine().destroy(p.handle());
  };
  f.world.act["Box:tap"] = dieOnSecondTap;
  f.world.act["Other:tap"] = dieOnSecondTap;
  ASSERT_EQ(run("tap-until-gone Probe 10\nexpect count Probe == 0\n"), 0) << out.str() << err.str();
  EXPECT_EQ(taps, 4);
  EXPECT_EQ(run("tap-until-gone Probe 10\n"), 0) << "none left: nothing to tap";

  // With its handler erased, the new box survives every tap and the limit of 3 is reached. That is
  // status 1 on standard output, while a kind that does not exist is status 2.
  f.make("Box", 100, 100);
  f.world.act.erase("Box:tap");
  EXPECT_EQ(run("tap-until-gone Probe 3\n"), 1);
  EXPECT_NE(out.str().find("Probe still there after 3 taps"), std::string::npos) << out.str();
  EXPECT_EQ(run("tap-until-gone Nope 3\n"), 2);
}

// The log names key events by the key's number, so the expected names are built from the enum.
// "key W" is one press and one held frame; "hold a 3" is three held frames and shows that a
// lower-case letter names the same key. Each pinch command ends its own gesture, hence two
// pinchEnd entries.
TEST_F(Script, KeysTextAndPinch) {
  f.world.quiet = false;
  f.e().keyboard().show();
  ASSERT_EQ(run("key W\nhold a 3\ntext \"Ab c\"\npinch out 2\npinch in 1\n"), 0) << err.str();
  const std::string w = std::to_string(int(eng::Key::W)), a = std::to_string(int(eng::Key::A));
  EXPECT_EQ(f.only({"keyPress" + w, "keyHeld" + w}).size(), 2u);
  EXPECT_EQ(f.only({"keyHeld" + a}).size(), 3u);
  EXPECT_EQ(f.e().keyboard().text(), "Ab c");
  EXPECT_EQ(f.only({"pinchApart", "pinchTogether", "pinchEnd"}),
            (Strings{"Box:pinchApart", "Box:pinchApart", "Box:pinchEnd", "Box:pinchTogether",
                     "Box:pinchEnd"}));
}

// close() commits, so 12 and the name are in the file, while 99 and Crystals exist only in the
// copy opened afterwards. The script must print 12, and "-" for a key or a file that is not there.
TEST_F(Script, IniReadsTheCommittedFileNotTheOpenCopy) {
  eng::IniStore& ini = f.e().ini();
  ini.open("Game.ini");
  ini.writeReal("Player", "Will", 12);
  ini.writeString("Player", "Name", "Ana Maria");
  ASSERT_TRUE(ini.close());
  ini.open("Game.ini");
  ini.writeReal("Player", "Will", 99);       // not committed
  ini.writeReal("Player", "Crystals", 5);    // not committed
  ASSERT_EQ(run("print ini Game.ini Player Will\nprint ini Game.ini Player Crystals\n"
                "print ini Other.ini Player Will\nexpect ini Game.ini Player Name == Ana Maria\n"),
            0)
      << err.str();
  EXPECT_EQ(out.str(),
            "ini Game.ini Player Will = 12\nini Game.ini Player Crystals = -\n"
            "ini Other.ini Player Will = -\n");
  // Reading from a script must not disturb the game's own open file: it stays open and still holds
  // the uncommitted 99.
  EXPECT_TRUE(ini.isOpen());
  EXPECT_EQ(ini.readReal("Player", "Will", 0), 99);
}

TEST_F(Script, AMissingFileCannotRun) {
  std::ostringstream o, e;
  eng::ScriptRunner r(f.e(), o, e);
  // A file that cannot be opened gives status 2, and the message names the path.
  EXPECT_EQ(r.runFile("/nonexistent/orvane.script"), 2);
  EXPECT_NE(e.str().find("/nonexistent/orvane.script"), std::string::npos);
  // A directory reads as an empty script on some systems: refused as well.
  const scratch::Dir dir{"script-dir"};
  const std::string folder = dir.path().string();
  EXPECT_EQ(r.runFile(folder), 2);
  EXPECT_NE(e.str().find("\"" + folder + "\" is a directory"), std::string::npos) << e.str();
}

// ---------------------------------------------------------------- the real binary

struct Outcome {
  // Stays -1 unless the command exits normally, so it cannot be mistaken for 0, 1 or 2.
  int status = -1;
  std::string out, err;
};

// Runs the built program in a scratch folder, which takes the scripts, the captured output and the
// pictures.
class Binary : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running without a folder to write in.
  void SetUp() override { ASSERT_TRUE(folder_.made()); }
  // The arguments go through the shell as given, so callers must quote their own paths. Each call
  // overwrites the output files of the one before, and the texts are read back before it returns.
  Outcome orvane(const std::string& args) {
    const std::string o = (dir / "stdout").string(), e = (dir / "stderr").string();
    const std::string cmd = std::string("\"") + ORVANE_BINARY + "\" " + args + " >\"" + o +
                            "\" 2>\"" + e + "\"";
    Outcome r;
    const int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(o);
    r.err = slurp(e);
    return r;
  }
  // There is one script file per test, so a second call replaces the first script. The temporary
  // stream closes at the end of its statement, which puts the text on disk before the program
  // reads it.
  std::string script(const std::string& text) {
    const auto p = dir / "test.script";
    std::ofstream(p) << text;
    return p.string();
  }
  // Binary mode keeps picture bytes unchanged. A file that cannot be opened reads as empty text.
  static std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Must stay above dir: members are initialised in the order they are declared, and dir takes its
  // path from this one.
  scratch::Dir folder_{"script"};
  std::filesystem::path dir = folder_.path();
};

TEST_F(Binary, HeadlessFramesWriteAScreenshot) {
  const auto png = dir / "out.png";
  Outcome r = orvane("--headless --frames 60 --screenshot \"" + png.string() + "\"");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string bytes = slurp(png);
  // The eight bytes compared next are the fixed PNG signature.
  ASSERT_GE(bytes.size(), 8u);
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

// A picture that cannot be written whole (a full disk) is a failure, said.
TEST_F(Binary, AScreenshotThatCannotBeWrittenWholeFails) {
  // On Linux /dev/full opens normally and then refuses every write for lack of space. With
  // buffered output the error may appear only on flushing or closing, so a check of the open alone
  // would miss it.
  Outcome r = orvane("--headless --frames 2 --save-dir \"" + dir.string() + "\" --screenshot /dev/full");
  EXPECT_NE(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("could not write the screenshot \"/dev/full\""), std::string::npos) << r.err;
  r = orvane("--headless --save-dir \"" + dir.string() + "\" --script \"" + script("screenshot /dev/full\n") + "\"");
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_NE(r.err.find("/dev/full"), std::string::npos) << r.err;
}

TEST_F(Binary, AScriptUsingEveryCommandRuns) {
  const auto shot = dir / "shot.png";
  // Instances are numbered from 0, so "tap-instance GuideO" and "tap-instance GuideO 0" mean the
  // same one. A missing ini file prints "-" and is no error. The screenshot path is quoted inside
  // the script as well, in case it holds a space.
  Outcome r = orvane("--headless --seed 7 --save-dir \"" + dir.string() + "\" --script \"" +
                 script("# every command once\n"
                        "frames 2\n"
                        // The first room's one instance (the first-run guide).
                        "tap-instance GuideO\ntap-instance GuideO 0\n"
                        "print count GuideO\n"
                        "press 170 300\nmove 180 310\nrelease 180 310\nframes 1\n"
                        "tap 170 300\n"
                        "tap-room 170 300\n"
                        "drag 10 10 100 100 3\n"
                        "key Return\nhold D 2\n"
                        "text \"Ruler Name\"\n"
                        "pinch out 2\npinch in 1\n"
                        "print frame\n"
                        "print room\n"
                        "print global.FPS\n"
                        "print ini Missing.ini Section Key\n"
                        "expect frame > 10\n"
                        "until frame >= 40 100\n"
                        "screenshot \"" + shot.string() + "\"\n") +
                 "\"");
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("frame = "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("global.FPS = 30"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("ini Missing.ini Section Key = -"), std::string::npos) << r.out;
  EXPECT_TRUE(std::filesystem::exists(shot));
}

// A script is read only up to a bound: an endless device, a file over the
// bound or one overlong line is refused with status 2 and the reason, before
// anything runs; a script at the bounds runs.
TEST_F(Binary, AnOversizedScriptIsRefusedBeforeItRuns) {
  // The bounds come from the runner, but the messages below spell them out as 4194304 and 4096.
  // Changing either constant means changing those texts too.
  const std::size_t most = eng::ScriptRunner::kMaxScriptBytes, widest = eng::ScriptRunner::kMaxScriptLine;
  std::string atBound = "frames 1\n";
  // The "#" and 4095 letters make 4096 characters; the newline is not counted.
  const std::string line = "#" + std::string(widest - 1, 'x') + "\n";  // as wide as a line may be
  while (atBound.size() + line.size() <= most) atBound += line;
  // The loop stops when another full line would not fit: 1023 of them leave 3064 bytes. Newlines
  // fill these, reaching the exact size without making any line too long.
  atBound.resize(most, '\n');
  // Takes a name, unlike script(), because all the files must exist together when the table is
  // built.
  auto file = [&](const std::string& name, const std::string& text) {
    const auto p = dir / name;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  };
  struct Case {
    const char* what;
    std::string file;
    const char* reason;  // "" for a script that runs
  } const cases[] = {
      {"an endless device", "/dev/zero", "is larger than 4194304 bytes"},
      {"one byte over the bound", file("over.script", atBound + "\n"), "is larger than 4194304 bytes"},
      {"a line one over the bound", file("wide.script", "frames 1\n#" + std::string(widest, 'x') + "\n"),
       ": line 2: longer than 4096 characters"},
      {"at both bounds", file("bound.script", atBound), ""},
  };
  for (const Case& c : cases) {
    Outcome r = orvane("--headless --save-dir \"" + dir.string() + "\" --script \"" + c.file + "\"");
    EXPECT_EQ(r.status, *c.reason == '\0' ? 0 : 2) << c.what << ": " << r.err;
    if (*c.reason != '\0') {
      EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.what << ": " << r.err;
    }
  }
}

// The failure is reported on standard output with the line of the expect and the value found, 3
// after three frames.
TEST_F(Binary, AFailedExpectExitsOne) {
  Outcome r = orvane("--headless --script \"" + script("frames 3\nexpect frame == 4\n") + "\"");
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.out.find("expect failed: 2: frame == 4 (it is 3)"), std::string::npos) << r.out;
}

TEST_F(Binary, AnUnknownCommandExitsTwoNamingItsLine) {
  Outcome r = orvane("--headless --script \"" + script("frames 1\n\njump 3\n") + "\"");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("jump"), std::string::npos) << r.err;
}

TEST_F(Binary, AMissingDataFolderExitsTwoNamingIt) {
  Outcome r = orvane("--headless --data-dir \"" + (dir / "no-such-data").string() + "\" --frames 1");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("no-such-data"), std::string::npos) << r.err;
}

TEST_F(Binary, AnUnwritableSaveFolderIsReportedNotFatal) {
  // A plain file stands where the parent folder should be, so creating "saves" under it fails for
  // any user. A folder with its write permission removed would not stop root.
  const auto file = dir / "a-file";
  std::ofstream(file) << "x";
  Outcome r = orvane("--headless --frames 3 --save-dir \"" + (file / "saves").string() + "\"");
  // The game still runs its frames and exits with 0; the save folder problem is only a message on
  // the error stream.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("cannot be written"), std::string::npos) << r.err;
}

}  // namespace
