// A bone bound mirrored at a scale whose square no float holds (2e19 along
// one axis) is bound in the engine as the host binds it: the mirror is kept,
// as it is for a scale a float squares (1e19), so the engine's bind pose of
// the bone is the host's, scaled twice as far along that axis.
#include <OgreBone.h>
#include <OgreMatrix3.h>
#include <OgreSkeleton.h>

#include <cmath>
#include <string>

#include "EngineCharacter.h"
#include "SkinnedCharacter.h"
#include "SkinnedLimb.h"
#include "scene_export_fixture.h"

namespace {

class HugeBindScaleEngineTest : public testexport::SceneExportTest {
protected:
    // Lower's bind pose relative to Upper, as the engine reads it from the
    // skeleton: its rotation times its scale.
    Ogre::Matrix3 EngineBindOfLower(float scale) {
        scene = &GetCOREInterface()->NewScene();
        testexport::SkinnedLimb limb = testexport::BuildSkinnedLimb(*scene, {});
        testexport::ScaleOf(limb.lower)->SetDefault(PointValue(Point3(-scale, 1, 1)));
        limb.skin->boneInitTMs[1] = limb.lower->GetNodeTM(0);
        SetSceneSettings("upAxis=y");
        EXPECT_EQ(ExportFromFolder(), 1);
        testexport::EngineCharacter engine(directory.string(), "Limb.mesh", "Limb.skeleton");
        const Ogre::Bone* lower = engine.Skeleton().getBone("Lower");
        Ogre::Matrix3 rotation;
        lower->getOrientation().ToRotationMatrix(rotation);
        Ogre::Matrix3 scaled;
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                scaled[row][column] = rotation[row][column] * lower->getScale()[column];
        return scaled;
    }
};

TEST_F(HugeBindScaleEngineTest, AMirroredBindScaleTooLargeToSquareKeepsItsMirror) {
    const Ogre::Matrix3 squared = EngineBindOfLower(1e19f);
    const Ogre::Matrix3 huge = EngineBindOfLower(2e19f);
    // Mirrored: the engine's bind turns space inside out.
    EXPECT_LT(squared.Determinant(), 0);
    // The host's X, the axis that is scaled, is the engine's: its column
    // doubles, within the float's precision at that scale, and the others
    // stay.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            SCOPED_TRACE(std::to_string(row) + ", " + std::to_string(column));
            const float expected = squared[row][column] * (column == 0 ? 2.0f : 1.0f);
            EXPECT_NEAR(huge[row][column], expected, column == 0 ? 2e19f * 1e-5f : 1e-5f);
        }
}

}  // namespace
