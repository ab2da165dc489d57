/*
 * Runs line-based scripts against the engine. The text is first parsed into checked lines; these
 * are then executed in order, queueing input events, stepping frames and comparing engine state
 * with expected values. A ScriptError ends the script with result 2, while a failed check is only
 * recorded, lets the script go on and makes the result 1. Commands live in a table filled at
 * construction, so added ones must be registered before a text that uses them is checked or run.
 */
#include "engine/script.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

#include "engine/engine.h"
#include "engine/ini_store.h"
#include "engine/value.h"

namespace eng {

namespace {

// A word without its quotes, plus where it stood, so that parse can cut the rest of a line from
// the source with its inner spacing intact.
struct Token {
  std::string text;
  std::size_t begin = 0, end = 0;  // in the line, quotes included
};

// The carriage return counts as a space, so a line that ends in CR LF leaves no stray character on
// its last word.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Where a tap on an instance lands: the centre of its box, or its position
// when it has none.
std::pair<double, double> BoxCentre(const Instance& inst) {
  double l = 0, t = 0, r = 0, b = 0;
  // A box from 10 to 30 across and 0 to 8 down gives the point (20, 4).
  if (inst.boundingBox(l, t, r, b)) return {(l + r) / 2, (t + b) / 2};
  return {inst.x, inst.y};
}

// Splits a line into words; a double-quoted word may hold spaces. A "#" that
// starts a word outside quotes starts a comment.
std::vector<Token> Tokenise(std::string_view line, int number) {
  std::vector<Token> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    // Spaces are already skipped here, so a "#" inside a word, as in a#b, is not a comment.
    if (i >= line.size() || line[i] == '#') break;
    Token t;
    t.begin = i;
    if (line[i] == '"') {
      std::size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) throw ScriptError(number, "unclosed quote");
      t.text = std::string(line.substr(i + 1, close - i - 1));
      // The next word may start right after the closing quote: "a"b gives the two words a and b. A
      // pair of quotes with nothing between them still gives a word, an empty one, which counts as
      // an argument.
      i = close + 1;
    } else {
      while (i < line.size() && !IsSpace(line[i])) ++i;
      t.text = std::string(line.substr(t.begin, i - t.begin));
    }
    t.end = i;
    out.push_back(std::move(t));
  }
  return out;
}

std::string Trim(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && IsSpace(s[a])) ++a;
  while (b > a && IsSpace(s[b - 1])) --b;
  // A text of spaces alone gives an empty result, since a has already reached b when the second
  // loop starts.
  return std::string(s.substr(a, b - a));
}

// The rest of a line after a word, with a comment and one pair of
// surrounding quotes taken off.
std::string Unquote(std::string s) {
  s = Trim(s);
  // The size test keeps a single quote character from being taken as both ends. Just the outermost
  // pair goes; quotes further in stay.
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
  return s;
}

// Letter case does not matter. When no name matches, k is left as it was and the result is false.
bool ParseKey(std::string_view name, Key& k) {
  static constexpr std::pair<std::string_view, Key> kKeys[] = {
      {"Up", Key::Up},         {"Down", Key::Down},     {"Left", Key::Left},
      {"Right", Key::Right},   {"W", Key::W},           {"A", Key::A},
      {"S", Key::S},           {"D", Key::D},           {"Return", Key::Return},
      {"Backspace", Key::Backspace}, {"Escape", Key::Escape}};
  for (const auto& [n, key] : kKeys) {
    // Equal lengths are needed before the loop below, which indexes both names with the same i.
    if (n.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < n.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(n[i])) !=
          std::tolower(static_cast<unsigned char>(name[i])))
        same = false;
    if (same) {
      k = key;
      return true;
    }
  }
  return false;
}

// "NAME[3]" -> NAME and 3; no index gives -1.
// The largest count or index a script may give: beyond it a conversion to
// an integer would be undefined, and no script means that many anyway.
constexpr double kMaxCount = 2147483647.0;

