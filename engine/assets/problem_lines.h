// A list of problems as a designer reads it: the same mistake made in many places (entries,
// lines, levels that differ only in their numbers) is one line with a count.
#pragma once

#include <string>
#include <vector>

namespace engine {

// Keeps the first of each group of lines equal but for their numbers, in order, followed by
// "(and N more like it)" when the group has more.
std::vector<std::string> CollapseRepeats(const std::vector<std::string>& lines);

}  // namespace engine
