// Reading a JSON text that comes from outside (data files, remote settings) without letting the
// parser's exceptions out. A broken text, or a number too large for a double (1e400), gives
// false and "line L, column C: what", naming the field being read where there is one.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

bool ParseJsonText(const std::string& text, nlohmann::json& out, std::string& error);

}  // namespace engine
