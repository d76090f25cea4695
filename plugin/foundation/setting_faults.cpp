#include "setting_faults.h"

#include <algorithm>
#include <iterator>

#include "export_settings.h"
#include "lod_values.h"
#include "messages.h"
#include "number_text.h"
#include "object_settings.h"
#include "resource.h"
#include "scene_settings.h"
#include "settings_serializer.h"
#include "string_list.h"
#include "text_helpers.h"
#include "vocabulary.h"

namespace Tavrel {

namespace {

// How the export reads a number setting, and so what it uses for a text
// that is no number.
enum class Reading {
    Number,    // the leading number, else 0
    Whole,     // the leading whole number, else 0
    Positive,  // the leading number when above 0; otherwise not set
    Copied,    // the text as written, into a document
    Vector,    // three numbers separated by commas, each the leading number
    Scale,     // a unit word or a factor, optionally "/" and a divisor
};

struct NumberSetting {
    const CStr* key;
    Reading reading;
};

// The level-of-detail values are left out of these tables: the mesh export
// names each one it cannot use, with its node.
const NumberSetting kSceneNumbers[] = {
    {&Key::kScale, Reading::Scale},
    {&Key::kEnvironmentNear, Reading::Number},
    {&Key::kEnvironmentFar, Reading::Number},
    {&Key::kFogExpDensity, Reading::Copied},
    {&Key::kShadowColor, Reading::Vector},
    {&Key::kShadowTextureSize, Reading::Copied},
    {&Key::kShadowTextureCount, Reading::Copied},
    {&Key::kPhysicsSpaceHashMinLevel, Reading::Copied},
    {&Key::kPhysicsSpaceHashMaxLevel, Reading::Copied},
    {&Key::kPhysicsSpaceOctreeDepth, Reading::Copied},
    {&Key::kContactGroupSetupCount, Reading::Whole},
};

const NumberSetting kNodeNumbers[] = {
    {&Key::kChildOrder, Reading::Whole},
    {&Key::kSkeletonAnimationSampleInterval, Reading::Positive},
    {&Key::kSkeletonAnimationSampleRate, Reading::Positive},
    {&Key::kVertexAnimationSampleInterval, Reading::Positive},
    {&Key::kVertexAnimationSampleRate, Reading::Positive},
    {&Key::kMeshAnimationSampleInterval, Reading::Positive},
    {&Key::kMeshAnimationSampleRate, Reading::Positive},
    {&Key::kNumTexCoordSets, Reading::Copied},
    {&Key::kCurvature, Reading::Copied},
    {&Key::kScale, Reading::Copied},
    {&Key::kBow, Reading::Copied},
    {&Key::kCommonDirection, Reading::Vector},
    {&Key::kCommonUpVector, Reading::Vector},
    {&Key::kDiffuseColor, Reading::Vector},
    {&Key::kSleepiness, Reading::Copied},
    {&Key::kLinearDamping, Reading::Copied},
    {&Key::kAngularDamping, Reading::Copied},
    {&Key::kMaterialHardness, Reading::Copied},
    {&Key::kMaterialFriction, Reading::Copied},
    {&Key::kMaterialBounciness, Reading::Copied},
    {&Key::kMaterialDensity, Reading::Copied},
    {&Key::kLinearKd, Reading::Copied},
    {&Key::kLinearKs, Reading::Copied},
    {&Key::kAngularKd, Reading::Copied},
    {&Key::kAngularKs, Reading::Copied},
};

// The yes/no settings of a node: read with ParseBool (any other word is
// yes), or copied into a document as written.
struct YesNoSetting {
    const CStr* key;
    bool copied;
};

const YesNoSetting kNodeYesNos[] = {
    {&Key::kIsUserDataCDATA, false},     {&Key::kGenerateLod, false},        {&Key::kIsModel, false},
    {&Key::kIgnoreChildren, false},      {&Key::kSimpleMesh, false},         {&Key::kExportPhysics, false},
    {&Key::kMakeUpright, false},         {&Key::kHasVolumeSensor, false},    {&Key::kHasAccelerationSensor, false},
    {&Key::kHasInclineSensor, false},    {&Key::kIsStatic, true},            {&Key::kEnable, true},
    {&Key::kDrawFirst, true},            {&Key::kNormals, true},             {&Key::kAnimationEnabled, true},
    {&Key::kAnimationLooped, true},      {&Key::kVertexBufferUseShadow, true}, {&Key::kIndexBufferUseShadow, true},
    {&Key::kPhysicsEnabled, true},       {&Key::kContactsEnabled, true},
};

// The keys the export reads from a node that its settings record does not
// hold: the dialogs do not edit them, users write them by hand.
const CStr* const kExportOnlyNodeKeys[] = {
    &Key::kName,          &Key::kGraphicsType,       &Key::kNumTexCoordSets,    &Key::kExportPhysics,
    &Key::kPhysicsEnabled, &Key::kPhysicsShape,      &Key::kSleepiness,         &Key::kLinearDamping,
    &Key::kAngularDamping, &Key::kMakeUpright,       &Key::kHasVolumeSensor,    &Key::kVolumeSensorName,
    &Key::kHasAccelerationSensor, &Key::kAccelerationSensorName, &Key::kHasInclineSensor,
    &Key::kInclineSensorName, &Key::kBreakMode,      &Key::kContactsEnabled,    &Key::kBody,
    &Key::kMode,          &Key::kLinearKd,           &Key::kLinearKs,           &Key::kAngularKd,
    &Key::kAngularKs,     &Key::kSolidReference,     &Key::kMaterialType,       &Key::kMaterialHardness,
    &Key::kMaterialFriction, &Key::kMaterialBounciness, &Key::kMaterialDensity, &Key::kContactGroup,
    &Key::kJointAxis,
};

bool IsNumber(const CStr& text) { return IsOneNumber(text.data(), text.str().size()); }

// A unit word or a factor, and a divisor when there is one; the empty unit
// of "/2" reads as the plain factor 1.
bool IsScaleText(const CStr& text) {
    const CStr unit = SplitScaleUnit(text);
    const CStr divisor = SplitScaleDivisor(text);
    const bool unitRead = unit.isNull() || IsNumber(unit) || IsScaleUnitWord(unit);
    return unitRead && (divisor.isNull() || IsNumber(divisor));
}

// Three numbers separated by commas, as ParseVector3 reads them.
bool IsVectorText(const CStr& text) {
    const CStr trimmed = Trimmed(text);
    const int first = trimmed.first(',');
    const int last = trimmed.last(',');
    if (first < 0 || first == last) return false;
    return IsNumber(trimmed.Substr(0, first)) && IsNumber(trimmed.Substr(first + 1, last - first - 1)) &&
           IsNumber(trimmed.Substr(last + 1, trimmed.Length() - last - 1));
}

CStr WhyText(LodFault fault) { return LodFaultText(fault); }

// The fault of one set number setting, if its text is none of its kind.
bool NumberFault(const KeyedValue& entry, Reading reading, float usedScale, SettingFault& fault) {
    const CStr& text = entry.value;
    fault = {SettingFault::Kind::NotANumber, entry.key, text, WhyText(LodFault::NotANumber), CStr()};
    switch (reading) {
        case Reading::Number:
            if (IsNumber(text)) return false;
            fault.used = FloatToString(ParseFloat(text));
            return true;
        case Reading::Whole:
            if (IsWholeNumberText(text.data(), text.str().size())) return false;
            if (IsNumber(text)) fault.why = WhyText(LodFault::NotAWholeNumber);
            fault.used = IntToString(ParseInt(text));
            return true;
        case Reading::Positive: {
            if (IsNumber(text)) return false;
            const float read = ParseFloat(text);
            fault.used = read > 0 ? FloatToString(read) : CStr(LoadResourceString(IDS_NONE_SHOWN));
            return true;
        }
        case Reading::Copied:
            if (IsNumber(text)) return false;
            fault.kind = SettingFault::Kind::NotANumberCopied;
            return true;
        case Reading::Vector: {
            if (IsVectorText(text)) return false;
            fault.why = LoadResourceString(IDS_SETTING_NOT_THREE_NUMBERS);
            const auto v = ParseVector3(text);
            fault.used = Vector3ToString(v[0], v[1], v[2]);
            return true;
        }
        case Reading::Scale:
            if (IsScaleText(text)) return false;
            fault.used = FloatToString(usedScale);
            return true;
    }
    return false;
}

template <std::size_t N>
void AddNumberFaults(const NumberSetting (&settings)[N], const KeyedValues& values, float usedScale,
                     const std::vector<bool>& skipped, std::vector<SettingFault>& faults) {
    for (const KeyedValue& entry : values.entries) {
        if (entry.value.isNull() || skipped[static_cast<std::size_t>(&entry - values.entries.data())]) continue;
        for (const NumberSetting& setting : settings) {
            SettingFault fault;
            if (EqualsNoCase(entry.key, *setting.key) && NumberFault(entry, setting.reading, usedScale, fault))
                faults.push_back(fault);
        }
    }
}

bool IsNodeKey(const CStr& key) {
    if (ObjectSettingsSerializer::ReadsSetting(key)) return true;
    if (std::any_of(std::begin(kExportOnlyNodeKeys), std::end(kExportOnlyNodeKeys),
                    [&](const CStr* known) { return EqualsNoCase(key, *known); }))
        return true;
    // The axes of a joint are numbered as the export asks for them:
    // "jointAxis1", "jointAxis2", ...
    const int prefix = Key::kJointAxis.Length();
    const CStr number = key.Substr(prefix, key.Length() - prefix);
    return StartsWithNoCase(Key::kJointAxis, key) && !number.isNull() && number[0] >= '1' && number[0] <= '9' &&
           IsWholeNumberText(number.data(), number.str().size());
}

// For each entry of the block's settings: whether its line lies in the free
// user data, which holds the user's own text and no settings.
std::vector<bool> UserDataEntries(const KeyedValues& values, const CStr& inner) {
    std::vector<bool> inUserData(values.entries.size(), false);
    CStr marker;
    if (!values.Get(Key::kUserDataMarker, marker) || marker.isNull()) return inUserData;
    StringList lines;
    SplitString(lines, inner, '\n');
    int first = -1, second = -1;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        CStr line = lines[static_cast<std::size_t>(i)];
        if (line.Length() > 0 && line[line.Length() - 1] == '\r') line = line.Substr(0, line.Length() - 1);
        if (line != marker) continue;
        if (first < 0) {
            first = i;
        } else {
            second = i;
            break;
        }
    }
    if (second < 0) return inUserData;
    for (std::size_t i = 0; i < values.entries.size(); ++i)
        inUserData[i] = values.entries[i].line > first && values.entries[i].line < second;
    return inUserData;
}

}  // namespace

