// The layer check: every file of a folder under src/ may include only its own
// folder and the folders below it in src/LAYERS. Each include against that
// order is printed as "file:line: includes "header" (folder above folder)" and
// the check fails. Lines of src/LAYERS_EXCEPTIONS name the includes that go
// up on purpose, each with its reason; an entry that no longer matches an
// include fails the check too, so the list only shrinks.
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

  for (const fs::path& file : files) {
    const fs::path rel = fs::relative(file, src);
    if (rel.begin() == rel.end() || std::next(rel.begin()) == rel.end()) continue;  // src/main.cpp stands above all
    const std::string folder = rel.begin()->string();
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
  }
  for (const std::string& key : allowed)
    if (!used.count(key))
      faults.push_back("src/LAYERS_EXCEPTIONS: \"" + key + "\" matches no upward include: remove the line");

  for (const std::string& f : faults) std::printf("%s\n", f.c_str());
  if (!faults.empty()) {
    std::printf("layer_check: %zu faults against the order of src/LAYERS\n", faults.size());
    return 1;
  }
  std::printf("layer_check: %zu files follow src/LAYERS (%zu listed exceptions)\n", files.size(),
              allowed.size());
  return 0;
}
