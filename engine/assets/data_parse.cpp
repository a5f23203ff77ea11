// A small JSON parser that remembers the line of every value, so a designer's mistake can be
// reported where it is. Strict: no comments, no trailing commas, no numbers beyond a double.
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/assets/data_file.h"
#include "engine/core/text_position.h"

namespace engine {
namespace {

constexpr int kMaxDepth = 64;

class Parser {
 public:
  explicit Parser(const std::string& text) : s_(text) {}

  bool Parse(DataValue& out, std::string& error) {
    Space();
    bool ok = i_ < s_.size() ? Value(out, 0) : Fail("syntax error: the text is empty");
    if (ok) {
      Space();
      if (i_ < s_.size()) ok = Fail("unexpected text after the end");
    }
    if (!ok) error = LineAndColumn(s_, errorAt_ + 1) + ": " + why_;
    return ok;
  }

 private:
  bool Fail(const std::string& why) {
    why_ = why;
    errorAt_ = i_;
    return false;
  }
  void Space() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r' || s_[i_] == '\n')) {
      if (s_[i_] == '\n') ++line_;
      ++i_;
    }
  }
  bool Word(const char* w) {
    size_t n = std::char_traits<char>::length(w);
    if (s_.compare(i_, n, w) != 0) return false;
    i_ += n;
    return true;
  }

  bool Value(DataValue& v, int depth) {
    if (depth > kMaxDepth) return Fail("nested too deeply");
    Space();
    v.line = line_;
    if (i_ >= s_.size()) return Fail("unexpected end of file");
    char c = s_[i_];
    if (c == '{') return ObjectValue(v, depth);
    if (c == '[') return ListValue(v, depth);
    if (c == '"') {
      v.kind = DataValue::Kind::Text;
      return String(v.text);
    }
    if (c == '-' || (c >= '0' && c <= '9')) return NumberValue(v);
    if (Word("true") || Word("false")) {
      v.kind = DataValue::Kind::Flag;
      v.flag = s_[i_ - 1] == 'e' && s_[i_ - 4] == 't';
      return true;
    }
    if (Word("null")) return true;
    return Fail(std::string("unexpected character '") + c + "'");
  }

  bool ObjectValue(DataValue& v, int depth) {
    v.kind = DataValue::Kind::Object;
    ++i_;
    Space();
    if (i_ < s_.size() && s_[i_] == '}') return ++i_, true;
    for (;;) {
      Space();
      std::string name;
      if (i_ >= s_.size() || s_[i_] != '"') return Fail("expected a field name in quotes");
      if (!String(name)) return false;
      if (v.Field(name)) return Fail("field \"" + name + "\" appears twice");
      Space();
      if (i_ >= s_.size() || s_[i_] != ':') return Fail("expected ':' after \"" + name + "\"");
      ++i_;
      v.fields.emplace_back(name, DataValue{});
      std::string outer = std::move(field_);
      field_ = name;
      if (!Value(v.fields.back().second, depth + 1)) return false;
      field_ = std::move(outer);
      Space();
      if (i_ < s_.size() && s_[i_] == ',') {
        ++i_;
        continue;
      }
      if (i_ < s_.size() && s_[i_] == '}') return ++i_, true;
      return Fail("expected ',' or '}'");
    }
  }

  bool ListValue(DataValue& v, int depth) {
    v.kind = DataValue::Kind::List;
    ++i_;
    Space();
    if (i_ < s_.size() && s_[i_] == ']') return ++i_, true;
    for (;;) {
      v.items.emplace_back();
      if (!Value(v.items.back(), depth + 1)) return false;
      Space();
      if (i_ < s_.size() && s_[i_] == ',') {
        ++i_;
        continue;
      }
      if (i_ < s_.size() && s_[i_] == ']') return ++i_, true;
      return Fail("expected ',' or ']'");
    }
  }

  bool NumberValue(DataValue& v) {
    size_t start = i_;
    if (s_[i_] == '-') ++i_;
    auto digits = [&] {
      size_t from = i_;
      while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
      return i_ > from;
    };
    if (!digits()) return Fail("expected a digit");
    v.integer = true;
    if (i_ < s_.size() && s_[i_] == '.') {
      ++i_;
      v.integer = false;
      if (!digits()) return Fail("expected a digit after '.'");
    }
    if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
      ++i_;
      v.integer = false;
      if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
      if (!digits()) return Fail("expected a digit in the exponent");
    }
    std::string number = s_.substr(start, i_ - start);
    errno = 0;
    v.number = std::strtod(number.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(v.number)) {
      i_ = start;
      return Fail("number " + number + " is too large" + (field_.empty() ? "" : " in field '" + field_ + "'"));
    }
    v.kind = DataValue::Kind::Number;
    return true;
  }

  bool String(std::string& out) {
    ++i_;  // the opening quote
    while (i_ < s_.size() && s_[i_] != '"') {
      char c = s_[i_++];
      if (c == '\n') return Fail("line break inside a text");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i_ >= s_.size()) break;
      char e = s_[i_++];
      switch (e) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'u': {
          if (!Unicode(out)) return false;
          break;
        }
        case '"': case '\\': case '/': out += e; break;
        default: return Fail(std::string("unknown escape '\\") + e + "'");
      }
    }
    if (i_ >= s_.size()) return Fail("text without its closing quote");
    ++i_;
    return true;
  }

  bool Unicode(std::string& out) {
    if (i_ + 4 > s_.size()) return Fail("short \\u escape");
    char* end = nullptr;
    std::string hex = s_.substr(i_, 4);
    unsigned long code = std::strtoul(hex.c_str(), &end, 16);
    if (end != hex.c_str() + 4) return Fail("bad \\u escape");
    i_ += 4;
    // Basic plane only, as UTF-8; designers' texts need no more.
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xc0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
      out += static_cast<char>(0xe0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (code & 0x3f));
    }
    return true;
  }

  const std::string& s_;
  size_t i_ = 0;
  int line_ = 1;
  size_t errorAt_ = 0;
  std::string why_;
  std::string field_;  // the innermost field being read, for a number's message
};

}  // namespace

const DataValue* DataValue::Field(const std::string& name) const {
  for (auto& [n, v] : fields)
    if (n == name) return &v;
  return nullptr;
}

bool ParseData(const std::string& text, DataValue& out, std::string& error) {
  out = DataValue{};
  return Parser(text).Parse(out, error);
}

}  // namespace engine
