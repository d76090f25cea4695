/*
 * Implements GMatrix over the host's Matrix3. Conversion adds the column (0, 0, 0, 1), products
 * are summed in double, and rotation, scaling and inverse go back through Matrix3 and the host's
 * routines.
 */
#include "IGame/IGameMatrix.h"

#include <cfloat>
#include <cmath>

GMatrix::GMatrix(const Matrix3& m) {
    // m[i] supplies x, y and z of row i; w is 1 only for the translation row.
    for (int i = 0; i < 4; ++i) rows_[i] = GRow(m[i], i == 3 ? 1.0f : 0.0f);
}

void GMatrix::SetIdentity() {
    for (int i = 0; i < 4; ++i) {
        rows_[i] = GRow();
        rows_[i][i] = 1.0f;
    }
}

GMatrix GMatrix::operator*(const GMatrix& m) const {
    GMatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0;
            // Each sum is built in double and narrowed once, so rounding happens once per element.
            for (int k = 0; k < 4; ++k) sum += static_cast<double>(rows_[i][k]) * m.rows_[k][j];
            r.rows_[i][j] = static_cast<float>(sum);
        }
    return r;
}

bool GMatrix::operator==(const GMatrix& m) const {
    for (int i = 0; i < 4; ++i)
        if (!(rows_[i] == m.rows_[i])) return false;
    return true;
}

Matrix3 GMatrix::ExtractMatrix3() const {
    // The fourth column is dropped, so anything outside (0, 0, 0, 1) there is lost in the
    // rotation, scaling and inverse.
    auto row = [this](int i) { return Point3(rows_[i].x, rows_[i].y, rows_[i].z); };
    return Matrix3(row(0), row(1), row(2), row(3));
}

Point3 GMatrix::Translation() const { return Point3(rows_[3].x, rows_[3].y, rows_[3].z); }

Quat GMatrix::Rotation() const {
    AffineParts parts;
    decomp_affine(ExtractMatrix3(), &parts);
    return parts.q;
}

Point3 GMatrix::Scaling() const {
    AffineParts parts;
    decomp_affine(ExtractMatrix3(), &parts);
    // k is the scale and f the sign decomp_affine finds, so a mirrored matrix yields three
    // negative components.
    return parts.k * parts.f;
}

GMatrix GMatrix::Inverse() const { return GMatrix(::Inverse(ExtractMatrix3())); }

float GMatrix::Determinant() const {
    // Full 4x4 determinant by cofactors of the last column.
    double m[4][4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) m[i][j] = rows_[i][j];
    auto det3 = [&](int r0, int r1, int r2, int c0, int c1, int c2) {
        return m[r0][c0] * (m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1]) -
               m[r0][c1] * (m[r1][c0] * m[r2][c2] - m[r1][c2] * m[r2][c0]) +
               m[r0][c2] * (m[r1][c0] * m[r2][c1] - m[r1][c1] * m[r2][c0]);
    };
    double d = 0;
    // Row i's entry lists the three rows left once row i is removed.
    const int rowsOf[4][3] = {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}};
    for (int i = 0; i < 4; ++i) {
        double minor = det3(rowsOf[i][0], rowsOf[i][1], rowsOf[i][2], 0, 1, 2);
        // The cofactor sign is (-1)^(i+3): minus for rows 0 and 2, plus for 1 and 3. For a matrix
        // made from a Matrix3, only m[3][3] = 1 is non-zero in the last column, so d is the upper
        // 3x3 determinant.
        d += ((i + 3) % 2 == 0 ? 1 : -1) * m[i][3] * minor;
    }
    // Beyond the float range the conversion itself would be undefined.
    if (std::fabs(d) > FLT_MAX) return d < 0 ? -HUGE_VALF : HUGE_VALF;
    return static_cast<float>(d);
}

Point3 operator*(const Point3& p, const GMatrix& m) { return p * m.ExtractMatrix3(); }