// For "army[12]" the bracket is at 4 and the size is 8, so two characters from position 5 are
// read: the name is "army", the index 12. The index -1 tells Index to hand back the value whole.
void SplitIndex(const std::string& word, std::string& name, long& index, int line) {
  index = -1;
  name = word;
  const auto open = word.find('[');
  if (open == std::string::npos) return;
  if (word.back() != ']') throw ScriptError(line, "bad index in \"" + word + "\"");
  name = word.substr(0, open);
  double d = 0;
  // The word is known to end in "]" after the bracket found, so its size is at least open + 2 and
  // the subtraction cannot wrap around.
  const std::string inner = word.substr(open + 1, word.size() - open - 2);
  // A NaN fails the comparison with its floor, and an infinity fails the upper bound, so just
  // whole numbers that fit reach the cast below.
  if (!ParseNumber(inner, d) || d < 0 || d != std::floor(d) || d > kMaxCount)
    throw ScriptError(line, "bad index in \"" + word + "\"");
  index = static_cast<long>(d);
}

// Takes element INDEX out of a list, counted from 0. A negative index means the script gave none:
// the value then passes through unchanged, whatever its type.
ScriptValue Index(const ScriptValue& v, long index, const std::string& what, int line) {
  if (index < 0) return v;
  const auto* list = std::get_if<std::vector<ScriptValue>>(&v.v);
  if (!list) throw ScriptError(line, what + " is not a list");
  if (static_cast<std::size_t>(index) >= list->size())
    throw ScriptError(line, what + "[" + std::to_string(index) + "] is past the end (size " +
                                std::to_string(list->size()) + ")");
  return (*list)[static_cast<std::size_t>(index)];
}

// A text that reads as a number counts as one, so compare can treat it numerically; a list never
// does.
bool AsNumber(const ScriptValue& v, double& out) {
  if (const auto* d = std::get_if<double>(&v.v)) {
    out = *d;
    return true;
  }
  if (const auto* s = std::get_if<std::string>(&v.v)) return ParseNumber(*s, out);
  return false;
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, std::ostream& out, std::ostream& err)
    : engine_(engine), out_(out), err_(err) {
  addBuiltins();
}

// Adding a name that is already there replaces the earlier command, built-in ones included. A
// negative maxArgs means no upper limit. The names expect and until are handled before the table
// is consulted, so a command added under either would not be run.
void ScriptRunner::addCommand(std::string name, Command cmd, int minArgs, int maxArgs) {
  commands_[std::move(name)] = CommandInfo{std::move(cmd), minArgs, maxArgs};
}

// Commands convert their arguments when they run, so a malformed number stops the script at its
// own line, after the lines before it have taken effect; parse checks just how many arguments
// there are.
double ScriptRunner::number(const std::string& text, int line, const char* what) {
  double d = 0;
  if (!ParseNumber(text, d)) throw ScriptError(line, std::string(what) + " is not a number: \"" + text + "\"");
  return d;
}

// The hook runs before each frame, so input it queues is already waiting when that frame starts. A
// hook may itself step frames, for example through tapAt; the flag makes those nested frames run
// without the hook, which would otherwise call itself without end.
void ScriptRunner::frames(std::int64_t n) {
  for (std::int64_t i = 0; i < n; ++i) {
    if (frameHook_ && !inFrameHook_) {
      inFrameHook_ = true;
      try {
        frameHook_(*this);
      } catch (...) {
        // Without this reset an exception from the hook would leave the flag set, and later frames
        // would skip the hook.
        inFrameHook_ = false;
        throw;
      }
      inFrameHook_ = false;
    }
    engine_.runFrame();
  }
}

// Just queues the event and steps no frame, as do move and release, so the caller decides how many
// frames pass between them. Key::Return merely fills the key field of a pointer event.
void ScriptRunner::press(double sx, double sy) {
  engine_.queueInput({InputEvent::Type::Press, sx, sy, Key::Return, {}});
}
void ScriptRunner::move(double sx, double sy) {
  engine_.queueInput({InputEvent::Type::Move, sx, sy, Key::Return, {}});
}
void ScriptRunner::release(double sx, double sy) {
  engine_.queueInput({InputEvent::Type::Release, sx, sy, Key::Return, {}});
}

// Press and release are separated by a frame, so the engine runs once with the pointer down. A tap
// costs two frames in all.
void ScriptRunner::tapAt(double sx, double sy) {
  press(sx, sy);
  frames(1);
  release(sx, sy);
  frames(1);
}

// Records a check that did not hold without throwing, so the following lines still run. The
// message goes to the output stream, while script errors go to the error stream.
void ScriptRunner::failure(int line, const std::string& message) {
  failed_ = true;
  out_ << "expect failed: " << line << ": " << message << "\n";
}

