#include "tech/tech_costs.h"

#include <cmath>

namespace tech {
namespace {

constexpr double kWillBase = 30;
constexpr double kWillShift = 3.82;
constexpr double kWillStep = 1.2;
constexpr double kWillGrowth = 2.2;

// An inverse without a value (a coefficient of 0 or below, a negative
// quantity under the root, an overflow) reaches no further than level A:
// no jump, and nothing that is not a number reaches a level.
double Reached(double value, double a) { return std::isfinite(value) ? value : a; }

}  // namespace

double DemandingWillSc(CostMode mode, double a, double b) {
  const double first = kWillBase * std::pow(a + kWillShift, kWillStep);
  if (mode == CostMode::Price) {
    // The price of one level (B equal to A, every level-up check asks it)
    // takes the power once: the same power twice gives the same number.
    const double from = std::pow(a + kWillShift, kWillGrowth);
    const double to = b == a ? from : std::pow(b + kWillShift, kWillGrowth);
    return std::ceil(first) + std::ceil(kWillBase / kWillGrowth * (to - from));
  }
  if (b < first) return 1;
  const double q = (b - first) * kWillGrowth / kWillBase + std::pow(a + kWillShift, kWillGrowth);
  if (!(q >= 0)) return a;
  return Reached(std::pow(q, 1 / kWillGrowth) - kWillShift + 1, a);
}

double DemandingCitizenSc(CostMode mode, double a, double b, double C) {
  if (mode == CostMode::Price)
    return std::ceil(C * (a + 1)) + std::ceil(C / 2 * ((b + 1) * (b + 1) - (a + 1) * (a + 1)));
  if (!(C > 0)) return a;
  const double q = 2 / C * (b - C * (a + 1)) + a * a;
  if (!(q >= 0)) return a;
  return Reached(std::sqrt(q), a);
}

double DemandingResouceSc(CostMode mode, double a, double b, double K, double n) {
  if (mode == CostMode::Price) {
    const double first = std::ceil(K * std::pow(a + 1, n));
    // One level has no second term; an exponent of 0 would divide by zero.
    if (b == a || n == 0) return first;
    return first + std::ceil(K / n * (std::pow(b + 1, n) - std::pow(a + 1, n)));
  }
  if (!(K > 0) || !(n > 0)) return a;
  const double q = n / K * (b - K * (a + 1)) + std::pow(a, n);
  if (!(q >= 0)) return a;
  return Reached(std::pow(q, 1 / n), a);
}

}  // namespace tech
