// Vibration on the SDL backend: a rumble of the first haptic device (a phone's vibrator, a pad);
// a desktop without one stays silent, with one info line the first time.
#include <SDL.h>

#include "engine/core/log.h"
#include "engine/platform/sdl/sdl_platform.h"

namespace engine {
namespace {

SDL_Haptic* OpenRumble() {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() < 1) {
    Log::Info("Platform: no haptic device; vibrations are silent");
    return nullptr;
  }
  SDL_Haptic* h = SDL_HapticOpen(0);
  if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) return h;
  Log::Info(std::string("Platform: the haptic device cannot rumble (") + SDL_GetError() + "); vibrations are silent");
  if (h) SDL_HapticClose(h);
  return nullptr;
}

}  // namespace

void SdlPlatform::Vibrate(int milliseconds) {
  static SDL_Haptic* rumble = OpenRumble();  // closed by SDL_Quit
  if (rumble) SDL_HapticRumblePlay(rumble, 0.6f, static_cast<Uint32>(milliseconds));
}

}  // namespace engine