// The number of words an expression takes, its head included, or 0 for an unknown head. As the
// words are counted from 0, this is also the position of the operator: in "count ArmyO == 3" the
// result is 2 and word 2 is "==". A new expression needs an entry here as well as a branch in
// eval.
int ScriptRunner::exprWords(std::string_view word) {
  if (word == "room" || word == "frame" || word.rfind("global.", 0) == 0) return 1;
  if (word == "count") return 2;
  if (word == "country") return 3;
  if (word == "instance") return 4;
  if (word == "army") return 3;
  if (word == "ini") return 4;
  return 0;
}

ScriptValue ScriptRunner::eval(const std::vector<std::string>& w, int line) {
  if (w.empty()) error(line, "missing expression");
  const std::string& head = w[0];
  const int need = exprWords(head);
  if (need == 0) error(line, "unknown expression \"" + head + "\"");
  if (static_cast<int>(w.size()) < need)
    error(line, "\"" + head + "\" needs " + std::to_string(need - 1) + " more word(s)");
  if (head == "room") return ScriptValue(engine_.roomName());
  if (head == "frame") return ScriptValue(static_cast<double>(engine_.frame()));
  if (head == "count") {
    // A misspelt kind is an error and not a count, so a check for 0 cannot pass through a typing
    // mistake.
    if (!engine_.hasKind(w[1])) error(line, "unknown object kind \"" + w[1] + "\"");
    return ScriptValue(static_cast<double>(engine_.count(w[1])));
  }
  if (head == "ini") {
    // The committed file on disk, read by a store of our own so the game's
    // open copy is neither seen nor disturbed. A store the last frame closed
    // is written first, as the next frame would.
    engine_.ini().flush();
    IniStore disk(engine_.ini().directory());
    // A missing file and a missing key both read as "-", so a script can check that something has
    // not been saved.
    if (!disk.fileExists(w[1])) return ScriptValue(std::string("-"));
    disk.open(w[1]);
    ScriptValue v(std::string("-"));
    if (disk.keyExists(w[2], w[3])) v = ScriptValue(disk.readString(w[2], w[3], "-"));
    disk.discard();
    return v;
  }
  // army N FIELD: a field of the Nth live ArmyO in creation order.
  if (head == "army") return eval({"instance", "ArmyO", w[1], w[2]}, line);
  if (head == "instance") {
    if (!engine_.hasKind(w[1])) error(line, "unknown object kind \"" + w[1] + "\"");
    const double n = number(w[2], line, "N");
    auto list = engine_.all(w[1]);
    // The range is tested on the double, before the cast to an index. With three live instances 0,
    // 1 and 2 are accepted and 3 is refused; with none, every N is.
    if (n < 0 || n != std::floor(n) || n >= static_cast<double>(list.size()))
      error(line, "no live " + w[1] + " number " + w[2] + " (there are " + std::to_string(list.size()) + ")");
    auto v = engine_.get(list[static_cast<std::size_t>(n)])->scriptField(w[3]);
    if (!v) error(line, "unknown field \"" + w[3] + "\" of " + w[1]);
    return ScriptValue(*v);
  }
  std::string name;
  long index = -1;
  if (head == "country") {
    if (!engine_.registry().hasTable("country")) error(line, "there is no country table yet");
    // The field word may carry an index of its own, which picks one element when the field holds a
    // list.
    SplitIndex(w[2], name, index, line);
    auto v = engine_.registry().table("country", w[1], name);
    if (!v) error(line, "unknown country or field: \"" + w[1] + "\" " + name);
    return Index(*v, index, name, line);
  }
  // global.NAME or global.NAME[i]
  SplitIndex(head.substr(7), name, index, line);
  // The other heads have returned by now, so the head starts with the seven characters of
  // "global."; "global.gold[2]" has been split into "gold" and 2.
  auto v = engine_.registry().get(name);
  if (!v) error(line, "unknown shared value \"global." + name + "\"");
  return Index(*v, index, "global." + name, line);
}

