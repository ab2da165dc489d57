// The offscreen back end of headless runs and tests: a 340 x 605 surface at
// SCALE pixels a unit under SDL's software renderer, no display needed; its
// screenshots are the surface as PNG.
#include "engine/sdl_backend.h"
#include "engine/sdl_painter.h"

namespace eng {

namespace {

using namespace sdl;

class OffscreenBackend : public Backend {
 public:
  OffscreenBackend(Assets& assets, int scale) : assets_(assets), measure_(assets), scale_(scale) {}
  ~OffscreenBackend() override {
    kept_.drop();
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    measure_.clear();
    if (libs_) TTF_Quit();
  }
  bool init(std::string& error) {
    if (!(libs_ = InitLibraries(error))) return false;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kScreenWi * scale_, kScreenHi * scale_, 32,
                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
      error = std::string("offscreen surface: ") + SDL_GetError();
      return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
      error = std::string("software renderer: ") + SDL_GetError();
      return false;
    }
    painter_ = std::make_unique<Painter>(assets_, renderer_, scale_);
    painter_->clear(kBlack);
    return true;
  }

  bool pump(Engine&) override { return true; }
  void present(const Draw& draw, const View& view, Colour background) override {
    // Painted as the window paints, over what the frame shares with the one before.
    if (kept_.paint(*painter_, renderer_, nullptr, surface_->w, surface_->h, surface_->format->format,
                    draw, view, background))
      SDL_RenderPresent(renderer_);
  }
  bool screenshot(const std::filesystem::path& file) override {
    return SavePngWhole(surface_, file);
  }
  void pace(double) override {}
  const TextMeasure* measure() const override { return &measure_; }

 private:
  Assets& assets_;
  TtfMeasure measure_;
  int scale_;
  bool libs_ = false;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Painter> painter_;
  KeptPicture kept_;
};

}  // namespace

std::unique_ptr<Backend> MakeOffscreenBackend(Assets& assets, int scale, std::string& error) {
  auto b = std::make_unique<OffscreenBackend>(assets, std::clamp(scale, 1, 8));
  if (!b->init(error)) return nullptr;
  return b;
}

}  // namespace eng
