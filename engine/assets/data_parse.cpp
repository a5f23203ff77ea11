// JSON of the data files through RapidJSON's SAX reader: strict (no comments, no trailing commas,
// no leading zeros, no raw control characters), UTF-8 checked, numbers read at full precision.
// The handler builds the values with the line of each, so a mistake can be reported where it is,
// and refuses what the reader lets through: a field named twice, a lone \u surrogate, a number
// beyond a double or one so small it would read as 0, nesting deeper than 64.
#include <rapidjson/reader.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include "engine/assets/data_file.h"
#include "engine/core/file_text.h"
#include "engine/core/short_text.h"
#include "engine/core/text_position.h"

namespace engine {
namespace {

constexpr size_t kMaxDepth = 64;
constexpr unsigned kFlags = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag;

// The text as RapidJSON's input stream, counting lines as it goes. A NUL byte reads as the end,
// as the reader expects; Parse then sees that the text went on.
class LineStream {
 public:
  using Ch = char;
  explicit LineStream(const std::string& text) : s_(text) {}
  char Peek() const { return i_ < s_.size() ? s_[i_] : '\0'; }
  char Take() {
    char c = Peek();
    if (i_ < s_.size()) {
      line_ += c == '\n';
      ++i_;
    }
    return c;
  }
  size_t Tell() const { return i_; }
  int Line() const { return line_; }
  // Never written to (the reader is not in place).
  char* PutBegin() { return nullptr; }
  void Put(char) {}
  void Flush() {}
  size_t PutEnd(char*) { return 0; }

 private:
  const std::string& s_;
  size_t i_ = 0;
  int line_ = 1;
};

std::string CharText(char c) {
  if (c > ' ' && c < 127) return std::string("'") + c + "'";
  char hex[16];
  std::snprintf(hex, sizeof hex, "byte 0x%02x", static_cast<unsigned char>(c));
  return hex;
}

std::string EscapeText(char c) {
  if (c > ' ' && c < 127) return std::string("unknown escape '\\") + c + "'";
  return "unknown escape: \\ before " + CharText(c);
}

// A \u escape of a lone surrogate decodes to the bytes ED A0..BF: text that is not UTF-8.
bool HoldsSurrogate(const char* s, size_t n) {
  for (size_t i = 0; i + 1 < n; ++i)
    if (static_cast<unsigned char>(s[i]) == 0xed && static_cast<unsigned char>(s[i + 1]) >= 0xa0) return true;
  return false;
}

// Where the text that ends just before `end` (after its closing quote) opens: the first quote
// back that no backslash escapes.
size_t TextStart(const std::string& s, size_t end) {
  for (size_t i = end - 1; i-- > 0;) {
    if (s[i] != '"') continue;
    size_t slashes = 0;
    while (slashes < i && s[i - 1 - slashes] == '\\') ++slashes;
    if (slashes % 2 == 0) return i;
  }
  return 0;
}

class Builder {
 public:
  Builder(const std::string& text, const LineStream& in, DataValue& root) : s_(text), in_(in), root_(root) {}

