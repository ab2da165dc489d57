#pragma once
// Crystals, the currency that outlives a game: kept in the settings store.
namespace eng { class IniStore; }
struct Global;

namespace meta {

inline constexpr double kBoostPrice = 5;   // each shop boost
inline constexpr double kVideoReward = 5;  // a rewarded video watched to the end

// Adds DELTA to global.DiamondV and writes it to "Velmorrow" / "Diamond" at
// once (the running store is committed around the access). No balance is
// checked: the compass and a restored offer may take the count below 0.
void UseDiamondSc(Global& g, eng::IniStore& ini, double delta);

}  // namespace meta