// Compares as numbers when both sides read as numbers, otherwise as text, byte by byte. So 10
// against 9 is greater, but the text "10a" against "9" is less, because "1" sorts before "9". Each
// operator is then answered from the sign in c.
bool ScriptRunner::compare(const ScriptValue& left, const std::string& op,
                           const std::string& right, int line) const {
  double a = 0, b = 0;
  int c = 0;
  if (AsNumber(left, a) && ParseNumber(right, b)) {
    c = a < b ? -1 : (a > b ? 1 : 0);
  } else {
    const std::string l = left.print();
    c = l < right ? -1 : (l > right ? 1 : 0);
  }
  if (op == "==") return c == 0;
  if (op == "!=") return c != 0;
  if (op == "<") return c < 0;
  if (op == "<=") return c <= 0;
  if (op == ">") return c > 0;
  if (op == ">=") return c >= 0;
  throw ScriptError(line, "unknown comparison \"" + op + "\"");
}

namespace {
// parse lets through just these operators, so one added to compare has to be added here too.
bool IsOp(std::string_view s) {
  return s == "==" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">=";
}
}  // namespace

void ScriptRunner::addBuiltins() {
  // The handlers outlive this function in the command table, so they capture such helpers by copy.
  // They also index c.args without testing its size, relying on parse to have refused lines with
  // fewer arguments than the minimum given at registration.
  auto num = [](const Call& c, std::size_t i, const char* what) {
    return number(c.args[i], c.line, what);
  };
  addCommand("frames", [num](ScriptRunner& r, const Call& c) {
    const double n = num(c, 0, "frame count");
    if (n < 0 || n != std::floor(n) || n > kMaxCount) r.error(c.line, "frame count must be a whole number >= 0");
    r.frames(static_cast<std::int64_t>(n));
  }, 1, 1);
  // Seeds the random numbers anew, as --seed does at start-up, so what a
  // script does from here on does not hang on every draw made before it.
  addCommand("seed", [num](ScriptRunner& r, const Call& c) {
    const double n = num(c, 0, "seed");
    // The bound is 2^53 - 1: up to there a double holds each whole number exactly, while beyond it
    // two different seeds in a script could become the same one.
    if (n < 0 || n != std::floor(n) || n > 9007199254740991.0) r.error(c.line, "seed must be a whole number >= 0");
    r.engine().reseed(static_cast<std::uint64_t>(n));
  }, 1, 1);
  // The commands that take a virtual-screen point X Y.
  using AtPoint = void (ScriptRunner::*)(double, double);
  // Four commands share one handler shape through member pointers. Of these tap steps frames
  // itself; the other three leave their event queued until a later command steps one.
  for (const auto& [name, point] : {std::pair<const char*, AtPoint>{"press", &ScriptRunner::press},
                          {"move", &ScriptRunner::move},
                          {"release", &ScriptRunner::release},
                          {"tap", &ScriptRunner::tapAt}}) {
    // A copy: clang before 16 cannot capture a structured binding.
    const AtPoint at = point;
    addCommand(name, [num, at](ScriptRunner& r, const Call& c) {
      (r.*at)(num(c, 0, "X"), num(c, 1, "Y"));
    }, 2, 2);
  }
  addCommand("tap-room", [num](ScriptRunner& r, const Call& c) {
    Engine& e = r.engine();
    // The point is converted once, before the press, so the release lands on the same screen point
    // even if the view moves in between.
    r.tapAt(e.roomToScreenX(num(c, 0, "X")), e.roomToScreenY(num(c, 1, "Y")));
  }, 2, 2);
  addCommand("tap-instance", [num](ScriptRunner& r, const Call& c) {
    Engine& e = r.engine();
    if (!e.hasKind(c.args[0])) r.error(c.line, "unknown object kind \"" + c.args[0] + "\"");
    // Without N the first live instance is taken.
    double n = 0;
    if (c.args.size() > 1) {
      n = num(c, 1, "N");
      if (n < 0 || n != std::floor(n) || n > kMaxCount) r.error(c.line, "N must be a whole number >= 0");
    }
    auto list = e.all(c.args[0]);
    if (static_cast<std::size_t>(n) >= list.size())
      r.error(c.line, "no live " + c.args[0] + " number " + ExactNumberText(n) + " (there are " +
                          std::to_string(list.size()) + ")");
    const Instance* inst = e.get(list[static_cast<std::size_t>(n)]);
    auto [cx, cy] = BoxCentre(*inst);
    // An offset in room units taps a part of the instance (a card's corner).
    if (c.args.size() > 2) {
      // The registered range of one to four arguments lets three through, so a DX without its DY
      // is caught here.
      if (c.args.size() < 4) r.error(c.line, "tap-instance takes DX and DY together");
      // The offset counts from the instance's position, not from the centre of its box, which it
      // replaces.
      cx = inst->x + num(c, 2, "DX");
      cy = inst->y + num(c, 3, "DY");
    }
    const double sx = e.roomToScreenX(cx), sy = e.roomToScreenY(cy);
    // The far edges are outside: an x equal to kScreenW is already off-screen. Testing before the
    // tap turns an unreachable target into an error at this line.
    if (sx < 0 || sx >= kScreenW || sy < 0 || sy >= kScreenH)
      r.error(c.line, c.args[0] + " number " + ExactNumberText(n) + " is off-screen");
    r.tapAt(sx, sy);
  }, 1, 4);
  // Taps the first live KIND again and again until none is left (monsters
  // that take several taps each), at most MAX taps; fails like until when
  // some are left.
  addCommand("tap-until-gone", [num](ScriptRunner& r, const Call& c) {
    Engine& e = r.engine();
    if (!e.hasKind(c.args[0])) r.error(c.line, "unknown object kind \"" + c.args[0] + "\"");
    const double max = num(c, 1, "MAX");
    if (max < 0 || max != std::floor(max) || max > kMaxCount) r.error(c.line, "MAX must be a whole number >= 0");
    for (double taps = 0;; ++taps) {
      // Fetched anew on each round, because the tap below steps two frames in which the instance
      // may go and another become the first.
      const std::vector<Handle> live = e.all(c.args[0]);
      const Instance* inst = live.empty() ? nullptr : e.get(live.front());
      if (!inst) return;
      // Tested after the look for a live instance, so one that goes with the last allowed tap
      // still counts as success. With MAX 0 the command succeeds just when none is there at the
      // start.
      if (taps >= max) {
        r.failure(c.line, c.args[0] + " still there after " + ExactNumberText(max) + " taps");
        return;
      }
      const auto [cx, cy] = BoxCentre(*inst);
      const double sx = e.roomToScreenX(cx), sy = e.roomToScreenY(cy);
      if (sx < 0 || sx >= kScreenW || sy < 0 || sy >= kScreenH) r.error(c.line, c.args[0] + " is off-screen");
      r.tapAt(sx, sy);
    }
  }, 2, 2);
  addCommand("drag", [num](ScriptRunner& r, const Call& c) {
    const double x1 = num(c, 0, "X1"), y1 = num(c, 1, "Y1"), x2 = num(c, 2, "X2"),
                 y2 = num(c, 3, "Y2"), n = num(c, 4, "N");
    if (n < 0 || n != std::floor(n) || n > kMaxCount) r.error(c.line, "N must be a whole number >= 0");
    r.press(x1, y1);
    r.frames(1);
    // Step i lies i/n of the way: from 0 to 100 with N 4 the moves are at 25, 50, 75 and 100. The
    // whole drag takes N + 2 frames. With N 0 no move is sent and nothing is divided by n.
    for (int i = 1; i <= static_cast<int>(n); ++i) {
      r.move(x1 + (x2 - x1) * i / n, y1 + (y2 - y1) * i / n);
      r.frames(1);
    }
    r.release(x2, y2);
    r.frames(1);
  }, 5, 5);
  // Press at the first point, move along the points evenly over N frames,
  // release at the last; drag-room-path takes room units through the view.
  for (bool roomUnits : {false, true}) {
    addCommand(roomUnits ? "drag-room-path" : "drag-path", [num, roomUnits](ScriptRunner& r, const Call& c) {
      const double n = num(c, 0, "N");
      if (n < 1 || n != std::floor(n) || n > kMaxCount) r.error(c.line, "N must be a whole number >= 1");
      // N plus whole pairs makes an odd count. Together with the minimum of three arguments this
      // guarantees at least one point, which front() and back() below depend on.
      if (c.args.size() % 2 != 1) r.error(c.line, "points come in pairs X Y");
      std::vector<std::pair<double, double>> pts;
      Engine& e = r.engine();
      for (std::size_t i = 1; i + 1 < c.args.size(); i += 2) {
        double x = num(c, i, "X"), y = num(c, i + 1, "Y");
        // Room points are converted before the first frame, so the path stays fixed on the screen
        // if the view moves during the drag.
        if (roomUnits) { x = e.roomToScreenX(x); y = e.roomToScreenY(y); }
        pts.emplace_back(x, y);
      }
      // Lengths along the path, so the finger moves at one speed.
      std::vector<double> along{0};
      // along[i] is the distance from the start to point i. For (0,0), (30,0), (30,10) it holds 0,
      // 30, 40; with N 4 each step covers 10, giving (10,0), (20,0), (30,0) and (30,10).
      for (std::size_t i = 1; i < pts.size(); ++i)
        along.push_back(along.back() + std::hypot(pts[i].first - pts[i - 1].first, pts[i].second - pts[i - 1].second));
      auto pointAt = [&](double s) {
        for (std::size_t i = 1; i < pts.size(); ++i) {
          // The last stretch is taken even when rounding puts s slightly past the total length;
          // the clamp below then holds the point at its end.
          if (s <= along[i] || i + 1 == pts.size()) {
            const double seg = along[i] - along[i - 1];
            // A point given twice makes a stretch of length 0; taking its end avoids a division by
            // zero.
            const double t = seg > 0 ? std::clamp((s - along[i - 1]) / seg, 0.0, 1.0) : 1.0;
            return std::pair{pts[i - 1].first + (pts[i].first - pts[i - 1].first) * t,
                             pts[i - 1].second + (pts[i].second - pts[i - 1].second) * t};
          }
        }
        // Reached just when the path is a single point, since the loop then has no stretch to look
        // at.
        return pts.back();
      };
      r.press(pts.front().first, pts.front().second);
      r.frames(1);
      for (int i = 1; i <= static_cast<int>(n); ++i) {
        auto [x, y] = pointAt(along.back() * i / n);
        r.move(x, y);
        r.frames(1);
      }
      r.release(pts.back().first, pts.back().second);
      r.frames(1);
    }, 3, -1);
  }
  auto key = [](ScriptRunner& r, const Call& c) {
    Key k{};
    if (!ParseKey(c.args[0], k)) r.error(c.line, "unknown key \"" + c.args[0] + "\"");
    return k;
  };
  // Down and up fall in different frames, as in a tap, for two frames in all.
  addCommand("key", [key](ScriptRunner& r, const Call& c) {
    const Key k = key(r, c);
    r.engine().queueInput({InputEvent::Type::KeyDown, 0, 0, k, {}});
    r.frames(1);
    r.engine().queueInput({InputEvent::Type::KeyUp, 0, 0, k, {}});
    r.frames(1);
  }, 1, 1);
  addCommand("hold", [key, num](ScriptRunner& r, const Call& c) {
    const Key k = key(r, c);
    const double n = num(c, 1, "N");
    if (n < 1 || n != std::floor(n) || n > kMaxCount) r.error(c.line, "N must be a whole number >= 1");
    r.engine().queueInput({InputEvent::Type::KeyDown, 0, 0, k, {}});
    // The key stays down for N whole frames; the release is queued after them and gets a frame of
    // its own, so the command takes N + 1.
    r.frames(static_cast<std::int64_t>(n));
    r.engine().queueInput({InputEvent::Type::KeyUp, 0, 0, k, {}});
    r.frames(1);
  }, 2, 2);
  addCommand("text", [](ScriptRunner& r, const Call& c) {
    // Uses the raw rest of the line, so spaces inside the text are kept as written. No frame is
    // stepped: the event waits for the next command that does.
    r.engine().queueInput({InputEvent::Type::Text, 0, 0, Key::Return, Unquote(c.raw)});
  }, 1);
  addCommand("pinch", [num](ScriptRunner& r, const Call& c) {
    const std::string& dir = c.args[0];
    if (dir != "out" && dir != "in") r.error(c.line, "pinch takes \"out\" or \"in\"");
    const double n = num(c, 1, "N");
    if (n < 1 || n != std::floor(n) || n > kMaxCount) r.error(c.line, "N must be a whole number >= 1");
    for (int i = 0; i < static_cast<int>(n); ++i) {
      r.engine().queueInput({InputEvent::Type::Wheel, 0, dir == "out" ? 1.0 : -1.0, Key::Return, {}});
      r.frames(1);
    }
    r.frames(2);  // the pinch end comes two frames after the last step
  }, 2, 2);
  addCommand("print", [](ScriptRunner& r, const Call& c) {
    const int need = exprWords(c.args[0]);
    if (static_cast<int>(c.args.size()) != need)
      r.error(c.line, "print takes one expression");
    // The label is the expression as the script wrote it, quotes included, so a line of output can
    // be matched to its source.
    r.out_ << Trim(c.raw) << " = " << r.eval(c.args, c.line).print() << "\n";
  }, 1);
  addCommand("screenshot", [](ScriptRunner& r, const Call& c) {
    std::string err;
    // The path is the raw rest of the line, so one with spaces works with or without quotes.
    if (!r.engine().screenshot(Unquote(c.raw), err)) r.error(c.line, err);
  }, 1);
}

