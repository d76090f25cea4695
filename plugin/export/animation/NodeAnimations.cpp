// A node's animation in the scene document: one key frame at every time the
// animator keyed its transform, each with the node's whole world transform
// at that time; and its note tracks as they stand.
#include <algorithm>

#include <tinyxml.h>

#include "IGame/IGame.h"
#include "KeyTimes.h"
#include "SceneElements.h"
#include "WrittenNumbers.h"
#include "SceneGeometry.h"
#include "TavrelSceneExporter.h"
#include "mesh_animation_settings.h"
#include "notetrack.h"
#include "text_helpers.h"
#include "vocabulary.h"

namespace Tavrel {

namespace {

// The engine's words for how a track interpolates, by the host controller
// that holds the keys.
struct InterpolationWords {
    IGameControlType type;
    const char* attribute;
    ULONG_ID linearClass;
    const char* linear;
    const char* other;
};
const InterpolationWords kInterpolations[] = {
    {IGAME_POS, "interpolationMode", LININTERP_POSITION_CLASS_ID, "linear", "spline"},
    {IGAME_ROT, "rotationInterpolationMode", LININTERP_ROTATION_CLASS_ID, "linear", "spherical"},
};

void SetSettingOr(TiXmlElement* element, const char* attribute, const KeyedValues& values, const CStr& key,
                  const CStr& fallback) {
    CStr value = fallback;
    values.Get(key, value);
    SetSettingAttribute(element, attribute, value);
}

CStr SecondsText(TimeValue t) { return FloatToString(static_cast<float>(t) / TIME_TICKSPERSEC); }

}  // namespace

void TavrelSceneExporter::WriteNodeAnimations(IGameNode* node, const KeyedValues& nodeSettings,
                                              TiXmlElement* nodeElement) {
    KeyTimeList times;
    CollectTransformKeyTimes(times, node);
    if (times.empty()) return;
    // The engine's animations begin at 0. Kept in order, so that keys before
    // 0 cannot put the key frames out of time order.
    auto zero = std::lower_bound(times.begin(), times.end(), 0);
    if (zero == times.end() || *zero != 0) times.insert(zero, 0);
    if (times.size() < 2) return;

    TiXmlElement* animation = AddElement(AddElement(nodeElement, "animations"), "animation");
    SetSettingOr(animation, "name", nodeSettings, Key::kAnimationName, node->GetName());
    SetSettingOr(animation, "enable", nodeSettings, Key::kAnimationEnabled, Word::kTrue);
    SetSettingOr(animation, "loop", nodeSettings, Key::kAnimationLooped, Word::kTrue);
    if (IGameControl* control = node->GetIGameControl())
        for (const InterpolationWords& words : kInterpolations)
            if (Control* keys = control->GetMaxControl(words.type))
                animation->SetAttribute(words.attribute,
                                        keys->ClassID() == Class_ID(words.linearClass, 0) ? words.linear : words.other);

    for (TimeValue t : times) {
        TiXmlElement* keyframe = AddElement(animation, "keyframe");
        keyframe->SetAttribute("time", SecondsText(t).data());
        GMatrix world = node->GetWorldTM(t);
        FixMirroredMatrix(world);
        const Point3 translation = world.Translation() * settings.scale;
        const Point3 scaling = ScaleOf(world);
        AddVectorElement(keyframe, "translation", translation.x, translation.y, translation.z);
        AddQuaternionElement(keyframe, RotationOf(world));
        AddVectorElement(keyframe, "scale", scaling.x, scaling.y, scaling.z);
    }
    animation->SetAttribute("length", SecondsText(times.back()).data());
}

void TavrelSceneExporter::WriteNoteTracks(TiXmlElement* nodeElement, const KeyedValues& nodeSettings, INode* node) {
    TiXmlElement* tracks = AddElement(nodeElement, "noteTracks");
    for (int i = 0; i < node->NumNoteTracks(); ++i) {
        TiXmlElement* track = AddElement(tracks, "noteTrack");
        CStr nameKey;
        nameKey.printf(KeyFormat::kNoteTrackName.data(), i + 1);
        CopySetting(track, "name", nodeSettings, nameKey);
        DefNoteTrack* keys = NoteKeysOf(node->GetNoteTrack(i));
        for (int k = 0; keys && k < keys->NumKeys(); ++k) {
            TiXmlElement* note = AddElement(track, "note");
            note->SetAttribute("time", SecondsText(keys->keys[k]->time).data());
            AddCDATAText(note, keys->keys[k]->note);
        }
    }
}

}  // namespace Tavrel
