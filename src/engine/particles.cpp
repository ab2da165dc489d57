/*
 * Spawns, moves and paints short-lived particles. Types and emitters are registered first and
 * known by the index returned; burst scatters new particles over an emitter, step ages and moves
 * them by one frame, and draw derives colour and alpha from the share of life used. Each particle
 * stores its type's index, which selects both the type and its precomputed gravity.
 */
#include "engine/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/draw.h"
#include "engine/random.h"

namespace eng {

namespace {

constexpr double kRad = std::numbers::pi / 180;

double Gauss(Random& rng) {
  // Sum of three uniforms: a bell over -1..1.
  return (rng.unit() + rng.unit() + rng.unit()) / 1.5 - 1;
}

// Blends each 8-bit channel separately, so nothing carries into its neighbour: 0 and 255 at t =
// 0.5 give 127.5, rounded to 128.
Colour Mix(Colour a, Colour b, double t) {
  auto ch = [&](int shift) {
    const double x = ((a >> shift) & 255) * (1 - t) + ((b >> shift) & 255) * t;
    return static_cast<int>(std::lround(x));
  };
  return MakeColour(ch(0), ch(8), ch(16));
}

// The first half of life runs from v[0] to v[1], the second from v[1] to v[2]; f = 0.75 lies
// halfway between the last two.
template <class T>
T OverLife(const std::array<T, 3>& v, double f, T (*mix)(T, T, double)) {
  return f < 0.5 ? mix(v[0], v[1], f * 2) : mix(v[1], v[2], (f - 0.5) * 2);
}

double MixD(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

int ParticleSystem::addType(ParticleType t) {
  // pulls_ and types_ grow together so that one index serves both, and the pull is worked out
  // before t is moved from.
  pulls_.push_back({t.gravity * std::cos(t.gravityDir * kRad), t.gravity * std::sin(t.gravityDir * kRad)});
  types_.push_back(std::move(t));
  return static_cast<int>(types_.size()) - 1;
}

int ParticleSystem::addEmitter(ParticleEmitter e) {
  emitters_.push_back(e);
  return static_cast<int>(emitters_.size()) - 1;
}

void ParticleSystem::burst(int emitter, int type, int n, Random& rng) {
  // An unknown emitter or type spawns nothing and takes no draws from rng.
  if (emitter < 0 || type < 0 || emitter >= static_cast<int>(emitters_.size()) || type >= static_cast<int>(types_.size())) return;
  const ParticleEmitter& e = emitters_[static_cast<std::size_t>(emitter)];
  const ParticleType& t = types_[static_cast<std::size_t>(type)];
  const double cx = (e.l + e.r) / 2, cy = (e.t + e.b) / 2, hw = (e.r - e.l) / 2, hh = (e.b - e.t) / 2;
  for (int k = 0; k < n; ++k) {
    // A point in -1..1 on each axis, by the spread.
    double u = 0, v = 0;
    if (e.region == ParticleEmitter::Region::Ellipse) {
      const double a = rng.range(0, 2 * std::numbers::pi);
      // The square root spreads points evenly by area: a quarter of the draws fall below 0.25 and
      // so within half the radius. Without it they would crowd the centre.
      double rad = e.spread == ParticleEmitter::Spread::Uniform ? std::sqrt(rng.unit())
                 : e.spread == ParticleEmitter::Spread::Gaussian ? std::fabs(Gauss(rng))
                                                                  : 1 - std::fabs(Gauss(rng)) * std::fabs(Gauss(rng));
      u = rad * std::cos(a);
      v = rad * std::sin(a);
    } else if (e.spread == ParticleEmitter::Spread::Uniform) {
      u = rng.range(-1, 1);
      v = rng.range(-1, 1);
    } else if (e.spread == ParticleEmitter::Spread::Gaussian) {
      u = Gauss(rng);
      v = Gauss(rng);
    } else {
      u = rng.chance(0.5) ? 1 - std::fabs(Gauss(rng)) * 0.3 : rng.range(-1, 1);
      v = u == 1 ? rng.range(-1, 1) : (rng.chance(0.5) ? 1 : -1) * (1 - std::fabs(Gauss(rng)) * 0.3);
      if (rng.chance(0.5)) u = -u;
    }
    Particle p;
    p.type = type;
    p.x = cx + u * hw;
    p.y = cy + v * hh;
    // The tiny addition lets the maximum itself come up. It also keeps the range non-empty when
    // both ends are equal, so at ordinary sizes a draw is still taken.
    p.size = rng.range(t.sizeMin, t.sizeMax + 1e-12);
    p.speed = rng.range(t.speedMin, t.speedMax + 1e-12);
    p.dir = rng.range(t.dirMin, t.dirMax + 1e-12);
    p.spin = rng.range(t.spinMin, t.spinMax + 1e-12);
    // Life is a whole number of frames and at least 1, so draw can divide by it.
    p.life = std::max(1.0, std::round(rng.range(t.lifeMin, t.lifeMax + 1e-12)));
    live_.push_back(p);
  }
}

void ParticleSystem::step(Random& rng) {
  for (Particle& p : live_) {
    const ParticleType& t = types_[static_cast<std::size_t>(p.type)];
    const Pull& pull = pulls_[static_cast<std::size_t>(p.type)];
    p.age += 1;
    p.x += p.speed * std::cos(p.dir * kRad) + p.gx;
    // Room y grows downwards, hence the minus. Gravity 0.1 towards 270 degrees has a pull of -0.1
    // upwards, so gy gains 0.1 a frame and the particle falls faster and faster.
    p.y -= p.speed * std::sin(p.dir * kRad) - p.gy;
    p.gx += pull.x;
    p.gy -= pull.y;
    // Stopping at 0 keeps a slowing particle from turning round and moving backwards.
    p.speed = std::max(0.0, p.speed + t.speedIncr + rng.range(-t.speedWiggle, t.speedWiggle + 1e-12));
    p.dir += t.dirIncr + rng.range(-t.dirWiggle, t.dirWiggle + 1e-12);
    p.angle += p.spin;
    p.spin += t.spinIncr + rng.range(-t.spinWiggle, t.spinWiggle + 1e-12);
    p.size = std::max(0.0, p.size + t.sizeIncr + rng.range(-t.sizeWiggle, t.sizeWiggle + 1e-12));
  }
  // A particle with life 30 is removed by its 30th step, so it is last drawn at age 29.
  std::erase_if(live_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleSystem::draw(Draw& d) const {
  // Particles switch the blend by type, so the caller's mode is saved here and put back at the
  // end.
  const Blend old = d.state().blend;
  for (const Particle& p : live_) {
    const ParticleType& t = types_[static_cast<std::size_t>(p.type)];
    const double f = std::clamp(p.age / p.life, 0.0, 1.0);
    const Colour c = OverLife<Colour>(t.colours, f, Mix);
    const double a = OverLife<double>(t.alphas, f, MixD);
    d.setBlend(t.additive ? Blend::Add : Blend::Normal);
    d.setColour(c);
    d.setAlpha(a);
    const double h = p.size / 2;
    switch (t.shape) {
      case ParticleType::Shape::Disk: d.circle(p.x, p.y, h, false); break;
      case ParticleType::Shape::Sprite: d.spriteExt(t.sprite, 0, p.x, p.y, p.size, p.size, p.angle, c, a); break;
      default: d.rect(p.x - h, p.y - h, p.x + h, p.y + h, false); break;
    }
  }
  d.setBlend(old);
}

}  // namespace eng
