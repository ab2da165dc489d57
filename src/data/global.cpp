/*
 * Publishes the shared state to scripts by name: each block's field list expands into its
 * registrations, and country fields go through a table lookup. The registered functions hold
 * pointers to these objects and read them when called, so scripts see current values, and the
 * state must stay in place while it is registered.
 */
#include "data/global.h"

#include "engine/registry.h"

void MapBlock::registerNames(eng::Registry& reg) const {
  ORVANE_MAP_FIELDS(ORVANE_REGISTER_FIELD)
}

void BattleBlock::registerNames(eng::Registry& reg) const {
  ORVANE_BATTLE_FIELDS(ORVANE_REGISTER_FIELD)
}

void EconomyBlock::registerNames(eng::Registry& reg) const {
  ORVANE_ECONOMY_FIELDS(ORVANE_REGISTER_FIELD)
}

void RemnantBlock::registerNames(eng::Registry& reg) const {
  ORVANE_REMNANT_FIELDS(ORVANE_REGISTER_FIELD)
}

void TurnBlock::registerNames(eng::Registry& reg) const {
  ORVANE_TURN_FIELDS(ORVANE_REGISTER_FIELD)
}

void Global::registerNames(eng::Registry& reg) const {
  ORVANE_GLOBAL_FIELDS(ORVANE_REGISTER_FIELD)
  // "country NAME FIELD": the row by country name, the field by its name.
  reg.addTable("country", [this](std::string_view row, std::string_view field)
                              -> std::optional<eng::ScriptValue> {
    int r = countryRow(row);
    if (r < 0) return std::nullopt;
    // "TroopsL[0]": one entry of a list field.
    long index = -1;
    if (auto open = field.find('['); open != std::string_view::npos && field.back() == ']') {
      // For "TroopsL[12]" the bracket is at position 7 of 11 characters, which leaves the 2 digits
      // "12".
      std::string_view digits = field.substr(open + 1, field.size() - open - 2);
      // A sign is refused too, so a negative index below can only mean that none was given.
      if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
      index = std::stol(std::string(digits));
      field = field.substr(0, open);
    }
    int f = CountryFieldNumber(field);
    if (f < 0) return std::nullopt;
    auto value = OrvaneGameInforG[r].scriptField(f);
    if (!value || index < 0) return value;
    // An index on a field that is not a list, or past the list's end, gives no value.
    auto* list = std::get_if<std::vector<eng::ScriptValue>>(&value->v);
    if (!list || index >= static_cast<long>(list->size())) return std::nullopt;
    return (*list)[static_cast<std::size_t>(index)];
  });
}