std::vector<SettingFault> SceneSettingFaults(const KeyedValues& sceneSettings, float usedScale) {
    std::vector<SettingFault> faults;
    AddNumberFaults(kSceneNumbers, sceneSettings, usedScale, std::vector<bool>(sceneSettings.entries.size(), false),
                    faults);
    return faults;
}

std::vector<SettingFault> NodeSettingFaults(const CStr& userPropertyText) {
    std::vector<SettingFault> faults;
    SettingsBlock block;
    if (!block.Find(userPropertyText)) return faults;
    const KeyedValues values(block.inner);
    const std::vector<bool> inUserData = UserDataEntries(values, block.inner);

    AddNumberFaults(kNodeNumbers, values, 1.0f, inUserData, faults);
    for (std::size_t i = 0; i < values.entries.size(); ++i) {
        const KeyedValue& entry = values.entries[i];
        if (inUserData[i]) continue;
        if (!IsNodeKey(entry.key)) {
            faults.push_back({SettingFault::Kind::UnknownKey, entry.key, entry.value, CStr(), CStr()});
            continue;
        }
        if (entry.value.isNull() || IsYesNoWord(entry.value)) continue;
        for (const YesNoSetting& setting : kNodeYesNos) {
            if (!EqualsNoCase(entry.key, *setting.key)) continue;
            if (setting.copied)
                faults.push_back({SettingFault::Kind::UnknownYesNoCopied, entry.key, entry.value, CStr(), CStr()});
            else
                faults.push_back({SettingFault::Kind::UnknownYesNo, entry.key, entry.value, CStr(), Word::kTrue});
        }
    }
    return faults;
}

}  // namespace Tavrel
