// The stand-in's own math against values worked out by hand.
#include <gtest/gtest.h>

#include "expect_geometry.h"

#include <cmath>

#include "IGame/IGameMatrix.h"
#include "matrix3.h"

namespace {
constexpr float kHalfPi = 1.57079632679f;
constexpr float kEps = 1e-5f;


// Both quaternions are of unit length, so a dot product of about ±1 means the same rotation.
void ExpectSameRotation(const Quat& a, const Quat& b) {
    // q and -q are the same rotation.
    float d = std::fabs(QDot(a, b));
    EXPECT_NEAR(d, 1.0f, kEps) << a.x << " " << a.y << " " << a.z << " " << a.w;
}
}  // namespace

// Points are row vectors, so p * (A * B) applies A first: (1,0,0) turned becomes (0,1,0), then
// moved becomes (1,3,3).
TEST(HostMatrixTest, ProductsApplyTheLeftMatrixFirst) {
    Matrix3 turn = RotateZMatrix(kHalfPi);  // counter-clockwise: x goes to y
    Matrix3 move = TransMatrix(Point3(1, 2, 3));
    ExpectPoint(Point3(1, 0, 0) * (turn * move), 1, 3, 3);
    ExpectPoint(Point3(1, 0, 0) * (move * turn), -2, 2, 3);  // (2,2,3) turned
    // Scaling (1,1,1) gives (2,3,4), then the move adds (1,2,3) for (3,5,7).
    Matrix3 scaled = ScaleMatrix(Point3(2, 3, 4)) * move;
    ExpectPoint(Point3(1, 1, 1) * scaled, 3, 5, 7);
}

// The inverse has the reciprocal scales, and its translation is -(1/2, 2/4, 3/5) = (-0.5, -0.5,
// -0.6).
TEST(HostMatrixTest, InverseOfAScaledTranslatedMatrix) {
    Matrix3 m = ScaleMatrix(Point3(2, 4, 5));
    m.SetTrans(Point3(1, 2, 3));
    Matrix3 inv = Inverse(m);
    ExpectPoint(inv[0], 0.5f, 0, 0);
    ExpectPoint(inv[1], 0, 0.25f, 0);
    ExpectPoint(inv[2], 0, 0, 0.2f);
    ExpectPoint(inv[3], -0.5f, -0.5f, -0.6f);
    // A matrix with a negative scale, two rotations and a move is checked only through its product
    // with its inverse.
    Matrix3 general = ScaleMatrix(Point3(2, -3, 1)) * RotateXMatrix(0.3f) * RotateZMatrix(1.1f) * TransMatrix(Point3(4, 5, 6));
    EXPECT_TRUE((general * Inverse(general)).Equals(Matrix3(), 1e-5f));
    // A singular matrix has no inverse: the stand-in answers the identity.
    EXPECT_TRUE(Inverse(ScaleMatrix(Point3(1, 0, 1))) == Matrix3());
}

TEST(HostMatrixTest, DeterminantIsTheVolumeWithItsSign) {
    // A scale's determinant is the product 2·3·4, and one negative axis makes it negative.
    EXPECT_FLOAT_EQ(ScaleMatrix(Point3(2, 3, 4)).Determinant(), 24);
    EXPECT_FLOAT_EQ(ScaleMatrix(Point3(-1, 1, 1)).Determinant(), -1);
    // The rows form a triangular 3×3 part with diagonal 1, 1, 3, so the determinant is 3; the
    // translation row does not count.
    Matrix3 shear(Point3(1, 2, 0), Point3(0, 1, 0), Point3(0, 0, 3), Point3(7, 8, 9));
    EXPECT_FLOAT_EQ(shear.Determinant(), 3);
    EXPECT_FLOAT_EQ(GMatrix(shear).Determinant(), 3);
    EXPECT_FLOAT_EQ(GMatrix(ScaleMatrix(Point3(-2, 1, 1))).Determinant(), -2);
}

// The quaternion's z and w are the sine and cosine of π/4, yet its matrix turns x to -y, against
// RotateZMatrix.
TEST(HostQuatTest, AngleAxisTurnsClockwiseAsTheHostDoes) {
    Quat q(AngAxis(Point3(0, 0, 1), kHalfPi));
    EXPECT_NEAR(q.z, std::sqrt(0.5f), kEps);
    EXPECT_NEAR(q.w, std::sqrt(0.5f), kEps);
    Matrix3 m;
    q.MakeMatrix(m);
    ExpectPoint(Point3(1, 0, 0) * m, 0, -1, 0);
    // The counter-clockwise matrix gives the quaternion of the negative angle.
    ExpectSameRotation(Quat(RotateZMatrix(kHalfPi)), Quat(AngAxis(Point3(0, 0, 1), -kHalfPi)));
    ExpectSameRotation(Quat(RotateXMatrix(0.4f)), Quat(AngAxis(Point3(1, 0, 0), -0.4f)));
}

