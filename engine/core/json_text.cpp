#include "engine/core/json_text.h"

#include <vector>

#include "engine/core/text_position.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Builds the document like the parser's own builder and keeps the key of each open object, so
// an error can say which field it was in.
class FieldTrackingBuilder {
 public:
  explicit FieldTrackingBuilder(Json& out) : dom_(out, false) {}
  std::string error;
  size_t position = 0;

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(Json::number_float_t v, const std::string& s) { return dom_.number_float(v, s); }
  bool string(std::string& v) { return dom_.string(v); }
  bool binary(Json::binary_t& v) { return dom_.binary(v); }
  bool start_object(size_t n) {
    keys_.emplace_back();
    return dom_.start_object(n);
  }
  bool key(std::string& k) {
    if (!keys_.empty()) keys_.back() = k;
    return dom_.key(k);
  }
  bool end_object() {
    if (!keys_.empty()) keys_.pop_back();
    return dom_.end_object();
  }
  bool start_array(size_t n) { return dom_.start_array(n); }
  bool end_array() { return dom_.end_array(); }
  bool parse_error(size_t at, const std::string& token, const nlohmann::detail::exception& e) {
    position = at;
    std::string what = e.what();
    if (e.id == 406) {  // a number too large: point at its first digit
      if (token.size() < at) position = at - token.size() + 1;
      what = "number " + token + " is too large";
      if (!keys_.empty() && !keys_.back().empty()) what += " in field '" + keys_.back() + "'";
    } else if (size_t cut = what.find("syntax error"); cut != std::string::npos) {
      what = what.substr(cut);
    }
    error = what;
    return false;
  }

 private:
  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  std::vector<std::string> keys_;
};

}  // namespace

bool ParseJsonText(const std::string& text, Json& out, std::string& error) {
  out = Json();
  FieldTrackingBuilder builder(out);
  bool ok = false;
  try {
    ok = Json::sax_parse(text, &builder) && builder.error.empty();
  } catch (const Json::exception& e) {  // the builder does not throw; this is a last guard
    builder.error = e.what();
  }
  if (ok) return true;
  error = LineAndColumn(text, builder.position) + ": " + (builder.error.empty() ? "not a JSON text" : builder.error);
  out = Json();
  return false;
}

}  // namespace engine