int ScriptRunner::runFile(const std::filesystem::path& file) {
  // A directory opens as a stream on some systems and reads as empty: a
  // script that runs nothing is no success.
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    err_ << "error: script \"" << file.string() << "\" is a directory\n";
    return 2;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    err_ << "error: cannot read script \"" << file.string() << "\"\n";
    return 2;
  }
  // One byte more than the limit: if that byte gets filled the file is too large, which is learnt
  // without reading the rest of it.
  std::string text(kMaxScriptBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer ends the read early, so the count of bytes actually read gives
  // the length of the text.
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxScriptBytes) {
    err_ << "error: script \"" << file.string() << "\" is larger than " << kMaxScriptBytes << " bytes\n";
    return 2;
  }
  std::size_t start = 0;
  // Each line is measured before anything runs, its comment and carriage return included. The last
  // line needs no newline: end is then the text's size, and start moves past it, which ends the
  // loop.
  for (int line = 1; start <= text.size(); ++line) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end - start > kMaxScriptLine) {
      err_ << "error: " << file.string() << ": line " << line << ": longer than " << kMaxScriptLine
           << " characters\n";
      return 2;
    }
    start = end + 1;
  }
  return runText(text, file.string());
}

// Parses and discards the lines, so nothing runs and the engine is not touched. Commands must be
// registered beforehand, or their names are reported as unknown.
int ScriptRunner::checkText(std::string_view text, std::string_view name) {
  std::vector<Line> lines;
  return parse(text, name, lines) ? 0 : 2;
}

