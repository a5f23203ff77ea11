// The start-up content check builds every scene once, which costs a good part of a start. Its
// pass is remembered in the data folder under a key made of this program file and every asset
// file's bytes: while neither changes, the next starts skip the build. Any edit to the data or a
// new build checks again.
#pragma once

#include <string>

namespace app {

// The key of this build and the asset folder's contents; empty when it cannot be made (then the
// check always runs).
std::string ContentKey(const std::string& assetDir);
// Whether the last check that passed had this key.
bool ContentCheckedBefore(const std::string& dataDir, const std::string& key);
// Remembers a passed check; a folder that cannot be written only costs the next start the check.
void RememberContentCheck(const std::string& dataDir, const std::string& key);

}  // namespace app