  bool Null() { return Scalar(DataValue::Kind::Null) != nullptr; }
  bool Bool(bool b) {
    DataValue* v = Scalar(DataValue::Kind::Flag);
    if (v) v->flag = b;
    return v != nullptr;
  }
  // Numbers arrive as their text (kParseNumbersAsStringsFlag), never through these.
  bool Int(int) { return false; }
  bool Uint(unsigned) { return false; }
  bool Int64(int64_t) { return false; }
  bool Uint64(uint64_t) { return false; }
  bool Double(double) { return false; }
  bool RawNumber(const char* s, rapidjson::SizeType n, bool) {
    std::string number(s, n);
    size_t start = in_.Tell() - n;
    if ((number == "0" || number == "-0") && in_.Peek() >= '0' && in_.Peek() <= '9')
      return Fail(start, "a number must not start with 0" + InField());
    double d = std::strtod(number.c_str(), nullptr);
    if (std::isinf(d)) return Fail(start, "number " + Shortened(number, 24) + " is too large" + InField());
    if (d == 0 && number.find_first_of("123456789") < number.find_first_of("eE"))
      return Fail(start, "number " + Shortened(number, 24) + " is too small (it would read as 0)" + InField());
    DataValue* v = Scalar(DataValue::Kind::Number);
    if (v) v->number = d;
    return v != nullptr;
  }
  bool String(const char* s, rapidjson::SizeType n, bool) {
    if (HoldsSurrogate(s, n)) return Fail(TextStart(s_, in_.Tell()), "a \\u escape of a lone surrogate (\\ud800 to \\udfff) in a text");
    DataValue* v = Scalar(DataValue::Kind::Text);
    if (v) v->text.assign(s, n);
    return v != nullptr;
  }
  bool StartObject() { return Open(DataValue::Kind::Object); }
  bool StartArray() { return Open(DataValue::Kind::List); }
  bool EndObject(rapidjson::SizeType) { return Close(); }
  bool EndArray(rapidjson::SizeType) { return Close(); }
  bool Key(const char* s, rapidjson::SizeType n, bool) {
    if (HoldsSurrogate(s, n)) return Fail(TextStart(s_, in_.Tell()), "a \\u escape of a lone surrogate (\\ud800 to \\udfff) in a name");
    Frame& top = stack_.back();
    top.key.assign(s, n);
    if (!top.keys.insert(top.key).second) return Fail(TextStart(s_, in_.Tell()), "field \"" + Shortened(top.key) + "\" appears twice");
    top.value->fields.emplace_back(top.key, DataValue{});
    return true;
  }

  // The handler's own reason for stopping, and where.
  const std::string& Why() const { return why_; }
  size_t WhyAt() const { return whyAt_; }
  // The name just read in the innermost object, for "expected ':' after ...".
  std::string LastKey() const { return stack_.empty() ? "" : stack_.back().key; }
  // " in field 'name'": the innermost field whose value is being read.
  std::string InField() const {
    for (size_t i = stack_.size(); i-- > 0;)
      if (stack_[i].value->kind == DataValue::Kind::Object && !stack_[i].key.empty())
        return " in field '" + Shortened(stack_[i].key) + "'";
    return "";
  }

 private:
  struct Frame {
    DataValue* value;
    std::string key;                       // the field being read (objects)
    std::unordered_set<std::string> keys;  // every name so far: a field named twice is refused
  };

  bool Fail(size_t at, std::string why) {
    why_ = std::move(why);
    whyAt_ = at;
    return false;
  }
  // The place of the next value: the root, the next entry of a list or the field just named.
  DataValue* Next() {
    DataValue* v = &root_;
    if (!stack_.empty()) {
      DataValue& top = *stack_.back().value;
      if (top.kind == DataValue::Kind::List) {
        top.items.emplace_back();
        v = &top.items.back();
      } else {
        v = &top.fields.back().second;
      }
    }
    v->line = in_.Line();
    return v;
  }
  DataValue* Scalar(DataValue::Kind kind) {
    DataValue* v = Next();
    v->kind = kind;
    return v;
  }
  bool Open(DataValue::Kind kind) {
    if (stack_.size() >= kMaxDepth) return Fail(in_.Tell() - 1, "nested too deeply");
    DataValue* v = Scalar(kind);
    stack_.push_back(Frame{v, {}, {}});
    return true;
  }
  bool Close() {
    stack_.pop_back();
    return true;
  }