// Stops at the first faulty line and reports it. On false, lines may hold the ones before it and
// is not to be run.
bool ScriptRunner::parse(std::string_view text, std::string_view name, std::vector<Line>& lines) {
  try {
    int number = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
      std::size_t nl = text.find('\n', pos);
      if (nl == std::string_view::npos) nl = text.size();
      const std::string_view raw = text.substr(pos, nl - pos);
      pos = nl + 1;
      ++number;
      auto tokens = Tokenise(raw, number);
      if (tokens.empty()) {
        if (nl == text.size()) break;
        continue;
      }
      Line l;
      l.number = number;
      l.name = tokens[0].text;
      auto entry = commands_.find(l.name);
      const bool check = l.name == "expect" || l.name == "until";
      if (entry == commands_.end() && !check)
        throw ScriptError(number, "unknown command \"" + l.name + "\"");
      for (std::size_t i = 1; i < tokens.size(); ++i) l.call.args.push_back(tokens[i].text);
      // The rest of the line, comment excluded.
      std::size_t restBegin = tokens[0].end, restEnd = tokens.back().end;
      // Cut from the source and not joined from the words, so spacing and quotes survive. It
      // starts at the space after the command name and ends with the last word, before any
      // comment.
      l.call.raw = std::string(raw.substr(restBegin, restEnd - restBegin));
      l.call.line = number;
      if (check) {
        const int need = l.call.args.empty() ? 0 : exprWords(l.call.args[0]);
        if (need == 0)
          throw ScriptError(number, l.name + ": unknown expression \"" +
                                        (l.call.args.empty() ? std::string() : l.call.args[0]) + "\"");
        const std::size_t op = static_cast<std::size_t>(need);
        // "until count ArmyO == 0 300" has its operator at 2 and needs five words: two for the
        // expression, then operator, value and MAX. More are allowed, since a value may consist of
        // several words.
        const std::size_t minWords = op + (l.name == "until" ? 3 : 2);
        if (l.call.args.size() < minWords || !IsOp(l.call.args[op]))
          throw ScriptError(number, l.name + ": expected " +
                                        (l.name == "until" ? "EXPR OP VALUE MAX" : "EXPR OP VALUE"));
      } else if (l.name == "print") {
        if (l.call.args.empty() || exprWords(l.call.args[0]) == 0)
          throw ScriptError(number, "print: unknown expression \"" +
                                        (l.call.args.empty() ? std::string() : l.call.args[0]) + "\"");
        if (static_cast<int>(l.call.args.size()) != exprWords(l.call.args[0]))
          throw ScriptError(number, "print takes one expression");
      } else {
        // The table entry may be used here because a name not found in it has either thrown above
        // or gone to the branch for checks.
        const int n = static_cast<int>(l.call.args.size());
        if (n < entry->second.minArgs || (entry->second.maxArgs >= 0 && n > entry->second.maxArgs))
          throw ScriptError(number, "wrong number of arguments to \"" + l.name + "\"");
      }
      // Keep the token positions the checks need for "the rest of the line".
      if (check) {
        const int need = exprWords(l.call.args[0]);
        // Token positions are one higher than argument positions, because token 0 is the command
        // name.
        const std::size_t valueTok = 1 + static_cast<std::size_t>(need) + 1;  // after the op
        std::size_t valueEnd = tokens.back().end;
        // The last word of until is MAX, not part of the value. In "until room == Main Hall 60"
        // the value runs from token 3 to token 4 and is "Main Hall".
        if (l.name == "until") valueEnd = tokens[tokens.size() - 2].end;
        l.call.raw = std::string(raw.substr(tokens[valueTok].begin, valueEnd - tokens[valueTok].begin));
      }
      lines.push_back(std::move(l));
      if (nl == text.size()) break;
    }
  } catch (const ScriptError& e) {
    err_ << "error: " << name << ": line " << e.line() << ": " << e.what() << "\n";
    return false;
  }
  return true;
}