TEST(HostQuatTest, MatrixAndBackGiveTheSameRotation) {
    // The cases include angles close to π and the identity, where converting a matrix back to a
    // quaternion is hardest.
    const Quat cases[] = {Quat(AngAxis(Point3(1, 2, 3), 0.7f)), Quat(AngAxis(Point3(0, 1, 0), 3.1f)),
                          Quat(AngAxis(Point3(-1, 0, 0), 2.9f)), Quat(AngAxis(Point3(0, 0, 1), 3.14159f)), Quat()};
    for (const Quat& q : cases) {
        Matrix3 m;
        q.MakeMatrix(m);
        ExpectSameRotation(Quat(m), q);
    }
}

// The product's matrix equals ma * mb, the same order Matrix3 products use, and a times its
// inverse is the identity.
TEST(HostQuatTest, ProductRotatesByTheLeftFactorFirst) {
    Quat a(AngAxis(Point3(1, 0, 0), 0.5f));
    Quat b(AngAxis(Point3(0, 1, 1), 1.2f));
    Matrix3 ma, mb, mab;
    a.MakeMatrix(ma);
    b.MakeMatrix(mb);
    (a * b).MakeMatrix(mab);
    EXPECT_TRUE(mab.Equals(ma * mb, 1e-5f));
    ExpectSameRotation(a * a.Inverse(), Quat());
}

TEST(HostQuatTest, AngAxisOfAQuaternion) {
    // The axis (0,3,0) comes back normalised as (0,1,0), and the identity quaternion gives an
    // angle of 0.
    AngAxis aa(Quat(AngAxis(Point3(0, 3, 0), 1.25f)));
    EXPECT_NEAR(aa.angle, 1.25f, kEps);
    ExpectPoint(aa.axis, 0, 1, 0);
    AngAxis none{Quat()};
    EXPECT_FLOAT_EQ(none.angle, 0);
}

TEST(GMatrixTest, DecompositionGivesScaleRotationTranslation) {
    Quat q(AngAxis(Point3(1, 1, 0), 0.8f));
    Matrix3 r;
    q.MakeMatrix(r);
    // The matrix is built as scale, then rotation, then move, and the decomposition must give each
    // part back.
    GMatrix g(ScaleMatrix(Point3(2, 3, 4)) * r * TransMatrix(Point3(5, 6, 7)));
    ExpectPoint(g.Scaling(), 2, 3, 4);
    ExpectPoint(g.Translation(), 5, 6, 7);
    ExpectSameRotation(g.Rotation(), q);
}

// One negative axis is split as a negative scale on all three with a rotation of positive
// determinant, since -1 on three axes is itself a mirror; rebuilding must still give m.
TEST(GMatrixTest, MirroredMatrixSplitsIntoProperRotationAndNegativeScale) {
    Matrix3 r = RotateZMatrix(0.6f);
    Matrix3 m = ScaleMatrix(Point3(-2, 3, 4)) * r * TransMatrix(Point3(1, 0, 0));
    GMatrix g(m);
    ExpectPoint(g.Scaling(), -2, -3, -4);
    Matrix3 rot;
    g.Rotation().MakeMatrix(rot);
    EXPECT_GT(rot.Determinant(), 0);
    Matrix3 rebuilt = ScaleMatrix(g.Scaling()) * rot * TransMatrix(g.Translation());
    EXPECT_TRUE(rebuilt.Equals(m, 1e-5f));
}

TEST(GMatrixTest, ProductAndInverseAgreeWithTheHostMatrix) {
    Matrix3 a = RotateYMatrix(0.3f) * TransMatrix(Point3(1, 2, 3));
    Matrix3 b = ScaleMatrix(Point3(2, 2, 2)) * RotateXMatrix(-1.0f);
    EXPECT_TRUE((GMatrix(a) * GMatrix(b)).ExtractMatrix3().Equals(a * b, 1e-5f));
    EXPECT_TRUE((GMatrix(a) * GMatrix(a).Inverse()).ExtractMatrix3().Equals(Matrix3(), 1e-5f));
    // A GMatrix keeps the fourth column, so the translation row has w equal to 1.
    EXPECT_FLOAT_EQ(GMatrix(a).GetRow(3).w, 1);
}
