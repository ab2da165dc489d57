#pragma once
// How a block of the shared state lists its members once. Each block writes
// one list macro of entries X(KIND, type, name[, start value]); the block's
// members are declared from it and its registerNames is made from it, so a
// member cannot be added without its script name or named without existing.
//   NAMED    a value scripts read under its own name ("global.NAME");
//   UNNAMED  state no script reads by name: caches derived from the data or
//            art, test switches, the country table (registered as a table);
//   BLOCK    a nested block, which registers its own members.
#include <map>
#include <string>
#include <vector>

#include "data/data_grid.h"
#include "engine/colour.h"
#include "engine/instance.h"
#include "engine/registry.h"

// Kinds of member the lists use beside the country table's NameList and
// NumberList.
using HandleList = std::vector<eng::Handle>;
using ColourList = std::vector<eng::Colour>;
using EquipSlots = std::map<std::string, std::string>;  // slot name -> Item Index text
using CellNumbers = std::map<std::string, double>;

// How each kind of member reads from a script.
inline eng::ScriptValue ScriptShow(double v) { return eng::ToScript(v); }
inline eng::ScriptValue ScriptShow(int v) { return eng::ToScript(v); }
inline eng::ScriptValue ScriptShow(const std::string& v) { return eng::ToScript(v); }
inline eng::ScriptValue ScriptShow(eng::Handle h) { return eng::ToScript(static_cast<double>(h.id)); }
// Colours (and other 32-bit codes) print as their numbers.
inline eng::ScriptValue ScriptShow(const std::vector<eng::Colour>& list) {
  std::vector<eng::ScriptValue> out;
  for (eng::Colour c : list) out.push_back(eng::ToScript(static_cast<double>(c)));
  return eng::ScriptValue(std::move(out));
}
template <class T>
eng::ScriptValue ScriptShow(const std::vector<T>& list) {
  std::vector<eng::ScriptValue> out;
  out.reserve(list.size());
  for (const auto& e : list) out.push_back(ScriptShow(e));
  return eng::ScriptValue(std::move(out));
}
// A map prints as its values in key order.
template <class V>
eng::ScriptValue ScriptShow(const std::map<std::string, V>& m) {
  std::vector<eng::ScriptValue> out;
  for (const auto& [k, v] : m) out.push_back(ScriptShow(v));
  return eng::ScriptValue(std::move(out));
}
// A grid prints as its filled records, each a list of cells.
inline eng::ScriptValue ScriptShow(const DataGrid& g) {
  std::vector<eng::ScriptValue> out;
  for (int r = 0; r < g.capacity; ++r) {
    std::vector<eng::ScriptValue> rec;
    for (int f = 0; f < g.fields; ++f) rec.push_back(eng::ToScript(g.at(r, f)));
    out.push_back(eng::ScriptValue(std::move(rec)));
  }
  return eng::ScriptValue(std::move(out));
}

// Declares one entry of a list: `type name = start;` (no start: its default).
#define ORVANE_DECLARE_FIELD(kind, type, name, ...) type name __VA_OPT__(= __VA_ARGS__);
// Registers one entry, inside a registerNames(eng::Registry& reg) const.
#define ORVANE_REGISTER_FIELD(kind, type, name, ...) ORVANE_REGISTER_##kind(name)
#define ORVANE_REGISTER_NAMED(name) reg.add(#name, [this] { return ScriptShow(name); });
#define ORVANE_REGISTER_UNNAMED(name)
#define ORVANE_REGISTER_BLOCK(name) name.registerNames(reg);
// Counts the entries scripts read by name: `0 LIST(ORVANE_COUNT_NAMED)`.
#define ORVANE_COUNT_NAMED(kind, type, name, ...) +ORVANE_IS_NAMED_##kind
#define ORVANE_IS_NAMED_NAMED 1
#define ORVANE_IS_NAMED_UNNAMED 0
#define ORVANE_IS_NAMED_BLOCK 0
