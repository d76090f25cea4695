// Every settings key, keyword value and marker the plug-in reads or writes,
// held once so that a key is spelled identically wherever it is used.
//
// Keys and keyword values compare ignoring case; the markers compare exactly.
// The constants are inline variables: a file that includes this header and
// builds its own static tables from them sees them already constructed.
#pragma once

#include "strclass.h"

namespace Tavrel {

namespace Text {
// Ends every line written by AppendPairsAsLines and SaveToText, including the opening marker's
// line; AppendFieldAsLines and the blank line SaveToText puts before a new block spell CR LF as
// their own literals, which do not follow this constant.
inline const CStr kLineEnd{"\r\n"};
// Found by an exact, case-sensitive search; the first two occurrences bound the block, and every
// occurrence among the user's lines is removed on save. It is not part of the user data marker,
// which continues "--Tavrel" with 'U'.
inline const CStr kSettingsMarker{"--Tavrel--"};
// Marker text, not to be confused with Key::kUserDataMarker, the settings key of the same
// identifier.
inline const CStr kUserDataMarker{"--TavrelUserData--"};
}  // namespace Text

namespace Key {
// User data and identity
inline const CStr kId{"id"};
// Spelled exactly as ChildSorting::kName; equal text alone cannot tell the key from the value.
inline const CStr kName{"name"};
inline const CStr kUserDataReference{"userDataReference"};
// The key named like Text::kUserDataMarker in another namespace; its text is "userDataMarker", not
// the marker itself.
inline const CStr kUserDataMarker{"userDataMarker"};
// Keys compare ignoring case, so the capital CDATA also matches an all-lower spelling.
inline const CStr kIsUserDataCDATA{"isUserDataCDATA"};

// Node keys
inline const CStr kType{"type"};
inline const CStr kGraphicsType{"graphicsType"};
inline const CStr kIgnoreChildren{"ignoreChildren"};
inline const CStr kChildSorting{"childSorting"};
// Spelled exactly as ChildSorting::kChildOrder.
inline const CStr kChildOrder{"childOrder"};
inline const CStr kIsModel{"isModel"};
inline const CStr kModelName{"modelName"};
inline const CStr kVisibility{"visibility"};
inline const CStr kTargetType{"targetType"};
inline const CStr kIsStatic{"isStatic"};
inline const CStr kFile{"file"};
inline const CStr kRenderQueue{"renderQueue"};
inline const CStr kBillboardSetType{"billboardSetType"};
inline const CStr kOrigin{"origin"};
inline const CStr kCommonDirection{"commonDirection"};
inline const CStr kCommonUpVector{"commonUpVector"};
inline const CStr kRotationType{"rotationType"};
inline const CStr kDiffuseColor{"diffuseColor"};
inline const CStr kNumTexCoordSets{"numTexCoordSets"};
inline const CStr kNormals{"normals"};
inline const CStr kAnimationName{"animationName"};
inline const CStr kAnimationEnabled{"animationEnabled"};
inline const CStr kAnimationLooped{"animationLooped"};
// Also the head of KeyFormat::kNoteTrackName; ParseTrailingNumber reads this bare key as number 0.
inline const CStr kNoteTrackName{"noteTrackName"};
inline const CStr kItemType{"itemType"};
inline const CStr kEnable{"enable"};
inline const CStr kDrawFirst{"drawFirst"};
inline const CStr kCurvature{"curvature"};
inline const CStr kScale{"scale"};
inline const CStr kBow{"bow"};
inline const CStr kVertexAnimationType{"vertexAnimationType"};
inline const CStr kSkeletonName{"skeletonName"};
inline const CStr kSimpleMesh{"simpleMesh"};
// Also the head of KeyFormat::kRemoveBoneTranslation, which adds a blank and a name after it.
inline const CStr kRemoveBoneTranslation{"removeBoneTranslation"};
inline const CStr kVertexAnimationSampleInterval{"vertexAnimationSampleInterval"};
inline const CStr kVertexAnimationSampleRate{"vertexAnimationSampleRate"};
inline const CStr kSkeletonAnimationSampleInterval{"skeletonAnimationSampleInterval"};
inline const CStr kSkeletonAnimationSampleRate{"skeletonAnimationSampleRate"};
inline const CStr kMeshAnimationSampleInterval{"meshAnimationSampleInterval"};
inline const CStr kMeshAnimationSampleRate{"meshAnimationSampleRate"};
inline const CStr kMeshName{"meshName"};
inline const CStr kVertexBufferUsage{"vertexBufferUsage"};
inline const CStr kVertexBufferUseShadow{"vertexBufferUseShadow"};
inline const CStr kIndexBufferUsage{"indexBufferUsage"};
inline const CStr kIndexBufferUseShadow{"indexBufferUseShadow"};

// Physics keys
inline const CStr kExportPhysics{"exportPhysics"};
inline const CStr kPhysicsEnabled{"physicsEnabled"};
inline const CStr kPhysicsShape{"physicsShape"};
inline const CStr kPhysicsSpaceType{"physicsSpaceType"};
inline const CStr kPhysicsSpaceHashMinLevel{"physicsSpaceHashMinLevel"};
inline const CStr kPhysicsSpaceHashMaxLevel{"physicsSpaceHashMaxLevel"};
inline const CStr kPhysicsSpaceOctreeDepth{"physicsSpaceOctreeDepth"};
// Begins with the text KeyFormat::kContactGroupSetup formats but ends in letters, so
// ParseTrailingNumber gives 0 for it.
inline const CStr kContactGroupSetupCount{"contactGroupSetupCount"};
// A prefix of contactGroupSetupCount, so a StartsWithNoCase test on it matches both keys.
inline const CStr kContactGroup{"contactGroup"};
inline const CStr kSleepiness{"sleepiness"};
inline const CStr kLinearDamping{"linearDamping"};
inline const CStr kAngularDamping{"angularDamping"};
inline const CStr kMakeUpright{"makeUpright"};
inline const CStr kHasVolumeSensor{"hasVolumeSensor"};
inline const CStr kVolumeSensorName{"volumeSensorName"};
inline const CStr kHasAccelerationSensor{"hasAccelerationSensor"};
inline const CStr kAccelerationSensorName{"accelerationSensorName"};
inline const CStr kHasInclineSensor{"hasInclineSensor"};
inline const CStr kInclineSensorName{"inclineSensorName"};
inline const CStr kBreakMode{"breakMode"};
inline const CStr kContactsEnabled{"contactsEnabled"};
inline const CStr kBody{"body"};
inline const CStr kMode{"mode"};
// linearKd and linearKs differ only in their last letter, as do angularKd and angularKs; folding
// case does not merge them.
inline const CStr kLinearKd{"linearKd"};
inline const CStr kLinearKs{"linearKs"};
inline const CStr kAngularKd{"angularKd"};
inline const CStr kAngularKs{"angularKs"};
inline const CStr kSolidReference{"solidReference"};
inline const CStr kMaterialType{"materialType"};
inline const CStr kMaterialHardness{"materialHardness"};
inline const CStr kMaterialFriction{"materialFriction"};
inline const CStr kMaterialBounciness{"materialBounciness"};
inline const CStr kMaterialDensity{"materialDensity"};
// Also the head of KeyFormat::kJointAxis; the bare key has trailing number 0.
inline const CStr kJointAxis{"jointAxis"};

// Scene keys
inline const CStr kSceneManager{"sceneManager"};
inline const CStr kShadowTechnique{"shadowTechnique"};
inline const CStr kSelfShadow{"selfShadow"};
inline const CStr kShadowColor{"shadowColor"};
inline const CStr kShadowTextureSize{"shadowTextureSize"};
inline const CStr kShadowTextureCount{"shadowTextureCount"};
inline const CStr kShadowCameraType{"shadowCameraType"};
inline const CStr kShadowPlane{"shadowPlane"};
inline const CStr kEnvironmentNear{"environmentNear"};
inline const CStr kEnvironmentFar{"environmentFar"};
inline const CStr kEnvironmentBox{"environmentBox"};
inline const CStr kFogMode{"fogMode"};
inline const CStr kFogExpDensity{"fogExpDensity"};

// Mesh animation keys
inline const CStr kSampleInterval{"sampleInterval"};
// sampleInterval and sampleRate also end the prefixed sample keys above, such as
// "vertexAnimationSampleInterval", so a suffix test matches those too.
inline const CStr kSampleRate{"sampleRate"};
inline const CStr kCopyFirstKeyToLast{"copyFirstKeyToLast"};
// A prefix of exportBoneTree, so a StartsWithNoCase test on it matches both keys.
inline const CStr kExportBone{"exportBone"};
inline const CStr kExportBoneTree{"exportBoneTree"};
inline const CStr kLength{"length"};

// Prefixes of the scene's list entries ("exportMesh Box01=false")
inline const CStr kExportMaterial{"exportMaterial"};
// exportMesh is a prefix of exportMeshes, and exportMaterial of exportMaterials; in the prefixed
// form the prefix is split off at white space, which the export options do not contain.
inline const CStr kExportMesh{"exportMesh"};
inline const CStr kRenameBitmap{"renameBitmap"};
// renameBitmap is a prefix of this key, so a prefix test on renameBitmap matches it as well.
inline const CStr kRenameBitmapExtension{"renameBitmapExtension"};

// Level of detail
inline const CStr kGenerateLod{"generateLod"};
inline const CStr kNumLodLevels{"numLodLevels"};
inline const CStr kLodDistance{"lodDistance"};
inline const CStr kLodReductionType{"lodReductionType"};
inline const CStr kLodPercentReduction{"lodPercentReduction"};
inline const CStr kLodVertexReduction{"lodVertexReduction"};
inline const CStr kLodReductionAmount{"lodReductionAmount"};

// Export options
inline const CStr kExportMeshes{"exportMeshes"};
inline const CStr kExportMaterials{"exportMaterials"};
inline const CStr kPhysicsExportType{"physicsExportType"};
inline const CStr kExportVertexColors{"exportVertexColors"};
inline const CStr kUpAxis{"upAxis"};
inline const CStr kTexCoord2D{"texCoord2D"};
inline const CStr kNoMaterialName{"noMaterialName"};
inline const CStr kSortBoneAssignments{"sortBoneAssignments"};
inline const CStr kExportTextMesh{"exportTextMesh"};
inline const CStr kExportBinaryMesh{"exportBinaryMesh"};
inline const CStr kGenerateTangents{"generateTangents"};
inline const CStr kGenerateEdgeLists{"generateEdgeLists"};
inline const CStr kVertexColorFormat{"vertexColorFormat"};
inline const CStr kEndian{"endian"};
inline const CStr kExportPath{"exportPath"};
inline const CStr kMeshPath{"meshPath"};
inline const CStr kMaterialPath{"materialPath"};
inline const CStr kModelPath{"modelPath"};
inline const CStr kLogPath{"logPath"};
inline const CStr kMaterialFileName{"materialFileName"};
}  // namespace Key

// printf formats of numbered and named keys
namespace KeyFormat {
// With 1 this gives "contactGroupSetup1"; the number follows the text directly, so
// ParseTrailingNumber recovers it.
inline const CStr kContactGroupSetup{"contactGroupSetup%d"};
// The form AppendNoteTrackNameLine writes; "noteTrackName12" reads back as 12 through
// ParseTrailingNumber.
inline const CStr kNoteTrackName{"noteTrackName%d"};
inline const CStr kJointAxis{"jointAxis%d"};
// The blank before %s gives "prefix key" text, which ParsePrefixedKeyValue splits at white space,
// with the formatted name as the key.
inline const CStr kRemoveBoneTranslation{"removeBoneTranslation %s"};
}  // namespace KeyFormat

// Suffixes of the buffer keys ("vertexBuffer" + "Usage")
namespace KeySuffix {
// Appended to "vertexBuffer" or "indexBuffer" these must spell the four buffer keys above exactly,
// since keys are compared whole.
inline const CStr kUsage{"Usage"};
inline const CStr kUseShadow{"UseShadow"};
}  // namespace KeySuffix

namespace Word {
// ParseBool and IsYesNoWord compare these words ignoring case, so "TRUE" and "True" count as well.
inline const CStr kTrue{"true"};
inline const CStr kFalse{"false"};
// The other words a yes/no setting reads as meant (any word but the false
// ones reads as yes).
inline const CStr kYes{"yes"};
inline const CStr kNo{"no"};
// Counted by IsYesNoWord; ParseBool reads it as true, as it does every text but the empty one,
// "false", "no" and "0".
inline const CStr kOne{"1"};
// The default of the numeric settings that the dialogs leave unset.
inline const CStr kZero{"0"};

namespace ObjectType {
// Keyword values compare ignoring case, so "Entity" matches kEntity.
inline const CStr kIgnore{"ignore"};
inline const CStr kEmpty{"empty"};
inline const CStr kEntity{"entity"};
inline const CStr kLight{"light"};
inline const CStr kCamera{"camera"};
inline const CStr kExternal{"external"};
inline const CStr kTerrain{"terrain"};
inline const CStr kSkyBox{"skyBox"};
inline const CStr kSkyDome{"skyDome"};
inline const CStr kSkyPlane{"skyPlane"};
inline const CStr kParticleSystem{"particleSystem"};
inline const CStr kBillboardSet{"billboardSet"};
// billboard is a prefix of billboardSet, and plane ends skyPlane, so only a whole comparison keeps
// these types apart.
inline const CStr kBillboard{"billboard"};
inline const CStr kModelInstance{"modelInstance"};
inline const CStr kPlane{"plane"};
}  // namespace ObjectType

namespace VertexAnimationType {
inline const CStr kMorphOnly{"morphOnly"};
// morph is a prefix of morphOnly.
inline const CStr kMorph{"morph"};
inline const CStr kPose{"pose"};
}  // namespace VertexAnimationType

namespace Visibility {
inline const CStr kVisible{"visible"};
inline const CStr kHidden{"hidden"};
// Each tree form ends in the plain word after "tree", so a suffix test ignoring case would match
// both.
inline const CStr kTreeVisible{"treeVisible"};
inline const CStr kTreeHidden{"treeHidden"};
}  // namespace Visibility

// There is no fifth numbered queue: "main" stands between "queue4" and "queue6".
namespace RenderQueue {
inline const CStr kBackground{"background"};
inline const CStr kSkiesEarly{"skiesEarly"};
inline const CStr kQueue1{"queue1"};
inline const CStr kQueue2{"queue2"};
inline const CStr kWorldGeometry1{"worldGeometry1"};
inline const CStr kQueue3{"queue3"};
inline const CStr kQueue4{"queue4"};
inline const CStr kMain{"main"};
inline const CStr kQueue6{"queue6"};
inline const CStr kQueue7{"queue7"};
inline const CStr kWorldGeometry2{"worldGeometry2"};
inline const CStr kQueue8{"queue8"};
inline const CStr kQueue9{"queue9"};
inline const CStr kSkiesLate{"skiesLate"};
inline const CStr kOverlay{"overlay"};
inline const CStr kMax{"max"};
}  // namespace RenderQueue

namespace ChildSorting {
inline const CStr kName{"name"};
inline const CStr kId{"id"};
// id is a prefix of idNumber; name, id and childOrder spell the same as Key::kName, Key::kId and
// Key::kChildOrder.
inline const CStr kIdNumber{"idNumber"};
inline const CStr kChildOrder{"childOrder"};
}  // namespace ChildSorting

namespace BillboardSetType {
inline const CStr kPoint{"point"};
inline const CStr kOrientedCommon{"orientedCommon"};
inline const CStr kOrientedSelf{"orientedSelf"};
inline const CStr kPerpendicularCommon{"perpendicularCommon"};
inline const CStr kPerpendicularSelf{"perpendicularSelf"};
}  // namespace BillboardSetType

namespace BillboardOrigin {
// Nine positions: the centre, then the eight corner and edge ones listed clockwise from the top
// left.
inline const CStr kCenter{"center"};
inline const CStr kTopLeft{"topLeft"};
inline const CStr kTopCenter{"topCenter"};
inline const CStr kTopRight{"topRight"};
inline const CStr kCenterRight{"centerRight"};
inline const CStr kBottomRight{"bottomRight"};
inline const CStr kBottomCenter{"bottomCenter"};
inline const CStr kBottomLeft{"bottomLeft"};
inline const CStr kCenterLeft{"centerLeft"};
}  // namespace BillboardOrigin

namespace BillboardRotation {
// Spelled exactly as LodReduction::kVertex; the two are separate constants that are equal as text.
inline const CStr kVertex{"vertex"};
inline const CStr kTexCoord{"texCoord"};
}  // namespace BillboardRotation

namespace BufferUsage {
inline const CStr kStatic{"static"};
inline const CStr kDynamic{"dynamic"};
inline const CStr kWriteOnly{"writeOnly"};
// static and dynamic are prefixes of the write-only forms, so only a whole comparison keeps them
// apart.
inline const CStr kStaticWriteOnly{"staticWriteOnly"};
inline const CStr kDynamicWriteOnly{"dynamicWriteOnly"};
}  // namespace BufferUsage

namespace LodReduction {
inline const CStr kVertex{"vertex"};
inline const CStr kPercent{"percent"};
}  // namespace LodReduction

namespace UpAxis {
// Single letters; ignoring case, "Y" and "Z" match as well.
inline const CStr kY{"y"};
inline const CStr kZ{"z"};
}  // namespace UpAxis

namespace ScaleUnit {
inline const CStr kActive{"active"};
inline const CStr kMeters{"meters"};
inline const CStr kKilometers{"kilometers"};
inline const CStr kFeet{"feet"};
inline const CStr kMiles{"miles"};
}  // namespace ScaleUnit

namespace SceneManager {
inline const CStr kGeneric{"generic"};
inline const CStr kExteriorClose{"exteriorClose"};
inline const CStr kExteriorFar{"exteriorFar"};
inline const CStr kExteriorRealFar{"exteriorRealFar"};
}  // namespace SceneManager

namespace VertexColorFormat {
// All lower case, unlike most values here; ignoring case, "Direct3D" and "OpenGL" match too.
inline const CStr kDirect3D{"direct3d"};
inline const CStr kOpenGL{"opengl"};
}  // namespace VertexColorFormat

namespace ByteOrder {
inline const CStr kNative{"native"};
inline const CStr kLittle{"little"};
inline const CStr kBig{"big"};
}  // namespace ByteOrder

namespace ShadowTechnique {
// Spelled exactly as PhysicsExport::kNone.
inline const CStr kNone{"none"};
inline const CStr kStencilModulative{"stencilModulative"};
inline const CStr kStencilAdditive{"stencilAdditive"};
inline const CStr kTextureModulative{"textureModulative"};
inline const CStr kTextureAdditive{"textureAdditive"};
// Each integrated technique begins with the matching texture technique above, so a prefix test
// cannot tell them apart.
inline const CStr kTextureModulativeIntegrated{"textureModulativeIntegrated"};
inline const CStr kTextureAdditiveIntegrated{"textureAdditiveIntegrated"};
}  // namespace ShadowTechnique

namespace ShadowCamera {
inline const CStr kUniform{"uniform"};
// uniform is a prefix of uniformFocused.
inline const CStr kUniformFocused{"uniformFocused"};
inline const CStr kLispsm{"lispsm"};
inline const CStr kPlaneOptimal{"planeOptimal"};
}  // namespace ShadowCamera

namespace TimeScale {
inline const CStr kNormalize{"normalize"};
}  // namespace TimeScale

namespace FogMode {
inline const CStr kLinear{"linear"};
inline const CStr kExp{"exp"};
// exp is a prefix of exp2.
inline const CStr kExp2{"exp2"};
}  // namespace FogMode

// Entries of the bone include/exclude list
namespace BoneChoice {
inline const CStr kBone{"bone"};
// bone is a prefix of boneTree.
inline const CStr kBoneTree{"boneTree"};
inline const CStr kInclude{"include"};
inline const CStr kExclude{"exclude"};
}  // namespace BoneChoice

// Values of "physicsExportType"
namespace PhysicsExport {
inline const CStr kNone{"none"};
inline const CStr kOpal{"opal"};
}  // namespace PhysicsExport

// Values of "texCoord2D" that swap the texture coordinates
namespace TexCoordOrder {
// Upper-case words; keyword values compare ignoring case, so "vw" and "wu" match as well.
inline const CStr kVW{"VW"};
inline const CStr kWU{"WU"};
}  // namespace TexCoordOrder
}  // namespace Word

}  // namespace Tavrel
