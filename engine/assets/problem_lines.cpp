/*
 * Folds lines that differ only in their digits into the first of them plus a count, with each
 * line's digit-masked text as the grouping key.
 */
#include "engine/assets/problem_lines.h"

#include <cctype>
#include <map>

namespace engine {
namespace {

// The line with each run of digits as one '#'.
std::string Shape(const std::string& line) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    bool digit = std::isdigit(static_cast<unsigned char>(line[i]));
    if (!digit)
      out += line[i];
    else if (i == 0 || !std::isdigit(static_cast<unsigned char>(line[i - 1])))
      out += '#';
  }
  return out;
}

}  // namespace

std::vector<std::string> CollapseRepeats(const std::vector<std::string>& lines) {
  std::vector<std::string> firsts;
  std::vector<int> counts;
  std::map<std::string, size_t> group;
  for (const std::string& line : lines) {
    // An existing entry is left alone by emplace, so a group keeps the index of its first line:
    // "a:3: x" and "a:12: x" share the key "a:#: x".
    auto [it, added] = group.emplace(Shape(line), firsts.size());
    if (added) {
      firsts.push_back(line);
      counts.push_back(1);
    } else {
      ++counts[it->second];
    }
  }
  for (size_t i = 0; i < firsts.size(); ++i)
    if (counts[i] > 1) firsts[i] += " (and " + std::to_string(counts[i] - 1) + " more like it)";
  return firsts;
}

}  // namespace engine