  const std::string& s_;
  const LineStream& in_;
  DataValue& root_;
  std::vector<Frame> stack_;
  std::string why_;
  size_t whyAt_ = 0;
};

bool Letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// One line for a reader's error code, in the words the data files' messages use; `at` may move
// back to the start of what is wrong.
std::string Reason(rapidjson::ParseErrorCode code, const std::string& text, size_t& at, const Builder& b) {
  using namespace rapidjson;
  if (code == kParseErrorValueInvalid && at > 0 && at <= text.size() && Letter(text[at - 1])) {
    size_t from = at;  // a word cut short: tru, nul
    while (from > 0 && Letter(text[from - 1])) --from;
    size_t to = from;
    while (to < text.size() && Letter(text[to])) ++to;
    std::string word = text.substr(from, to - from);
    at = from;
    return "unexpected word '" + Shortened(word, 24) + "' (true, false and null are the words)";
  }
  bool end = at >= text.size();
  if (!end && text[at] == '\0' && code != kParseErrorTermination) return "unexpected NUL byte";
  switch (code) {
    case kParseErrorDocumentEmpty: return "syntax error: the text is empty";
    case kParseErrorDocumentRootNotSingular: return "unexpected text after the end";
    case kParseErrorValueInvalid: return end ? "unexpected end of file" : "unexpected character " + CharText(text[at]);
    case kParseErrorObjectMissName: return end ? "unexpected end of file" : "expected a field name in quotes";
    case kParseErrorObjectMissColon: return "expected ':' after \"" + Shortened(b.LastKey()) + "\"";
    case kParseErrorObjectMissCommaOrCurlyBracket: return end ? "unexpected end of file" : "expected ',' or '}'";
    case kParseErrorArrayMissCommaOrSquareBracket: return end ? "unexpected end of file" : "expected ',' or ']'";
    case kParseErrorStringUnicodeEscapeInvalidHex: return "bad \\u escape (expected four hex digits)";
    case kParseErrorStringUnicodeSurrogateInvalid:
      return "bad \\u escape: a surrogate \\ud800 to \\udbff must be followed by \\udc00 to \\udfff";
    case kParseErrorStringEscapeInvalid:
      if (text[at] == '\\') return at + 1 < text.size() ? EscapeText(text[at + 1]) : "text without its closing quote";
      if (text[at] == '\n') return "line break inside a text";
      return CharText(text[at]) + " (a control character) inside a text: write it as a \\u escape";
    case kParseErrorStringMissQuotationMark: return "text without its closing quote";
    case kParseErrorStringInvalidEncoding: return "a text that is not UTF-8";
    case kParseErrorNumberTooBig: {
      size_t n = text.find_first_not_of("-+.eE0123456789", at);
      return "number " + Shortened(text.substr(at, n == std::string::npos ? n : n - at), 24) + " is too large" +
             b.InField();
    }
    case kParseErrorNumberMissFraction: return "expected a digit after '.'";
    case kParseErrorNumberMissExponent: return "expected a digit in the exponent";
    case kParseErrorTermination: return b.Why();
    default: return "syntax error";
  }
}

}  // namespace

// Linear search; the pointer leads into fields and holds only while that vector is unchanged. A
// value without fields gives null.
const DataValue* DataValue::Field(const std::string& name) const {
  for (auto& [n, v] : fields)
    if (n == name) return &v;
  return nullptr;
}

bool ParseData(const std::string& text, DataValue& out, std::string& error) {
  out = DataValue{};
  if (text.size() > kMaxDataBytes) {
    error = "the text is larger than " + SizeText(kMaxDataBytes);
    return false;
  }
  LineStream in(text);
  Builder builder(text, in, out);
  rapidjson::Reader reader;
  rapidjson::ParseResult result = reader.Parse<kFlags>(in, builder);
  size_t at = result.Offset();
  std::string why;
  if (result.IsError()) {
    why = Reason(result.Code(), text, at, builder);
    if (result.Code() == rapidjson::kParseErrorTermination) at = builder.WhyAt();
  } else if (in.Tell() < text.size()) {
    at = in.Tell();
    why = "unexpected NUL byte";
  }
  if (why.empty()) return true;
  out = DataValue{};
  error = LineAndColumn(text, at + 1) + ": " + why;
  return false;
}

}  // namespace engine
