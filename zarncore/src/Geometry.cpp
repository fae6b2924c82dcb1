#include "Geometry.h"

#include "ErrorSupport.h"

#include <cmath>

namespace zarncore {

void ThrowNonInvertibleMatrix()
{
    config::ThrowError(config::kErrorLevelError,
                       "$$$/zarn/geom/matrix/Error/NonInvertableMatrix=Matrix cannot be inverted.",
                       config::kFacilityGeometry, 0);
}

// The whole 3 x 3 inverse (adjugate over determinant), so that a matrix whose
// third column is not (0, 0, 1) is inverted too; for an affine matrix it is
// the affine inverse. Worked in double: a float determinant of a small scale
// loses too much.
template <>
bool MatrixT<float>::Invert(bool raise)
{
    double a[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            a[r][c] = mElements[r][c];

    double adj[3][3];
    adj[0][0] = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    adj[0][1] = a[0][2] * a[2][1] - a[0][1] * a[2][2];
    adj[0][2] = a[0][1] * a[1][2] - a[0][2] * a[1][1];
    adj[1][0] = a[1][2] * a[2][0] - a[1][0] * a[2][2];
    adj[1][1] = a[0][0] * a[2][2] - a[0][2] * a[2][0];
    adj[1][2] = a[0][2] * a[1][0] - a[0][0] * a[1][2];
    adj[2][0] = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    adj[2][1] = a[0][1] * a[2][0] - a[0][0] * a[2][1];
    adj[2][2] = a[0][0] * a[1][1] - a[0][1] * a[1][0];

    const double det = a[0][0] * adj[0][0] + a[0][1] * adj[1][0] + a[0][2] * adj[2][0];
    float inverse[3][3];
    bool ok = det != 0 && std::isfinite(det);
    for (int r = 0; ok && r < 3; ++r)
        for (int c = 0; ok && c < 3; ++c) {
            inverse[r][c] = float(adj[r][c] / det);
            // A determinant this close to 0 makes elements no float holds.
            ok = std::isfinite(inverse[r][c]);
        }
    if (!ok) {
        if (raise)
            ThrowNonInvertibleMatrix();
        return false;
    }
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            mElements[r][c] = inverse[r][c];
    return true;
}

} // namespace zarncore
