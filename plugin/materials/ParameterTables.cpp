#include "ParameterTables.h"

#include <vector>

#include "MaterialTexts.h"

namespace Tavrel {
namespace {

constexpr Setter T = Setter::ByType;
constexpr Dimension D = Dimension::Default;
constexpr Dimension C = Dimension::Color255;
constexpr Dimension P = Dimension::Percent;

constexpr DWORD Grey(DWORD v) { return v | (v << 8) | (v << 16); }

const ParameterRow kPassRows[kPassParameterCount] = {
    {TYPE_RGBA, 0, Grey(178), C, T},       // ambient
    {TYPE_RGBA, 0, Grey(178), C, T},       // diffuse
    {TYPE_RGBA, 0, Grey(229), C, T},       // specular
    {TYPE_FLOAT, 20.0f, 0, P, T},          // glossiness
    {TYPE_FLOAT, 100.0f, 0, P, T},         // opacity
    {TYPE_RGBA, 0, Grey(0), C, T},         // emissive
    {TYPE_INT, 0, 0, D, T},                // source blend: One
    {TYPE_INT, 1, 0, D, T},                // destination blend: Zero
    {TYPE_INT, 1, 0, D, T},                // shading: Gouraud
    {TYPE_BOOL, 1, 0, D, T},               // depth check
    {TYPE_BOOL, 1, 0, D, T},               // depth write
    {TYPE_INT, 3, 0, D, T},                // depth function: Less Equal
    {TYPE_INT, 0, 0, D, T},                // depth bias
    {TYPE_INT, 1, 0, D, T},                // alpha function: Always Pass
    {TYPE_INT, 0, 0, D, T},                // alpha value
    {TYPE_BOOL, 1, 0, D, T},               // lighting
    {TYPE_BOOL, 1, 0, D, T},               // colour write
    {TYPE_INT, 8, 0, D, T},                // maximum lights
    {TYPE_BOOL, 0, 0, D, T},               // once per light
    {TYPE_INT, 3, 0, D, T},                // supported light type: All
    {TYPE_INT, 1, 0, D, T},                // hardware cull: Clockwise
    {TYPE_INT, 1, 0, D, T},                // software cull: Back
    {TYPE_INT, 0, 0, D, T},                // fog: None
    {TYPE_RGBA, 0, Grey(178), C, T},       // fog colour
    {TYPE_FLOAT, 100.0f, 0, D, T},         // fog start
    {TYPE_FLOAT, 10000.0f, 0, D, T},       // fog end
    {TYPE_FLOAT, 0.002f, 0, D, T},         // fog density
};

const ParameterRow kTextureUnitRows[kTextureUnitParameterCount] = {
    {TYPE_INT, 1, 0, D, T},                // texture type: 2D
    {TYPE_INT, 0, 0, D, T},                // map channel
    {TYPE_INT, 2, 0, D, T},                // colour blend: Modulate
    {TYPE_INT, 1, 0, D, T},                // colour source: Texture
    {TYPE_INT, 0, 0, D, T},                // colour destination: Current
    {TYPE_FLOAT, 0.0f, 0, D, T},           // colour blend alpha
    {TYPE_RGBA, 0, Grey(255), D, T},       // manual colour 1
    {TYPE_RGBA, 0, Grey(255), D, T},       // manual colour 2
    {TYPE_INT, 2, 0, D, T},                // alpha blend: Modulate
    {TYPE_INT, 1, 0, D, T},                // alpha source: Texture
    {TYPE_INT, 0, 0, D, T},                // alpha destination: Current
    {TYPE_FLOAT, 0.0f, 0, D, T},           // alpha blend alpha
    {TYPE_FLOAT, 1.0f, 0, D, T},           // manual alpha 1
    {TYPE_FLOAT, 1.0f, 0, D, T},           // manual alpha 2
    {TYPE_INT, 2, 0, D, T},                // fallback source: Dest Color
    {TYPE_INT, 1, 0, D, T},                // fallback destination: Zero
    {TYPE_INT, 1.0f, 0, D, Setter::Float}, // frames duration
    {TYPE_INT, 0, 0, D, T},                // environment mapping: Off
    {TYPE_INT, 0, 0, D, T},                // addressing: Wrap
    {TYPE_INT, 2, 0, D, T},                // filtering: Trilinear
    {TYPE_INT, 3, 0, D, T},                // maximum anisotropy
    {TYPE_FLOAT, 0.0f, 0, D, T},           // scroll u
    {TYPE_FLOAT, 0.0f, 0, D, T},           // scroll v
    {TYPE_FLOAT, 1.0f, 0, D, T},           // scale u
    {TYPE_FLOAT, 1.0f, 0, D, T},           // scale v
    {TYPE_FLOAT, 0.0f, 0, D, T},           // rotate
    {TYPE_FLOAT, 0.0f, 0, D, T},           // animated scroll u
    {TYPE_FLOAT, 0.0f, 0, D, T},           // animated scroll v
    {TYPE_FLOAT, 0.0f, 0, D, T},           // animated rotate
    {TYPE_INT, 0, 0, D, T},                // transform type: Scroll U
    {TYPE_INT, 0, 0, D, T},                // wave type: Sine
    {TYPE_FLOAT, 1.0f, 0, D, T},           // base
    {TYPE_FLOAT, 0.2f, 0, D, T},           // frequency
    {TYPE_FLOAT, 0.0f, 0, D, T},           // phase
    {TYPE_FLOAT, 0.0f, 0, D, T},           // amplitude
};

const ParameterTable kPassTable{kPassRows, kPassParameterCount, 183, false};
const ParameterTable kTextureUnitTable{kTextureUnitRows, kTextureUnitParameterCount, 210, true};

ParamDimension* DimensionOf(Dimension d) {
    switch (d) {
    case Dimension::Color255: return stdColor255Dim;
    case Dimension::Percent: return stdPercentDim;
    case Dimension::Default: break;
    }
    return defaultDim;
}

}  // namespace

const ParameterTable& PassParameters() { return kPassTable; }
const ParameterTable& TextureUnitParameters() { return kTextureUnitTable; }

void SetDefaults(IParamBlock& block, const ParameterTable& table) {
    for (int i = 0; i < table.count; ++i) {
        const ParameterRow& row = table.rows[i];
        if (row.type == TYPE_RGBA) block.SetValue(i, 0, Color(row.rgb));
        else if (row.type == TYPE_FLOAT || row.setter == Setter::Float) block.SetValue(i, 0, row.number);
        else block.SetValue(i, 0, static_cast<int>(row.number));
    }
}

IParamBlock* CreateDefaultBlock(const ParameterTable& table) {
    std::vector<ParamBlockDescID> records;
    for (int i = 0; i < table.count; ++i)
        records.push_back(ParamBlockDescID{table.rows[i].type, nullptr, FALSE, static_cast<DWORD>(i)});
    IParamBlock* block = CreateParameterBlock(records.data(), table.count, 1);
    SetDefaults(*block, table);
    return block;
}

RefResult AnswerAsParameterOwner(const ParameterTable& table, PartID partID, RefMessage message,
                                 Interval& validity) {
    if (message == REFMSG_CHANGE) {
        validity = NEVER;
        return REF_SUCCEED;
    }
    if (message == REFMSG_WANT_SHOWPARAMLEVEL) {
        if (auto* answer = reinterpret_cast<BOOL*>(partID)) *answer = TRUE;
        return REF_STOP;
    }
    if (message != REFMSG_GET_PARAM_NAME && message != REFMSG_GET_PARAM_DIM) return REF_SUCCEED;
    if (message == REFMSG_GET_PARAM_NAME) {
        auto* request = reinterpret_cast<GetParamName*>(partID);
        if (request && request->index >= 0 && request->index < table.count)
            request->name = MaterialText(table.firstNameId + static_cast<UINT>(request->index));
        return REF_STOP;
    }
    auto* request = reinterpret_cast<GetParamDim*>(partID);
    if (!request) return REF_STOP;
    if (request->index >= 0 && request->index < table.count)
        request->dim = DimensionOf(table.rows[request->index].dimension);
    else if (table.defaultDimensionOutside)
        request->dim = defaultDim;
    return REF_STOP;
}

}  // namespace Tavrel
