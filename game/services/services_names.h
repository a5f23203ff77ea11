// Scene names the services use.
#pragma once

namespace game {

inline const char* kOfficeScene = "Office";
inline const char* kCrossPromoScene = "CrossPromo";

}  // namespace game
