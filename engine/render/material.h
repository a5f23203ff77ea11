// How a surface looks: named colour properties, a main texture with offset and scale, and a
// few switches. Colours are display values as authored (hex from the art sheet); the renderer
// lights them in linear light and writes display values back, so an evenly lit face shows the
// authored colour. Copy a material to give an object its own instance.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/math.h"

namespace engine {

class Texture;

enum class Shading {
  Lit,      // soft directional light, hemisphere ambient, rim
  TopSide,  // "TopColor" on faces pointing up, "SideColor" elsewhere, then lit
  Unlit,    // colour as is (ground decals, lines, effects)
};

class Material {
 public:
  static constexpr const char* kBaseColor = "_BaseColor";
  static constexpr const char* kEmissionColor = "_EmissionColor";
  static constexpr const char* kTopColor = "TopColor";
  static constexpr const char* kSideColor = "SideColor";

  Material() = default;
  explicit Material(Color base, Shading shading = Shading::Lit);

  void SetColor(const std::string& name, Color color);
  // The named colour, or fallback when the material has none of that name.
  Color GetColor(const std::string& name, Color fallback = Color::White()) const;
  bool HasColor(const std::string& name) const;
  const std::vector<std::pair<std::string, Color>>& Colors() const { return colors_; }

  Color BaseColor() const { return GetColor(kBaseColor); }
  void SetBaseColor(Color c) { SetColor(kBaseColor, c); }

  std::shared_ptr<Texture> mainTexture;  // null: plain white
  Vec2 mainTextureOffset{0, 0};
  Vec2 mainTextureScale{1, 1};

  Shading shading = Shading::Lit;
  bool transparent = false;  // blended, drawn after opaque, sorted back to front
  bool doubleSided = false;  // no back-face culling; back faces lit as fronts
  float specular = 0.25f;    // strength of the soft highlight (lit styles)
  float glossiness = 24.0f;  // highlight tightness

 private:
  // A handful of entries: a flat list beats a map here.
  std::vector<std::pair<std::string, Color>> colors_;
};

}  // namespace engine
