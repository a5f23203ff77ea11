/*
 * Expands the upper 3x3 determinant along its first row and divides the cofactors by it to build
 * the normal matrix.
 */
#include "engine/render/transform_util.h"

namespace engine {

float Determinant3(const Mat4& m) {
  return m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
         m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
         m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
}

Mat4 NormalMatrix(const Mat4& m) {
  Mat4 r;
  float det = Determinant3(m);
  if (std::fabs(det) < 1e-12f) {
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) r.At(row, col) = m.At(row, col);
    return r;
  }
  // Cofactor matrix / det equals the inverse transpose.
  auto at = [&](int row, int col) { return m.At(row % 3, col % 3); };
  // Wrapping the indices already gives each cofactor its sign: row 0, col 1 yields m12*m20 -
  // m10*m22, so no separate sign table is needed.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      r.At(row, col) = (at(row + 1, col + 1) * at(row + 2, col + 2) -
                        at(row + 1, col + 2) * at(row + 2, col + 1)) / det;
  return r;
}

}  // namespace engine
