// Parts of the platform seam shared by every backend.
#include "engine/platform/platform.h"

namespace engine {

Platform::Backend Platform::DefaultBackend() {
#ifdef __EMSCRIPTEN__
  return Backend::Web;
#else
  return Backend::Sdl;
#endif
}

const char* Platform::BackendName(Backend backend) {
  switch (backend) {
    case Backend::Sdl: return "sdl";
    case Backend::Web: return "web";
    case Backend::Headless: return "headless";
  }
  return "unknown";
}

}  // namespace engine
