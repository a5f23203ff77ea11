/*
 * Turns blend progress into a weight and looks up which custom blend fits a pair of camera names.
 * Both functions only read their inputs, so callers hold the elapsed time and any fallback blend.
 */
#include "engine/camera/camera_blend.h"

#include "engine/math/math.h"

namespace engine {

float EvaluateBlendCurve(BlendCurve curve, float t) {
  t = Clamp01(t);
  switch (curve) {
    case BlendCurve::Cut: return 1.0f;
    case BlendCurve::Linear: return t;
    case BlendCurve::EaseInOut: return t * t * (3 - 2 * t);
    case BlendCurve::EaseIn: return t * t;
    case BlendCurve::EaseOut: return 1 - (1 - t) * (1 - t);
  }
  return t;
}

const CameraBlend* CameraBlendSettings::Find(const std::string& from, const std::string& to) const {
  // Ranked by how specific the entry is; the first of the best rank wins.
  const CameraBlend* best = nullptr;
  int bestRank = 0;
  for (const CustomBlend& b : blends) {
    bool fromOk = b.from.empty() || b.from == from, toOk = b.to.empty() || b.to == to;
    if (!fromOk || !toOk) continue;
    // The ranks come out as 4 for both names, 3 for the target alone, 2 for the source alone and 1
    // for an any-pair entry, which still beats the starting 0.
    int rank = (!b.to.empty() ? 2 : 0) + (!b.from.empty() ? 1 : 0) + 1;
    if (rank > bestRank) {
      best = &b.blend;
      bestRank = rank;
    }
  }
  // Points into blends, so it holds only until that vector changes.
  return best;
}

}  // namespace engine
