// The page's query string as command-line arguments: ?scene=Showcase&level=3&debug=1&seed=7&autoplay=1
// become the matching options; any other key=value becomes --remote key=value, a remote setting
// for testers. Each key and each value is decoded on its own (%26 in a value is a '&' of that
// value, never the start of another setting).
#pragma once

#include <string>
#include <vector>

namespace engine {

std::string DecodeUrlComponent(const std::string& text);  // %41 and '+' (a space) decoded
std::vector<std::string> QueryArguments(const std::string& query);  // with or without the '?'

}  // namespace engine
