/*
 * Splits a query string at each '&' and each pair at its first '=', decodes both halves, and lets
 * AddArgument turn the pair into command-line options in the order given.
 */
#include "engine/platform/url_query.h"

#include <cctype>

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // The cast to unsigned char matters because tolower is undefined for negative values, which a
  // plain char can hold.
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

void AddArgument(std::vector<std::string>& args, const std::string& key, const std::string& value) {
  // Flags need exactly "1": debug=0 falls through to the last branch and becomes --remote debug=0.
  if (key == "debug" && value == "1") {
    args.push_back("--debug-room");
  } else if (key == "autoplay" && value == "1") {
    args.push_back("--autoplay");
  } else if (key == "probe" && value == "1") {
    args.push_back("--probe");
  } else if (key == "scene" || key == "seed" || key == "level") {
    args.push_back("--" + key);
    args.push_back(value);
  } else if (!key.empty()) {
    args.push_back("--remote");
    args.push_back(key + "=" + value);
  }
}

}  // namespace

std::string DecodeUrlComponent(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Both digits must exist: "%41" gives 4 and 1, so 4 * 16 + 1 = 65, 'A', while a cut-off "%4"
    // is copied unchanged.
    int hi = i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
    int lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
    if (text[i] == '%' && hi >= 0 && lo >= 0) {
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += text[i] == '+' ? ' ' : text[i];  // a lone '%' stays as it is
    }
  }
  return out;
}

std::vector<std::string> QueryArguments(const std::string& query) {
  std::vector<std::string> args;
  size_t start = !query.empty() && query[0] == '?' ? 1 : 0;
  while (start < query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    std::string pair = query.substr(start, end - start);
    start = end + 1;
    size_t eq = pair.find('=');
    // Without '=' the whole pair is the key and the value is empty. "a=b=c" gives the value "b=c",
    // and the empty pair in "x=1&&y=2" is dropped by AddArgument for its empty key.
    std::string key = DecodeUrlComponent(pair.substr(0, eq));
    std::string value = eq == std::string::npos ? "" : DecodeUrlComponent(pair.substr(eq + 1));
    AddArgument(args, key, value);
  }
  return args;
}

}  // namespace engine
