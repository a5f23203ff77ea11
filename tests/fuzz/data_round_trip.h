// The round-trip property of the data-file parser: a document it accepts, written back out by
// RapidJSON's writer, parses again to the same values (kinds, numbers to the bit, texts byte for
// byte, fields in order). Lines are not compared: the writer puts everything on one line.
#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/assets/data_file.h"

namespace fuzz {

using Writer = rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, rapidjson::CrtAllocator,
                                 rapidjson::kWriteValidateEncodingFlag>;

inline bool Write(const engine::DataValue& v, Writer& w) {
  using Kind = engine::DataValue::Kind;
  switch (v.kind) {
    case Kind::Null: return w.Null();
    case Kind::Flag: return w.Bool(v.flag);
    case Kind::Number: return w.Double(v.number);
    case Kind::Text: return w.String(v.text.data(), static_cast<rapidjson::SizeType>(v.text.size()));
    case Kind::List:
      if (!w.StartArray()) return false;
      for (auto& item : v.items)
        if (!Write(item, w)) return false;
      return w.EndArray();
    case Kind::Object:
      if (!w.StartObject()) return false;
      for (auto& f : v.fields)
        if (!w.Key(f.first.data(), static_cast<rapidjson::SizeType>(f.first.size())) || !Write(f.second, w)) return false;
      return w.EndObject();
  }
  return false;
}

inline bool Same(const engine::DataValue& a, const engine::DataValue& b) {
  if (a.kind != b.kind || a.flag != b.flag || std::memcmp(&a.number, &b.number, sizeof a.number) != 0 ||
      a.text != b.text || a.items.size() != b.items.size() || a.fields.size() != b.fields.size())
    return false;
  for (size_t i = 0; i < a.items.size(); ++i)
    if (!Same(a.items[i], b.items[i])) return false;
  for (size_t i = 0; i < a.fields.size(); ++i)
    if (a.fields[i].first != b.fields[i].first || !Same(a.fields[i].second, b.fields[i].second)) return false;
  return true;
}

// Aborts (a finding) when an accepted text does not survive the trip; false when it was refused.
inline bool CheckRoundTrip(const std::string& text) {
  engine::DataValue first, second;
  std::string error;
  if (!engine::ParseData(text, first, error)) return false;
  rapidjson::StringBuffer out;
  Writer writer(out);
  if (!Write(first, writer)) std::abort();  // a text that is not UTF-8 or a number that is not finite got in
  std::string written(out.GetString(), out.GetSize());
  if (!engine::ParseData(written, second, error) || !Same(first, second)) std::abort();
  return true;
}

}  // namespace fuzz
