// The skeleton XML serializer. The reader checks what the engine would take
// on trust: bone ids run from 0 without gaps (the engine's bone list and its
// binary writer walk every handle below the bone count), no bone becomes its
// own ancestor (the engine would recurse through the loop for ever), every
// attribute it needs is there, and every number it reads is finite (a NaN
// scale reaches an assertion of the engine's, which ends the process).

#include "OgreXMLSkeletonSerializer.h"

#include "MeshXmlValues.h"
#include "ReplacingFile.h"
#include "TextDocument.h"

#include <OgreAnimation.h>
#include <OgreAnimationTrack.h>
#include <OgreBone.h>
#include <OgreKeyFrame.h>
#include <OgreLogManager.h>
#include <OgreSkeleton.h>
#include <tinyxml.h>

#include <limits>
#include <memory>

namespace Ogre {

using namespace Tavrel::MeshXml;
using Tavrel::ForEachChildElement;

namespace {

// Every progress line goes to the engine's log manager singleton, so one must exist before any
// import or export is called.
void LogLine(const String& text)
{
    LogManager::getSingleton().logMessage(text);
}

Vector3 ReadVector(const TiXmlElement& element, const char* source)
{
    // Each of x, y and z is required, with no default: unlike a scale, a position, translate or
    // axis that lacks one of them is an error.
    return Vector3(RequiredFloat(element, "x", source), RequiredFloat(element, "y", source),
                   RequiredFloat(element, "z", source));
}

// A uniform "factor", else "x", "y" and "z", each 1 where absent.
Vector3 ReadScale(const TiXmlElement& element, const char* source)
{
    // The presence of factor alone decides the branch, and then any x, y or z beside it are
    // ignored: factor="2" with x="5" gives (2, 2, 2). Without factor, a scale with only x="3"
    // gives (3, 1, 1).
    if (element.Attribute("factor"))
        return Vector3(RequiredFloat(element, "factor", source));
    return Vector3(OptionalFloat(element, "x", 1.0f, source), OptionalFloat(element, "y", 1.0f, source),
                   OptionalFloat(element, "z", 1.0f, source));
}

// "angle" in radians about the first "axis" child of element.
Quaternion ReadRotation(TiXmlElement& element, const char* source)
{
    const TiXmlElement* axis = element.FirstChildElement("axis");
    // Only the first axis child is read; without one, the message gives the parent's tag and line.
    if (!axis)
        OGRE_EXCEPT(Exception::ERR_INTERNAL_ERROR,
                    "Missing 'axis' element expected under parent '" + element.ValueStr() + "' (line " +
                        std::to_string(Tavrel::LineOf(element)) + ")",
                    source);
    return Quaternion(Radian(RequiredFloat(element, "angle", source)), ReadVector(*axis, source));
}

Bone& NamedBone(const Skeleton& skeleton, const TiXmlElement& element, const char* attribute, const char* source)
{
    // The engine's lookup by name raises for a name it does not know rather than returning null,
    // so the pointer is dereferenced without a check.
    return *skeleton.getBone(RequiredAttribute(element, attribute, source));
}

TiXmlElement* AddChild(TiXmlElement* parent, const char* name)
{
    // Once linked, the new element is owned by parent, which frees it; LinkEndChild hands back the
    // same node, so ToElement returns it.
    return parent->LinkEndChild(new TiXmlElement(name))->ToElement();
}

void SetFloat(TiXmlElement* e, const char* name, Real value)
{
    e->SetAttribute(name, FormatFloat(value));
}

void SetVector(TiXmlElement* e, const Vector3& v)
{
    SetFloat(e, "x", v.x);
    SetFloat(e, "y", v.y);
    SetFloat(e, "z", v.z);
}

// "angle" on element and an "axis" child, from the engine's quaternion.
void SetRotation(TiXmlElement* element, const Quaternion& rotation)
{
    Radian angle;
    Vector3 axis;
    // The quaternion is stored as an angle and an axis, the form ReadRotation reads back. For the
    // identity the engine gives angle 0 about the x axis, so the axis child that the reader
    // requires is still written.
    rotation.ToAngleAxis(angle, axis);
    SetFloat(element, "angle", angle.valueRadians());
    SetVector(AddChild(element, "axis"), axis);
}

void AddScaleUnlessUnit(TiXmlElement* parent, const Vector3& scale)
{
    // A unit scale is left out because the reader takes a missing scale as 1 on every axis; the
    // test is exact, so (1, 1, 1.0001) is still written.
    if (scale != Vector3::UNIT_SCALE)
        SetVector(AddChild(parent, "scale"), scale);
}

} // namespace

XMLSkeletonSerializer::XMLSkeletonSerializer() = default;
XMLSkeletonSerializer::~XMLSkeletonSerializer() = default;

void XMLSkeletonSerializer::importSkeleton(Skeleton* skeleton, const String& filename)
{
    // The file is loaded as text, and the whole read happens in the overload below, run on the
    // loaded document.
    ReadTextFile(filename, "skeleton", "XMLSkeletonSerializer::importSkeleton",
                 [&](Tavrel::TextDocument& document) { importSkeleton(skeleton, document); });
}

void XMLSkeletonSerializer::importSkeleton(Skeleton* skeleton, Tavrel::TextDocument& document)
{
    LogLine("XMLSkeletonSerializer: reading XML data from " + document.ValueStr() + "...");
    TiXmlElement* root = document.RootElement();
    // A document without a root is refused before any bone is created.
    if (!root)
        OGRE_EXCEPT(Exception::ERR_ITEM_NOT_FOUND, "Skeleton XML '" + document.ValueStr() + "' has no root element",
                    "XMLSkeletonSerializer::importSkeleton");

    // Without a bones element nothing is read, animations and links included, and the skeleton
    // stays empty.
    if (TiXmlElement* bones = root->FirstChildElement("bones")) {
        // Bones are created by name and id first because the hierarchy, pose and track passes all
        // find them by name and fail on any they cannot find.
        readBoneNames(bones, skeleton);
        // A skeleton of root bones has no hierarchy, but still its pose and
        // its animations.
        if (TiXmlElement* hierarchy = root->FirstChildElement("bonehierarchy"))
            readBoneHierarchy(hierarchy, skeleton);
        readBones(bones, skeleton);
        // The bones as read are the pose that the animations start from.
        skeleton->setBindingPose();
        if (TiXmlElement* animations = root->FirstChildElement("animations"))
            readAnimations(animations, skeleton);
        if (TiXmlElement* links = root->FirstChildElement("animationlinks"))
            readAnimationLinks(links, skeleton);
    }
    document.ReadUnreadLists();
    LogLine("XMLSkeletonSerializer: Finished. Running SkeletonSerializer...");
}

void XMLSkeletonSerializer::readBoneNames(TiXmlElement* element, Skeleton* skeleton)
{
    static const char* const source = "XMLSkeletonSerializer::readBoneNames";
    LogLine("XMLSkeletonSerializer: Reading Bones name...");
    ForEachChildElement(*element, nullptr, [&](TiXmlElement& e) {
        const char* name = RequiredAttribute(e, "name", source);
        // Handles are 16 bits; the engine itself refuses those past its bone limit.
        const size_t id = RequiredCount(e, "id", std::numeric_limits<unsigned short>::max(), source);
        skeleton->createBone(name, static_cast<unsigned short>(id));
    });
    // getNumBones runs to the highest id plus one, so ids 0, 1 and 3 give four slots and the empty
    // slot 2 fails here. The check runs only after every bone is created, so it reports the lowest
    // gap.
    for (unsigned short handle = 0; handle < skeleton->getNumBones(); ++handle)
        if (!skeleton->getBone(handle))
            Fail("Bone ids must run from 0 without a gap, but no bone has the id " + std::to_string(handle), *element,
                 source);
}

void XMLSkeletonSerializer::readBoneHierarchy(TiXmlElement* element, Skeleton* skeleton)
{
    static const char* const source = "XMLSkeletonSerializer::readBoneHierarchy";
    LogLine("XMLSkeletonSerializer: Reading Hierarchy data...");
    ForEachChildElement(*element, nullptr, [&](TiXmlElement& e) {
        Bone& bone = NamedBone(*skeleton, e, "bone", source);
        Bone& parent = NamedBone(*skeleton, e, "parent", source);
        // The walk goes up from the would-be parent; meeting the bone on the way means that
        // linking would close a loop. With B already under A, the entry bone A, parent B visits B,
        // then A, and fails; a bone named as its own parent fails on the first step.
        for (const Node* n = &parent; n; n = n->getParent())
            if (n == &bone)
                Fail("Bone '" + bone.getName() + "' cannot be a child of '" + parent.getName() +
                         "', which it already is an ancestor of",
                     e, source);
        // The engine's addChild raises for a bone that already has a parent, so each bone can be
        // named as a child only once.
        parent.addChild(&bone);
    });
}

void XMLSkeletonSerializer::readBones(TiXmlElement* element, Skeleton* skeleton)
{
    static const char* const source = "XMLSkeletonSerializer::readBones";
    LogLine("XMLSkeletonSerializer: Reading Bones data...");
    ForEachChildElement(*element, nullptr, [&](TiXmlElement& e) {
        Bone& bone = NamedBone(*skeleton, e, "name", source);
        // Position and rotation are read before either is set, so a missing rotation leaves the
        // bone as it was; a bad scale is read last, after both have been set.
        const Vector3 position = ReadVector(RequiredChild(e, "position", source), source);
        const Quaternion orientation = ReadRotation(RequiredChild(e, "rotation", source), source);
        const TiXmlElement* scale = e.FirstChildElement("scale");
        bone.setPosition(position);
        bone.setOrientation(orientation);
        // A pose with no scale element sets unit scale outright instead of keeping whatever the
        // bone had.
        bone.setScale(scale ? ReadScale(*scale, source) : Vector3::UNIT_SCALE);
    });
}

void XMLSkeletonSerializer::readAnimations(TiXmlElement* element, Skeleton* skeleton)
{
    static const char* const source = "XMLSkeletonSerializer::readAnimations";
    LogLine("XMLSkeletonSerializer: Reading Animations data...");
    ForEachChildElement(*element, "animation", [&](TiXmlElement& e) {
        const String name = RequiredAttribute(e, "name", source);
        const Real length = RequiredFloat(e, "length", source);
        Animation* animation = skeleton->createAnimation(name, length);
        // The file holds no interpolation mode, so every imported animation is linear.
        animation->setInterpolationMode(Animation::IM_LINEAR);
        LogLine("Animation: nom: " + name + " et longueur: " + FormatFloat(length));

        // tracks must exist but may hold no track, which gives an animation with no tracks.
        ForEachChildElement(RequiredChild(e, "tracks", source), "track", [&](TiXmlElement& t) {
            Bone& bone = NamedBone(*skeleton, t, "bone", source);
            // The engine finds a track's bone by the track's handle, when it
            // animates and when it drops identity tracks, so the handle is the
            // bone's own.
            NodeAnimationTrack* track = animation->createNodeTrack(bone.getHandle(), &bone);
            readKeyFrames(&RequiredChild(t, "keyframes", source), track);
        });
    });
}

void XMLSkeletonSerializer::readKeyFrames(TiXmlElement* element, NodeAnimationTrack* track)
{
    static const char* const source = "XMLSkeletonSerializer::readKeyFrames";
    // The bone's name, quoted, labels any message about this track's frames.
    const std::string bone = "bone '" + track->getAssociatedNode()->getName() + "'";
    std::size_t count = 0;
    ForEachChildElement(*element, "keyframe", [&](TiXmlElement& e) {
        // This runs before the frame is created, with count carried from frame to frame of the one
        // track.
        CountTrackKeyFrame(count, bone, e, source);
        // A frame starts from the engine's defaults of zero translation, identity rotation and
        // unit scale; only the parts present replace them, so a frame with just rotate keeps the
        // rest.
        TransformKeyFrame* keyFrame = track->createNodeKeyFrame(RequiredFloat(e, "time", source));
        if (const TiXmlElement* translate = e.FirstChildElement("translate"))
            keyFrame->setTranslate(ReadVector(*translate, source));
        if (TiXmlElement* rotate = e.FirstChildElement("rotate"))
            keyFrame->setRotation(ReadRotation(*rotate, source));
        if (const TiXmlElement* scale = e.FirstChildElement("scale"))
            keyFrame->setScale(ReadScale(*scale, source));
    });
}

void XMLSkeletonSerializer::readAnimationLinks(TiXmlElement* element, Skeleton* skeleton)
{
    static const char* const source = "XMLSkeletonSerializer::readAnimationLinks";
    LogLine("XMLSkeletonSerializer: Reading Animations links...");
    ForEachChildElement(*element, "animationlink", [&](TiXmlElement& e) {
        // A missing scale reads as 1; the writer always writes one.
        skeleton->addLinkedSkeletonAnimationSource(RequiredAttribute(e, "skeletonName", source),
                                                   OptionalFloat(e, "scale", 1.0f, source));
    });
}

void XMLSkeletonSerializer::exportSkeleton(const Skeleton* skeleton, const String& filename)
{
    LogLine("XMLSkeletonSerializer writing  skeleton data to " + filename + "...");
    auto document = std::make_unique<TiXmlDocument>();
    // The root is owned by the document, which the unique pointer frees on return or when a failed
    // save throws.
    TiXmlElement* root = document->LinkEndChild(new TiXmlElement("skeleton"))->ToElement();
    LogLine("Populating DOM...");
    writeBones(root, skeleton);

    const unsigned short animationCount = skeleton->getNumAnimations();
    LogLine("Exporting animations, count=" + std::to_string(animationCount));
    // animations is written even when there are none, while animationlinks appears only with at
    // least one link.
    TiXmlElement* animations = AddChild(root, "animations");
    for (unsigned short i = 0; i < animationCount; ++i) {
        const Animation* animation = skeleton->getAnimation(i);
        LogLine("Exporting animation: " + animation->getName());
        writeAnimation(animations, skeleton, animation);
        LogLine("Animation exported.");
    }

    const Skeleton::LinkedSkeletonAnimSourceList& links = skeleton->getLinkedSkeletonAnimationSources();
    if (!links.empty()) {
        LogLine("Exporting animation links.");
        TiXmlElement* linksElement = AddChild(root, "animationlinks");
        for (const LinkedSkeletonAnimationSource& link : links) {
            TiXmlElement* e = AddChild(linksElement, "animationlink");
            e->SetAttribute("skeletonName", link.skeletonName);
            SetFloat(e, "scale", link.scale);
        }
    }

    LogLine("DOM populated, writing XML file..");
    // A failed save becomes the engine's write error, naming the file.
    if (!Tavrel::SaveXmlDocument(*document, filename))
        OGRE_EXCEPT(Exception::ERR_CANNOT_WRITE_TO_FILE, "Cannot write skeleton XML file '" + filename + "'",
                    "XMLSkeletonSerializer::exportSkeleton");
    LogLine("XMLSkeletonSerializer export successful.");
}

void XMLSkeletonSerializer::writeBones(TiXmlElement* root, const Skeleton* skeleton)
{
    LogLine("Exporting bones..");
    TiXmlElement* bones = AddChild(root, "bones");
    const unsigned short boneCount = skeleton->getNumBones();
    LogLine("There are " + std::to_string(boneCount) + " bones.");
    // Walking handles rather than the bone list makes each id the bone's handle; an empty slot
    // writes nothing.
    for (unsigned short handle = 0; handle < boneCount; ++handle) {
        LogLine("   Exporting Bone number " + std::to_string(handle));
        const Bone* bone = skeleton->getBone(handle);
        if (!bone)
            continue;
        TiXmlElement* e = AddChild(bones, "bone");
        e->SetAttribute("id", std::to_string(bone->getHandle()));
        e->SetAttribute("name", bone->getName());
        SetVector(AddChild(e, "position"), bone->getPosition());
        SetRotation(AddChild(e, "rotation"), bone->getOrientation());
        AddScaleUnlessUnit(e, bone->getScale());
    }
    LogLine("Bones exported.");

    // The hierarchy comes after all the bones, as the reader creates every bone before it parents
    // any; root bones get no entry.
    TiXmlElement* hierarchy = AddChild(root, "bonehierarchy");
    for (unsigned short handle = 0; handle < boneCount; ++handle) {
        const Bone* bone = skeleton->getBone(handle);
        if (const Node* parent = bone ? bone->getParent() : nullptr) {
            TiXmlElement* e = AddChild(hierarchy, "boneparent");
            e->SetAttribute("bone", bone->getName());
            e->SetAttribute("parent", parent->getName());
        }
    }
}

void XMLSkeletonSerializer::writeAnimation(TiXmlElement* animations, const Skeleton* skeleton,
                                           const Animation* animation)
{
    TiXmlElement* e = AddChild(animations, "animation");
    e->SetAttribute("name", animation->getName());
    SetFloat(e, "length", animation->getLength());
    TiXmlElement* tracks = AddChild(e, "tracks");
    // The track list is keyed by handle, which is the fallback when a track has no node.
    for (const auto& [handle, track] : animation->_getNodeTrackList()) {
        const Node* node = track->getAssociatedNode();
        // A track with no node takes the bone at its handle if the handle is in range; one still
        // without a node is dropped, as the reader could not name its bone.
        if (!node && handle < skeleton->getNumBones())
            node = skeleton->getBone(handle);
        if (!node)
            continue;
        TiXmlElement* t = AddChild(tracks, "track");
        t->SetAttribute("bone", node->getName());
        TiXmlElement* keyFrames = AddChild(t, "keyframes");
        // Translation and rotation are written for every frame, scale only when it differs from
        // unit.
        for (unsigned short k = 0; k < track->getNumKeyFrames(); ++k) {
            const TransformKeyFrame* keyFrame = track->getNodeKeyFrame(k);
            TiXmlElement* kf = AddChild(keyFrames, "keyframe");
            SetFloat(kf, "time", keyFrame->getTime());
            SetVector(AddChild(kf, "translate"), keyFrame->getTranslate());
            SetRotation(AddChild(kf, "rotate"), keyFrame->getRotation());
            AddScaleUnlessUnit(kf, keyFrame->getScale());
        }
    }
}

} // namespace Ogre
