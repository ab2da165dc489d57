/*
 * Turns game values into numbers, texts or lists for scripts, and looks them up by name. Lookups
 * run the registered function at each call, so a script sees the value as it is at that moment.
 */
#include "engine/registry.h"

namespace eng {

std::string ScriptValue::print() const {
  if (const auto* d = std::get_if<double>(&v)) return ExactNumberText(*d);
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  const auto& list = std::get<std::vector<ScriptValue>>(v);
  std::string out = "[";
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) out += ", ";
    // Nested lists recurse, and texts inside them are printed without quotes.
    out += list[i].print();
  }
  out += "]";
  return out;
}

ScriptValue ToScript(double d) { return ScriptValue(d); }
ScriptValue ToScript(int i) { return ScriptValue(static_cast<double>(i)); }
// A double holds whole numbers exactly up to 2^53; larger ones may be rounded.
ScriptValue ToScript(std::int64_t i) { return ScriptValue(static_cast<double>(i)); }
ScriptValue ToScript(bool b) { return ScriptValue(b ? 1.0 : 0.0); }
ScriptValue ToScript(const std::string& s) { return ScriptValue(s); }
ScriptValue ToScript(const Cell& c) {
  if (c.isNumber()) return ScriptValue(c.number());
  return ScriptValue(c.text());
}

std::optional<ScriptValue> Registry::get(std::string_view name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second();
}

std::optional<ScriptValue> Registry::table(std::string_view table, std::string_view row,
                                           std::string_view field) const {
  auto it = tables_.find(table);
  // An unknown table gives the same empty result as an unknown row or field; hasTable tells them
  // apart.
  if (it == tables_.end()) return std::nullopt;
  return it->second(row, field);
}

}  // namespace eng
