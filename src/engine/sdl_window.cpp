// The window back end: a resizable window letterboxed at 340:605 at an
// integer scale, painted into a target texture; the mouse or a touch is the
// finger, a few keys and text input reach the engine, and the frame is paced
// to the game's speed.
#include "engine/sdl_backend.h"

#include <cerrno>

#include "engine/frame_pacer.h"
#include "engine/sdl_painter.h"

namespace eng {

namespace {

using namespace sdl;

std::optional<Key> MapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_w: return Key::W;
    case SDLK_a: return Key::A;
    case SDLK_s: return Key::S;
    case SDLK_d: return Key::D;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_ESCAPE: return Key::Escape;
    default: return std::nullopt;
  }
}

InputEvent Event(InputEvent::Type type, double x = 0, double y = 0) {
  InputEvent e;
  e.type = type;
  e.x = x;
  e.y = y;
  return e;
}

class WindowBackend : public Backend {
 public:
  WindowBackend(Assets& assets) : assets_(assets), measure_(assets) {}
  ~WindowBackend() override {
    if (textInput_) SDL_StopTextInput();
    kept_.drop();
    painter_.reset();
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    measure_.clear();
    if (libs_) TTF_Quit();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool init(const std::string& title, std::string& error) {
    // A touch and the mouse event the system makes of it must not both arrive.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Under the software renderer the window's pixels go to the screen as
    // they are: shown through a GL texture they would wake a software GL's
    // threads every frame for one copy.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("no display: ") + SDL_GetError();
      return false;
    }
    video_ = true;
    if (!(libs_ = InitLibraries(error))) return false;
    SDL_Rect usable{0, 0, kScreenWi, kScreenHi};
    SDL_GetDisplayUsableBounds(0, &usable);
    scale_ = std::max(1, std::min(usable.w * 9 / 10 / kScreenWi, usable.h * 9 / 10 / kScreenHi));
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kScreenWi * scale_, kScreenHi * scale_, SDL_WINDOW_RESIZABLE);
    if (!window_) {
      error = std::string("window: ") + SDL_GetError();
      return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      error = std::string("renderer: ") + SDL_GetError();
      return false;
    }
    painter_ = std::make_unique<Painter>(assets_, renderer_, scale_);
    if (!makeTarget(error)) return false;
    SDL_StopTextInput();  // desktop SDL starts with text input on
    return true;
  }

  bool pump(Engine& engine) override {
    ads_ = &engine.ads();
    syncTextInput(engine.keyboard().visible());
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: open = false; break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized();
          // The window's contents may be gone: show the picture again.
          if (e.window.event != SDL_WINDOWEVENT_MOVED) onScreen_ = false;
          break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
          kept_.forget();
          onScreen_ = false;
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            down(engine, e.button.x / double(scale_), e.button.y / double(scale_));
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_)
            move(engine, e.motion.x / double(scale_), e.motion.y / double(scale_));
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseDown_)
            up(engine, e.button.x / double(scale_), e.button.y / double(scale_));
          break;
        // Finger positions arrive normalised over the letterboxed picture.
        case SDL_FINGERDOWN:
          if (!mouseDown_) {
            finger_ = e.tfinger.fingerId;
            down(engine, e.tfinger.x * kScreenW, e.tfinger.y * kScreenH);
          }
          break;
        case SDL_FINGERMOTION:
          if (mouseDown_ && finger_ == e.tfinger.fingerId)
            move(engine, e.tfinger.x * kScreenW, e.tfinger.y * kScreenH);
          break;
        case SDL_FINGERUP:
          if (mouseDown_ && finger_ == e.tfinger.fingerId) {
            finger_ = -1;
            up(engine, e.tfinger.x * kScreenW, e.tfinger.y * kScreenH);
          }
          break;
        case SDL_MOUSEWHEEL: {
          int y = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
          if (y != 0) {
            InputEvent in = Event(InputEvent::Type::Wheel);
            in.y = y;
            engine.queueInput(std::move(in));
          }
          break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          if (e.key.repeat == 0) {
            if (auto k = MapKey(e.key.keysym.sym)) {
              InputEvent in = Event(e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp);
              in.key = *k;
              engine.queueInput(std::move(in));
            }
          }
          break;
        case SDL_TEXTINPUT:
          if (engine.keyboard().visible()) {
            InputEvent in = Event(InputEvent::Type::Text);
            in.text = e.text.text;
            engine.queueInput(std::move(in));
          }
          break;
        default: break;
      }
    }
    return open;
  }

  void present(const Draw& draw, const View& view, Colour background) override {
    // An unchanged frame already on the screen is neither painted nor shown
    // again; a changed one paints only what follows the commands it shares
    // with the frame before (the engine records the ads overlay last).
    if (!kept_.paint(*painter_, renderer_, target_, kScreenWi * scale_, kScreenHi * scale_,
                     SDL_PIXELFORMAT_RGBA8888, draw, view, background)) {
      if (onScreen_) return;
    }
    ShowPicture(renderer_, target_);
    onScreen_ = true;
  }

  bool screenshot(const std::filesystem::path& file) override {
    const int w = kScreenWi * scale_, h = kScreenHi * scale_;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_SetRenderTarget(renderer_, target_);
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    ok = ok && SavePngWhole(s, file);
    SDL_FreeSurface(s);
    return ok;
  }

  void pace(double fps) override { pacer_.pace(fps); }

  const TextMeasure* measure() const override { return &measure_; }

 private:
  bool makeTarget(std::string& error) {
    if (target_) SDL_DestroyTexture(target_);
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET,
                                kScreenWi * scale_, kScreenHi * scale_);
    if (!target_) {
      error = std::string("render target: ") + SDL_GetError();
      return false;
    }
    // Letterboxed at a whole multiple of the picture.
    SDL_RenderSetLogicalSize(renderer_, kScreenWi * scale_, kScreenHi * scale_);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
    painter_->setScale(scale_);
    kept_.drop();
    onScreen_ = false;
    return true;
  }
  // The picture's resolution follows the window: the largest whole scale that fits.
  void resized() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const int k = std::max(1, std::min(w / kScreenWi, h / kScreenHi));
    if (k == scale_) return;
    scale_ = k;
    std::string error;
    makeTarget(error);
  }
  void syncTextInput(bool want) {
    if (want == textInput_) return;
    textInput_ = want;
    if (want) SDL_StartTextInput(); else SDL_StopTextInput();
  }
  void down(Engine& engine, double x, double y) {
    mouseDown_ = true;
    // A tap on an ad overlay belongs to the overlay, release included.
    swallow_ = ads_ && ads_->overlayTap(x, y);
    if (!swallow_) engine.queueInput(Event(InputEvent::Type::Press, x, y));
  }
  void move(Engine& engine, double x, double y) {
    if (!swallow_) engine.queueInput(Event(InputEvent::Type::Move, x, y));
  }
  void up(Engine& engine, double x, double y) {
    mouseDown_ = false;
    if (!swallow_) engine.queueInput(Event(InputEvent::Type::Release, x, y));
    swallow_ = false;
  }

  Assets& assets_;
  TtfMeasure measure_;
  bool video_ = false, libs_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;
  std::unique_ptr<Painter> painter_;
  KeptPicture kept_;
  bool onScreen_ = false;  // the painted picture is what the window shows
  int scale_ = 1;
  FramePacer pacer_;
  bool mouseDown_ = false, swallow_ = false, textInput_ = false;
  SDL_FingerID finger_ = -1;
  Ads* ads_ = nullptr;
};

}  // namespace

std::unique_ptr<Backend> MakeWindowBackend(Assets& assets, const std::string& title,
                                           std::string& error) {
  auto b = std::make_unique<WindowBackend>(assets);
  if (!b->init(title, error)) return nullptr;
  return b;
}

}  // namespace eng
