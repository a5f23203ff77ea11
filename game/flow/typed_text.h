// A label whose text types itself in each time it is shown; onShown runs as it opens. Finish
// shows the rest at once (a tap that skips the typing). The line breaks of the whole text are
// fixed before typing starts, so a word never jumps to the next line halfway through. Meant for
// left- and top-aligned labels, whose glyphs stay put as text grows.
#pragma once

#include <string>

#include "engine/assets/event_channel.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace game {

class TypedText : public engine::Component {
 public:
  float charsPerSecond = 40;
  engine::Response onShown;

  void OnCreate() override;
  void OnEnable() override;
  const std::string& FullText() const { return full_; }
  bool Typing() const { return typing_; }
  void Finish() { finishNow_ = typing_; }

 private:
  engine::Routine TypeIn();
  std::string WrappedText(engine::Text& label) const;

  std::string full_;
  bool typing_ = false, finishNow_ = false;
};

// The first `count` characters (code points) of a UTF-8 text.
std::string Utf8Prefix(const std::string& text, int count);
int Utf8Length(const std::string& text);

}  // namespace game