// Gives 0 when all checks held, 1 when some failed, and 2 when the text was refused or an error
// stopped it. The failure flag is cleared first, so one runner can run several texts in turn.
int ScriptRunner::runText(std::string_view text, std::string_view name) {
  failed_ = false;
  std::vector<Line> lines;
  // Read and check every line before anything runs, so a typo late in a
  // script does not cost the frames before it.
  if (!parse(text, name, lines)) return 2;

  int current = 0;
  // A script ends with the stores on disk: a deferred commit of its last
  // frames may still be with the writer thread, and whoever ran the script
  // may read the files next.
  struct FlushAtEnd {
    IniStore& ini;
    // Being a destructor, this also runs when an error ends the script. A text that parse refuses
    // returns earlier, without a flush.
    ~FlushAtEnd() { ini.flush(); }
  } flushAtEnd{engine_.ini()};
  try {
    for (const Line& l : lines) {
      const Call& c = l.call;
      current = c.line;
      if (l.name == "expect" || l.name == "until") {
        const auto need = static_cast<std::size_t>(exprWords(c.args[0]));
        std::vector<std::string> expr(c.args.begin(), c.args.begin() + static_cast<std::ptrdiff_t>(need));
        const std::string& op = c.args[need];
        const std::string value = Unquote(c.raw);
        std::int64_t max = 0;
        if (l.name == "until") {
          const double m = number(c.args.back(), c.line, "MAX");
          if (m < 0 || m != std::floor(m) || m > kMaxCount) error(c.line, "MAX must be a whole number >= 0");
          max = static_cast<std::int64_t>(m);
        }
        std::int64_t ran = 0;
        // Evaluated before any frame is stepped, so an until that already holds costs none. For
        // expect max stays 0, which makes it a single check of the state as it is.
        ScriptValue v = eval(expr, c.line);
        while (!compare(v, op, value, c.line) && ran < max) {
          frames(1);
          ++ran;
          v = eval(expr, c.line);
        }
        // The loop ends either because the check holds or because the frames are used up;
        // comparing again tells which.
        if (!compare(v, op, value, c.line)) {
          std::string what;
          for (const auto& w : expr) what += (what.empty() ? "" : " ") + w;
          std::string msg = what + " " + op + " " + value + " (it is " + v.print() + ")";
          if (l.name == "until") msg += " after " + std::to_string(max) + " frames";
          failure(c.line, msg);
        }
        continue;
      }
      // parse has already found this name in the table, so the lookup cannot miss.
      commands_.find(l.name)->second.cmd(*this, c);
    }
  } catch (const ScriptError& e) {
    err_ << "error: " << name << ": line " << e.line() << ": " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    // Exceptions other than ScriptError carry no line number, so the line being run is named from
    // current.
    err_ << "error: " << name << ": line " << current << ": " << e.what() << "\n";
    return 2;
  }
  return failed_ ? 1 : 0;
}

}  // namespace eng
