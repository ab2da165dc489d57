#pragma once
// Territory rules and the per-turn pass. A land's ruler is its
// CapitalCountryV alone; every pass derives the rest from it and from the
// fixed adjacency: colour codes, capital chains, each capital's empire
// (OcupationCountriesL), neighbours (NeighbouringL), the secession of lands
// cut off from their capital and the border-with-player flag. When the
// turn's economy is due the pass then runs the economy of every capital.
#include "data/global.h"
#include "engine/random.h"

// The map pass: the territory rules and, while global.TurnStartKey is 1 and
// global.MyOcupationKey is 0, the economy of every capital in two sweeps
// (production and industries of all, then people, troops and will of all).
// It does not clear the economy request.
void MapSystemStepSc(Global& g, eng::Random& rng);

// The territory rules alone, as on entering the map room with a continued
// game: a cut-off land becomes independent without a copy of its ruler's
// technologies, the border flags stay as they are, and a pending economy
// request is cleared without running it.
void SaveStartMapSystemStepSc(Global& g, eng::Random& rng);

// The economy of every capital once (the two sweeps of the map pass), for
// callers that run it on its own.
void EconomyPassSc(Global& g, eng::Random& rng);
