// IGame's matrix: four rows of four, row vectors as in the host, so that
// A * B applies A first. Made from a host Matrix3 by adding the column
// (0, 0, 0, 1).
#pragma once

#include "matrix3.h"

using GRow = Point4;

class GMatrix {
public:
    GMatrix() { SetIdentity(); }
    GMatrix(const Matrix3& m);

    GRow& operator[](int i) { return rows_[i]; }
    const GRow& operator[](int i) const { return rows_[i]; }
    const GRow& GetRow(int i) const { return rows_[i]; }
    void SetRow(int i, const GRow& r) { rows_[i] = r; }
    void SetIdentity();

    GMatrix operator*(const GMatrix& m) const;
    GMatrix& operator*=(const GMatrix& m) { return *this = *this * m; }
    bool operator==(const GMatrix& m) const;

    Matrix3 ExtractMatrix3() const;
    // The parts of the matrix: it equals Scaling, then Rotation, then
    // Translation. A mirrored matrix (negative determinant) gives a proper
    // rotation and a scaling whose three components are negative.
    Point3 Translation() const;
    Quat Rotation() const;
    Point3 Scaling() const;
    GMatrix Inverse() const;
    float Determinant() const;
    int Parity() const { return Determinant() < 0 ? 1 : 0; }

private:
    GRow rows_[4];
};

Point3 operator*(const Point3& p, const GMatrix& m);
