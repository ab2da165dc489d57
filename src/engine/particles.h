#pragma once
// Particle systems: types (size, colours and alphas over life, life, speed,
// direction, spin, wiggles, gravity, a shape or a sprite, additive blend)
// and emitters over a rectangle or an ellipse with uniform, Gaussian or
// rim-weighted placement. Cosmetic: every draw uses the cosmetic stream.
// A system belongs to the instance that made it and goes with it.
#include <array>
#include <string>
#include <vector>

#include "engine/colour.h"

namespace eng {

class Draw;
class Random;

struct ParticleType {
  enum class Shape : std::uint8_t { Square, Disk, Sprite };
  Shape shape = Shape::Square;
  std::string sprite;                     // Shape::Sprite
  double sizeMin = 1, sizeMax = 1, sizeIncr = 0, sizeWiggle = 0;   // units (square side, disk diameter, sprite scale)
  std::array<Colour, 3> colours{kWhite, kWhite, kWhite};          // start, middle, end of life
  std::array<double, 3> alphas{1, 1, 1};
  double lifeMin = 30, lifeMax = 30;      // frames
  double speedMin = 0, speedMax = 0, speedIncr = 0, speedWiggle = 0;
  double dirMin = 0, dirMax = 360, dirIncr = 0, dirWiggle = 0;    // degrees, counter-clockwise
  double spinMin = 0, spinMax = 0, spinIncr = 0, spinWiggle = 0;  // degrees per frame
  double gravity = 0, gravityDir = 270;
  bool additive = false;
};

struct ParticleEmitter {
  enum class Region : std::uint8_t { Rectangle, Ellipse };
  enum class Spread : std::uint8_t { Uniform, Gaussian, Rim };
  double l = 0, t = 0, r = 0, b = 0;
  Region region = Region::Rectangle;
  Spread spread = Spread::Uniform;
};

class ParticleSystem {
 public:
  explicit ParticleSystem(std::string layer = {}) : layer_(std::move(layer)) {}
  const std::string& layer() const { return layer_; }
  int addType(ParticleType t);
  int addEmitter(ParticleEmitter e);
  ParticleEmitter& emitter(int i) { return emitters_[static_cast<std::size_t>(i)]; }
  // N particles of TYPE at points of EMITTER.
  void burst(int emitter, int type, int n, Random& cosmetic);
  // One frame of every particle; the dead are dropped.
  void step(Random& cosmetic);
  void draw(Draw& d) const;
  std::size_t count() const { return live_.size(); }

 private:
  struct Particle {
    int type = 0;
    double x = 0, y = 0, size = 1, speed = 0, dir = 0, angle = 0, spin = 0, age = 0, life = 1;
    double gx = 0, gy = 0;  // motion gained from gravity
  };
  std::string layer_;
  std::vector<ParticleType> types_;
  // Each type's gravity as the motion it adds every frame (x, and y
  // upwards), worked out once when the type is added: types never change.
  struct Pull {
    double x = 0, y = 0;
  };
  std::vector<Pull> pulls_;
  std::vector<ParticleEmitter> emitters_;
  std::vector<Particle> live_;
};

}  // namespace eng
