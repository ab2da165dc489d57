// The layer check: every file of a folder under src/ may include only its own
// folder and the folders below it in src/LAYERS. Each include against that
// order is printed as "file:line: includes "header" (folder above folder)" and
// the check fails.
//
// An object kind is a dependency too: a file that creates, finds or counts
// an instance by its kind name ("NoticeBoardO") leans on the folder that
// registers that kind (registerKind<T>("NAME")) as much as an include would,
// without including it. So every string literal in src/ that is a
// registered kind's name, in a folder below the registering one, is printed
// as "file:line: names kind "NAME" of folder (folder above folder)" and
// fails the check the same way.
//
// Lines of src/LAYERS_EXCEPTIONS name the includes ("file header") and kind
// names ("file NAME") that go up on purpose, each with its reason; an entry
// that no longer matches fails the check too, so the list only shrinks.
//
// Usage: layer_check ROOT   (ROOT holds src/LAYERS and src/)
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The text of LINE before a '#' comment, without surrounding blanks.
std::string Content(const std::string& line) {
  std::string s = line.substr(0, line.find('#'));
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// The layer file: one folder a line, lowest first; a folder's rank is its line.
bool ReadOrder(const fs::path& file, std::map<std::string, int>& rank) {
  std::ifstream in(file);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(Content(line));
    std::string folder;
    if (words >> folder) rank.emplace(folder, static_cast<int>(rank.size()));
  }
  return !rank.empty();
}

// The exceptions file: "folder/file include" a line.
std::set<std::string> ReadExceptions(const fs::path& file) {
  std::set<std::string> allowed;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(Content(line));
    std::string from, header;
    if (words >> from >> header) allowed.insert(from + " " + header);
  }
  return allowed;
}

// The header named by a quoted include on LINE, or empty.
std::string IncludedHeader(const std::string& line) {
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return {};
  i = line.find_first_not_of(" \t", i + 1);
  if (line.compare(i, 7, "include") != 0) return {};
  const auto open = line.find('"', i + 7);
  if (open == std::string::npos) return {};
  const auto close = line.find('"', open + 1);
  if (close == std::string::npos) return {};
  return line.substr(open + 1, close - open - 1);
}

// The string literals of a source file, line by line, outside comments
// (a kind named in a comment is no dependency). Escapes are kept as
// written; a kind name has none.
struct Literal {
  int line;
  std::string text;
};
std::vector<Literal> StringLiterals(std::istream& in) {
  std::vector<Literal> out;
  bool block = false;  // inside /* */
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (block) {
        if (line.compare(i, 2, "*/") == 0) block = false, ++i;
        continue;
      }
      if (line.compare(i, 2, "//") == 0) break;
      if (line.compare(i, 2, "/*") == 0) {
        block = true;
        ++i;
        continue;
      }
      if (line[i] != '"' && line[i] != '\'') continue;
      const char quote = line[i];
      std::string text;
      for (++i; i < line.size() && line[i] != quote; ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) text += line[i++];
        text += line[i];
      }
      if (quote == '"') out.push_back({n, text});
    }
  }
  return out;
}

// The kind registered on LINE by registerKind<T>("NAME"), or empty.
std::string RegisteredKind(const std::string& line) {
  const auto at = line.find("registerKind<");
  if (at == std::string::npos) return {};
  const auto open = line.find("(\"", at);
  if (open == std::string::npos) return {};
  const auto close = line.find('"', open + 2);
  if (close == std::string::npos) return {};
  return line.substr(open + 2, close - open - 2);
}

// The folder of a file under src/, or empty for src/main.cpp.
std::string FolderOf(const fs::path& rel) {
  if (rel.begin() == rel.end() || std::next(rel.begin()) == rel.end()) return {};
  return rel.begin()->string();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: layer_check ROOT\n");
    return 2;
  }
  const fs::path src = fs::path(argv[1]) / "src";
  std::map<std::string, int> rank;
  if (!ReadOrder(src / "LAYERS", rank)) {
    std::fprintf(stderr, "layer_check: no folders in %s\n", (src / "LAYERS").c_str());
    return 2;
  }
  std::set<std::string> allowed = ReadExceptions(src / "LAYERS_EXCEPTIONS");
  std::set<std::string> used;
  std::vector<std::string> faults;

  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(src))
    if (entry.is_regular_file() && (entry.path().extension() == ".h" || entry.path().extension() == ".cpp"))
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());

  // Which folder registers each kind.
  std::map<std::string, std::string> kindFolder;
  for (const fs::path& file : files) {
    const std::string folder = FolderOf(fs::relative(file, src));
    if (folder.empty()) continue;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
      if (const std::string kind = RegisteredKind(line); !kind.empty()) kindFolder.emplace(kind, folder);
  }
  int kindUses = 0;

  for (const fs::path& file : files) {
    const fs::path rel = fs::relative(file, src);
    const std::string folder = FolderOf(rel);
    if (folder.empty()) continue;  // src/main.cpp stands above all
    const auto own = rank.find(folder);
    if (own == rank.end()) {
      faults.push_back("src/" + rel.string() + ": folder \"" + folder + "\" is not in src/LAYERS");
      continue;
    }
    std::ifstream in(file);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      const std::string header = IncludedHeader(line);
      const auto slash = header.find('/');
      if (slash == std::string::npos) continue;
      const auto to = rank.find(header.substr(0, slash));
      if (to == rank.end() || to->second <= own->second) continue;
      const std::string key = rel.string() + " " + header;
      if (allowed.count(key)) {
        used.insert(key);
        continue;
      }
      faults.push_back("src/" + rel.string() + ":" + std::to_string(n) + ": includes \"" + header + "\" (" + to->first +
                       " is above " + folder + ")");
    }
    in.clear();
    in.seekg(0);
    for (const Literal& lit : StringLiterals(in)) {
      const auto kind = kindFolder.find(lit.text);
      if (kind == kindFolder.end()) continue;
      const auto to = rank.find(kind->second);
      if (to == rank.end() || to->second <= own->second) continue;
      ++kindUses;
      const std::string key = rel.string() + " " + lit.text;
      if (allowed.count(key)) {
        used.insert(key);
        continue;
      }
      faults.push_back("src/" + rel.string() + ":" + std::to_string(lit.line) + ": names kind \"" + lit.text + "\" of " +
                       to->first + " (" + to->first + " is above " + folder + ")");
    }
  }
  for (const std::string& key : allowed)
    if (!used.count(key))
      faults.push_back("src/LAYERS_EXCEPTIONS: \"" + key + "\" matches no upward include or kind name: remove the line");

  for (const std::string& f : faults) std::printf("%s\n", f.c_str());
  if (!faults.empty()) {
    std::printf("layer_check: %zu faults against the order of src/LAYERS\n", faults.size());
    return 1;
  }
  std::printf("layer_check: %zu files follow src/LAYERS (%zu kinds; %zu listed exceptions, %d upward kind-name uses)\n",
              files.size(), kindFolder.size(), allowed.size(), kindUses);
  return 0;
}
