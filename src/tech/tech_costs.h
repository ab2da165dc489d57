#pragma once
// The three prices of a technology level (will, citizens, one resource need)
// and their inverses: how far a stock would carry a computer country from
// its current level, so that it may jump several levels in one research
// action. Every function returns a real and changes nothing.

namespace tech {

// Price: the cost of rising from level A as far as level B (A == B for one
// level). Lv: the level that a stock B reaches from level A.
enum class CostMode { Price, Lv };

// Will. The inverse gives 1 when the stock does not cover one level.
double DemandingWillSc(CostMode mode, double a, double b);
// Citizens, with C the technology's "CitizenNumber".
double DemandingCitizenSc(CostMode mode, double a, double b, double C);
// One resource need, with K its "NeedCoefficient" and n its "NeedIndexNumber".
double DemandingResouceSc(CostMode mode, double a, double b, double K, double n);

}  // namespace tech
