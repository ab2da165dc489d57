#pragma once
// Names a headless script can read: every shared value by its design name
// ("CountryNumberV" for global.CountryNumberV) and named tables such as the
// country table ("country NAME FIELD"). The game registers what it owns; the
// registry keeps getters, never copies.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/value.h"

namespace eng {

// What a script sees: a number, a text or a list of those.
struct ScriptValue {
  std::variant<double, std::string, std::vector<ScriptValue>> v;
  ScriptValue() : v(0.0) {}
  ScriptValue(double d) : v(d) {}                        // NOLINT
  ScriptValue(std::string s) : v(std::move(s)) {}        // NOLINT
  ScriptValue(std::vector<ScriptValue> l) : v(std::move(l)) {}  // NOLINT
  // Numbers print exactly (whole numbers without decimals); lists as [a, b].
  std::string print() const;
};

ScriptValue ToScript(double d);
ScriptValue ToScript(int i);
ScriptValue ToScript(std::int64_t i);
ScriptValue ToScript(bool b);
ScriptValue ToScript(const std::string& s);
ScriptValue ToScript(const Cell& c);   // a number cell prints as a number
template <class T>
ScriptValue ToScript(const std::vector<T>& list) {
  std::vector<ScriptValue> out;
  out.reserve(list.size());
  for (const auto& e : list) out.push_back(ToScript(e));
  return ScriptValue(std::move(out));
}

class Registry {
 public:
  using Getter = std::function<ScriptValue()>;
  // A table lookup: (row name, field name) -> value, nullopt when unknown.
  using Table = std::function<std::optional<ScriptValue>(std::string_view row, std::string_view field)>;

  void add(std::string name, Getter g) { values_[std::move(name)] = std::move(g); }
  // Binds a member by address; the object must outlive the binding (clear() on restart).
  template <class T>
  void bind(std::string name, const T* value) {
    add(std::move(name), [value] { return ToScript(*value); });
  }
  void addTable(std::string name, Table t) { tables_[std::move(name)] = std::move(t); }
  void clear() { values_.clear(); tables_.clear(); }

  std::optional<ScriptValue> get(std::string_view name) const;
  std::optional<ScriptValue> table(std::string_view table, std::string_view row,
                                   std::string_view field) const;
  bool hasTable(std::string_view name) const { return tables_.count(std::string(name)) != 0; }
  std::size_t size() const { return values_.size(); }  // named values
  // The named values' names, in name order.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [name, getter] : values_) out.push_back(name);
    return out;
  }

 private:
  std::map<std::string, Getter, std::less<>> values_;
  std::map<std::string, Table, std::less<>> tables_;
};

}  // namespace eng
