/*
 * Keeps a material's colours in a flat list searched by exact name. SetColor overwrites an entry
 * that already exists, so a name appears once and the lookups can stop at their first match.
 */
#include "engine/render/material.h"

namespace engine {

Material::Material(Color base, Shading shading_) : shading(shading_) { SetBaseColor(base); }

void Material::SetColor(const std::string& name, Color color) {
  for (auto& entry : colors_)
    if (entry.first == name) {
      entry.second = color;
      return;
    }
  colors_.emplace_back(name, color);
}

Color Material::GetColor(const std::string& name, Color fallback) const {
  for (const auto& entry : colors_)
    if (entry.first == name) return entry.second;
  return fallback;
}

bool Material::HasColor(const std::string& name) const {
  for (const auto& entry : colors_)
    if (entry.first == name) return true;
  return false;
}

}  // namespace engine
