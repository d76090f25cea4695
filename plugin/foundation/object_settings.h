// A node's settings record, kept in a marked block of its user-property text.
#pragma once

#include <vector>

#include "common_settings.h"
#include "settings_serializer.h"

namespace Tavrel {

struct BufferSettings {
    CStr usage;
    CStr useShadow;
};

struct NoteTrackEntry {
    int index = 0;  // zero-based note-track index; stored one-based
    CStr name;
};

struct ObjectSettings : UserDataSettings, LodSettings {
    CStr type;
    CStr visibility;
    CStr targetType;
    CStr isModel;
    CStr modelName;
    CStr animationName;
    CStr animationEnabled;
    CStr animationLooped;
    std::vector<NoteTrackEntry> noteTracks;
    CStr renderQueue;
    CStr isStatic;
    BufferSettings vertexBuffer;
    BufferSettings indexBuffer;
    CStr meshName;
    CStr simpleMesh;
    CStr skeletonName;
    CStr vertexAnimationType;
    CStr skeletonAnimationSampleInterval;
    CStr skeletonAnimationSampleRate;
    CStr vertexAnimationSampleInterval;
    CStr vertexAnimationSampleRate;
    CStr meshAnimationSampleInterval;
    CStr meshAnimationSampleRate;
    CStr removeBoneTranslation;
    CStr file;
    CStr itemType;
    CStr enable;
    CStr drawFirst;
    CStr scale;
    CStr curvature;
    CStr bow;
    CStr billboardSetType;
    CStr origin;
    CStr commonDirection;
    CStr commonUpVector;
    CStr rotationType;
    CStr diffuseColor;
    CStr normals;
    CStr ignoreChildren;
    CStr childSorting;
    CStr childOrder;

    // Empties the values that equal their defaults, before the record is stored.
    void ClearDefaults();
};

class ObjectSettingsSerializer : public SettingsSerializer {
public:
    ObjectSettings settings;

    // Whether the key is one the record holds, as a load reads it.
    static bool ReadsSetting(const CStr& key);

protected:
    bool ReadValue(const CStr& key, const CStr& value, int line, std::vector<int>& usedLines) override;
    void WriteValues(CStr& out, const CStr& lineEnd) const override;
};

// Empties a usage of "static" and a shadow flag of "true".
void ClearBufferSettingsDefaults(BufferSettings& buffer);

// The two parts of a "renderQueue" value "queue + offset": the queue word,
// and the offset (empty when there is none).
CStr SplitRenderQueueName(const CStr& renderQueue);
CStr SplitRenderQueueOffset(const CStr& renderQueue);

// One "\r\n"-ended line per note-track entry: its name.
void AppendSecondsAsLines(const std::vector<NoteTrackEntry>& entries, CStr& out);

}  // namespace Tavrel
