// Camera blends: how the brain moves from one live virtual camera to the next. A blend is a curve
// and a time in seconds. Blend settings list custom blends by pair of camera (object) names, an
// empty name standing for any camera; the most specific entry wins: both names, then the camera
// blended to, then the camera blended from, then an entry for any pair.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/data_asset.h"

namespace engine {

enum class BlendCurve { Cut, Linear, EaseInOut, EaseIn, EaseOut };

// 0 at t = 0, 1 at t = 1, shaped by the curve; t is clamped to [0, 1].
float EvaluateBlendCurve(BlendCurve curve, float t);

struct CameraBlend {
  BlendCurve curve = BlendCurve::EaseInOut;
  float time = 2;
  bool IsCut() const { return curve == BlendCurve::Cut || !(time > 0); }
  float Weight(float elapsed) const { return IsCut() ? 1.0f : EvaluateBlendCurve(curve, elapsed / time); }
};

struct CustomBlend {
  std::string from, to;
  CameraBlend blend;
};

class CameraBlendSettings : public DataAsset {
 public:
  const char* TypeName() const override { return "CameraBlendSettings"; }
  std::vector<CustomBlend> blends;
  const CameraBlend* Find(const std::string& from, const std::string& to) const;  // null: none applies
};

}  // namespace engine
