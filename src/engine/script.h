#pragma once
// Runs a headless script against an Engine: one command a line, "#" starts
// a comment. Exit status 0 when every expect and until held, 1 when one
// failed, 2 when the script cannot run (unknown command or name, bad
// arguments, missing file). The game may add commands of its own.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/registry.h"

namespace eng {

class Engine;

// Thrown by a command that cannot run; the runner reports it and exits 2.
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& what) : std::runtime_error(what), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

class ScriptRunner {
 public:
  // ARGS are the words after the command (quotes removed); RAW is the rest
  // of the line as written.
  struct Call {
    std::vector<std::string> args;
    std::string raw;
    int line = 0;
  };
  using Command = std::function<void(ScriptRunner&, const Call&)>;

  ScriptRunner(Engine& engine, std::ostream& out, std::ostream& err);

  // Adds (or replaces) a command. MINARGS/MAXARGS are checked before the
  // script starts (MAXARGS < 0: no limit).
  void addCommand(std::string name, Command cmd, int minArgs = 0, int maxArgs = -1);

  // Runs a script file. One larger than kMaxScriptBytes, or with a line
  // longer than kMaxScriptLine, is refused (2, reported) before anything
  // runs: reading stops at the bound, so a device or an endless stream
  // cannot fill the memory.
  static constexpr std::size_t kMaxScriptBytes = 4u << 20;
  static constexpr std::size_t kMaxScriptLine = 4096;
  int runFile(const std::filesystem::path& file);
  int runText(std::string_view text, std::string_view name = "script");
  // Reads and checks every line without running any: 0, or 2 (reported).
  int checkText(std::string_view text, std::string_view name = "script");

  Engine& engine() { return engine_; }

  // A hook run before every frame the runner runs (inside `frames`, `until`
  // and every command's frames); frames the hook itself runs skip it.
  void setFrameHook(std::function<void(ScriptRunner&)> hook) { frameHook_ = std::move(hook); }

  // Helpers for commands.
  void frames(std::int64_t n);
  void press(double sx, double sy);
  void move(double sx, double sy);
  void release(double sx, double sy);
  // Press, one frame, release, one frame (virtual-screen units).
  void tapAt(double sx, double sy);
  [[noreturn]] void error(int line, const std::string& message) const {
    throw ScriptError(line, message);
  }
  // Records a failed check (exit status 1) and prints it.
  void failure(int line, const std::string& message);
  // Evaluates an expression (room, frame, global.NAME[i], country NAME FIELD[i],
  // count KIND, ini FILE SECTION KEY); exit 2 on an unknown name.
  ScriptValue eval(const std::vector<std::string>& words, int line);
  // Number of words an expression starting with WORD takes, or 0 if unknown.
  static int exprWords(std::string_view word);
  static double number(const std::string& text, int line, const char* what);

 private:
  struct CommandInfo {
    Command cmd;
    int minArgs = 0, maxArgs = -1;
  };
  struct Line {
    int number = 0;
    std::string name;
    Call call;
  };

  void addBuiltins();
  bool parse(std::string_view text, std::string_view name, std::vector<Line>& lines);
  bool compare(const ScriptValue& left, const std::string& op, const std::string& right,
               int line) const;

  Engine& engine_;
  std::ostream& out_;
  std::ostream& err_;
  std::map<std::string, CommandInfo, std::less<>> commands_;
  bool failed_ = false;
  std::function<void(ScriptRunner&)> frameHook_;
  bool inFrameHook_ = false;
};

}  // namespace eng
