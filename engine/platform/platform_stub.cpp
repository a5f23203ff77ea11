// Parts of the platform seam shared by every backend.
#include "engine/platform/platform.h"

#include "engine/core/log.h"

namespace engine {

// Supplies backend-neutral answers: the default is fixed at compile time and is never Headless,
// and downloads are refused unless a backend overrides the call.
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
  // Reached only by a value outside the three enumerators.
  return "unknown";
}

bool Platform::OfferDownload(const std::string& fileName, const std::string& text) {
  // Logs the size in bytes, not the text itself.
  Log::Warning("No download on this platform: " + fileName + " (" + std::to_string(text.size()) + " bytes) not offered");
  return false;
}

}  // namespace engine
