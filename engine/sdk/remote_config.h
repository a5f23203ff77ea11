// Remote settings: integers by key, read from a JSON object or a URL query string. They are
// outside input, so only integer values are kept (a text, a flag, a list or an object is skipped
// and named), a broken file gives no values at all, and every reader falls back to its default.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

using RemoteValues = std::map<std::string, int64_t>;

// Parses {"key": 20, ...}. False with a one-line reason (with the position) on a broken text;
// `skipped` gets the keys whose values are not integers.
bool ParseRemoteJson(const std::string& text, RemoteValues& out, std::vector<std::string>& skipped,
                     std::string& error);

// Settings given one by one (--remote KEY=VALUE, the page's query): only decimal integer values
// count; each other one gets a warning line naming it.
using RemoteTexts = std::map<std::string, std::string>;
RemoteValues ParseRemoteSettings(const RemoteTexts& settings);

// Reads a JSON settings file. On any problem writes one warning naming the file and the reason,
// and gives no values.
RemoteValues LoadRemoteFile(const std::string& path);

}  // namespace engine
