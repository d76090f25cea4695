/*
 * Reads and writes a node's ObjectSettings record as key-value lines, through tables that tie each
 * key to a field. ReadValue tries the common settings first, then note-track names, then the node,
 * placement, buffer and object-type tables, and stops at the first that takes the key. WriteValues
 * writes the same groups in the order they are stored: note tracks after the node fields, buffers
 * after placement. ClearDefaults empties the values equal to their defaults, so storing the record
 * leaves no lines for them.
 */
#include "object_settings.h"

#include "settings_fields.h"
#include "settings_lines.h"
#include "vocabulary.h"

namespace Tavrel {

namespace {

// The record's own texts, in their stored order; the note tracks and the
// buffers are written between them (see WriteValues).
const TextField<ObjectSettings> kNodeFields[] = {
    {&Key::kType, &ObjectSettings::type},
    {&Key::kVisibility, &ObjectSettings::visibility},
    {&Key::kTargetType, &ObjectSettings::targetType},
    {&Key::kIsModel, &ObjectSettings::isModel},
    {&Key::kModelName, &ObjectSettings::modelName},
    {&Key::kAnimationName, &ObjectSettings::animationName},
    {&Key::kAnimationEnabled, &ObjectSettings::animationEnabled},
    {&Key::kAnimationLooped, &ObjectSettings::animationLooped},
};

// These are written after the note-track lines and before the buffer lines.
const TextField<ObjectSettings> kPlacementFields[] = {
    {&Key::kRenderQueue, &ObjectSettings::renderQueue},
    {&Key::kIsStatic, &ObjectSettings::isStatic},
};

// "curvature" is stored before "scale".
const TextField<ObjectSettings> kObjectTypeFields[] = {
    {&Key::kMeshName, &ObjectSettings::meshName},
    {&Key::kSimpleMesh, &ObjectSettings::simpleMesh},
    {&Key::kSkeletonName, &ObjectSettings::skeletonName},
    {&Key::kVertexAnimationType, &ObjectSettings::vertexAnimationType},
    {&Key::kSkeletonAnimationSampleInterval, &ObjectSettings::skeletonAnimationSampleInterval},
    {&Key::kSkeletonAnimationSampleRate, &ObjectSettings::skeletonAnimationSampleRate},
    {&Key::kVertexAnimationSampleInterval, &ObjectSettings::vertexAnimationSampleInterval},
    {&Key::kVertexAnimationSampleRate, &ObjectSettings::vertexAnimationSampleRate},
    {&Key::kMeshAnimationSampleInterval, &ObjectSettings::meshAnimationSampleInterval},
    {&Key::kMeshAnimationSampleRate, &ObjectSettings::meshAnimationSampleRate},
    {&Key::kRemoveBoneTranslation, &ObjectSettings::removeBoneTranslation},
    {&Key::kFile, &ObjectSettings::file},
    {&Key::kItemType, &ObjectSettings::itemType},
    {&Key::kEnable, &ObjectSettings::enable},
    {&Key::kDrawFirst, &ObjectSettings::drawFirst},
    {&Key::kCurvature, &ObjectSettings::curvature},
    {&Key::kScale, &ObjectSettings::scale},
    {&Key::kBow, &ObjectSettings::bow},
    {&Key::kBillboardSetType, &ObjectSettings::billboardSetType},
    {&Key::kOrigin, &ObjectSettings::origin},
    {&Key::kCommonDirection, &ObjectSettings::commonDirection},
    {&Key::kCommonUpVector, &ObjectSettings::commonUpVector},
    {&Key::kRotationType, &ObjectSettings::rotationType},
    {&Key::kDiffuseColor, &ObjectSettings::diffuseColor},
    {&Key::kNormals, &ObjectSettings::normals},
    {&Key::kIgnoreChildren, &ObjectSettings::ignoreChildren},
    {&Key::kChildSorting, &ObjectSettings::childSorting},
    {&Key::kChildOrder, &ObjectSettings::childOrder},
};

// Ties a key to one text in one of the two buffer records through two member pointers: first the
// buffer within ObjectSettings, then the text within that buffer. This way four keys share the two
// BufferSettings members.
struct BufferField {
    const CStr* key;
    BufferSettings ObjectSettings::*buffer;
    CStr BufferSettings::*field;
};

const BufferField kBufferFields[] = {
    {&Key::kVertexBufferUsage, &ObjectSettings::vertexBuffer, &BufferSettings::usage},
    {&Key::kVertexBufferUseShadow, &ObjectSettings::vertexBuffer, &BufferSettings::useShadow},
    {&Key::kIndexBufferUsage, &ObjectSettings::indexBuffer, &BufferSettings::usage},
    {&Key::kIndexBufferUseShadow, &ObjectSettings::indexBuffer, &BufferSettings::useShadow},
};

// ClearDefaults empties each listed field when it equals its word; a field not listed here keeps
// its value.
const DefaultText<ObjectSettings> kDefaults[] = {
    {&ObjectSettings::isModel, &Word::kFalse},
    {&ObjectSettings::animationEnabled, &Word::kTrue},
    {&ObjectSettings::animationLooped, &Word::kTrue},
    {&ObjectSettings::renderQueue, &Word::RenderQueue::kMain},
    {&ObjectSettings::isStatic, &Word::kFalse},
    {&ObjectSettings::simpleMesh, &Word::kFalse},
    {&ObjectSettings::enable, &Word::kTrue},
    {&ObjectSettings::drawFirst, &Word::kTrue},
    {&ObjectSettings::billboardSetType, &Word::BillboardSetType::kPoint},
    {&ObjectSettings::origin, &Word::BillboardOrigin::kCenter},
    {&ObjectSettings::rotationType, &Word::BillboardRotation::kVertex},
    {&ObjectSettings::normals, &Word::kTrue},
    {&ObjectSettings::ignoreChildren, &Word::kFalse},
};

const DefaultText<BufferSettings> kBufferDefaults[] = {
    {&BufferSettings::usage, &Word::BufferUsage::kStatic},
    {&BufferSettings::useShadow, &Word::kTrue},
};

// The first entry whose key matches without regard to case takes the value. False leaves the
// settings untouched, so the caller can try the next table.
bool ReadBufferField(ObjectSettings& settings, const CStr& key, const CStr& value) {
    for (const BufferField& entry : kBufferFields) {
        if (!EqualsNoCase(key, *entry.key)) continue;
        settings.*entry.buffer.*entry.field = value;
        return true;
    }
    return false;
}

}  // namespace

void ObjectSettings::ClearDefaults() {
    // The common clearing runs before the reduction-type check, so the amount is judged on the
    // type as that clearing leaves it.
    ClearCommonDefaults(*this, *this);
    // The amount means nothing without a reduction type.
    if (lodReductionType.isNull()) lodReductionAmount = CStr();
    ClearDefaultTexts(kDefaults, *this);
    ClearBufferSettingsDefaults(vertexBuffer);
    ClearBufferSettingsDefaults(indexBuffer);
}

bool ObjectSettingsSerializer::ReadValue(const CStr& key, const CStr& value, int line, std::vector<int>& usedLines) {
    // A key taken by the common reader is never looked up in this file's tables.
    if (ReadCommonValue(settings, settings, key, value, line, usedLines, SettingsLines())) return true;
    if (StartsWithNoCase(Key::kNoteTrackName, key)) {
        // "noteTrackName1" is the first note track; without a number, -1.
        settings.noteTracks.push_back({ParseTrailingNumber(key) - 1, value});
    } else if (!ReadTextField(kNodeFields, settings, key, value) &&
               !ReadTextField(kPlacementFields, settings, key, value) && !ReadBufferField(settings, key, value) &&
               !ReadTextField(kObjectTypeFields, settings, key, value)) {
        // An unread key adds nothing to usedLines, so only lines whose keys were taken are marked
        // as used.
        return false;
    }
    usedLines.push_back(line);
    return true;
}

bool ObjectSettingsSerializer::ReadsSetting(const CStr& key) {
    // Reads the key with an empty value into a throwaway serializer. Only whether some table
    // claimed the key matters; the settings it fills are discarded.
    ObjectSettingsSerializer reader;
    std::vector<int> used;
    return reader.ReadValue(key, CStr(), 0, used);
}

void ObjectSettingsSerializer::WriteValues(CStr& out, const CStr& lineEnd) const {
    // The output is replaced, not appended to.
    out = CStr();
    WriteCommonValues(settings, settings, out, lineEnd);
    WriteTextFields(kNodeFields, settings, out, lineEnd);
    // Indices are written one-based: index 0 gives "noteTrackName1", and an entry read without a
    // number (index -1) is written as 0.
    for (const NoteTrackEntry& track : settings.noteTracks)
        AppendNoteTrackNameLine(out, track.index + 1, track.name, lineEnd);
    WriteTextFields(kPlacementFields, settings, out, lineEnd);
    for (const BufferField& entry : kBufferFields) {
        const CStr& value = settings.*entry.buffer.*entry.field;
        // An empty buffer value writes no line, so defaults emptied by ClearBufferSettingsDefaults
        // are not stored.
        if (!value.isNull()) AppendKeyValueLine(out, *entry.key, value, lineEnd);
    }
    WriteTextFields(kObjectTypeFields, settings, out, lineEnd);
}

void ClearBufferSettingsDefaults(BufferSettings& buffer) { ClearDefaultTexts(kBufferDefaults, buffer); }

// Splits at the first '+': "main+2" gives "main" here and "2" from SplitRenderQueueOffset.
CStr SplitRenderQueueName(const CStr& renderQueue) { return TextBefore(renderQueue, renderQueue.first('+')); }

CStr SplitRenderQueueOffset(const CStr& renderQueue) { return TextAfter(renderQueue, renderQueue.first('+')); }

// Only the names are appended; the note-track indices are dropped.
void AppendSecondsAsLines(const std::vector<NoteTrackEntry>& entries, CStr& out) {
    AppendFieldAsLines(entries, &NoteTrackEntry::name, out);
}

}  // namespace Tavrel
