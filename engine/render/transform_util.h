// Matrix helpers the renderer and mesh tools share: normal matrices and mirroring tests.
#pragma once

#include "engine/math/math.h"

namespace engine {

// Determinant of the upper 3x3; negative when the transform mirrors (winding flips).
float Determinant3(const Mat4& m);
// Inverse transpose of the upper 3x3 (in a Mat4), so normals stay perpendicular under
// non-uniform scale. A singular matrix gives the plain upper 3x3.
Mat4 NormalMatrix(const Mat4& m);

}  // namespace engine
