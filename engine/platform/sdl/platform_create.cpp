// Native builds link the window backend and the headless one together; pick per options.
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/sdl/sdl_platform.h"

namespace engine {

std::unique_ptr<Platform> Platform::Create(const PlatformOptions& options, std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  switch (options.backend) {
    case Backend::Sdl: return SdlPlatform::Create(options, error);
    case Backend::Headless: return HeadlessPlatform::Create(options, error);
    case Backend::Web: break;
  }
  *error = "the web backend exists only in the browser build";
  return nullptr;
}

}  // namespace engine
