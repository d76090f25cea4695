// The parameter blocks of a pass (27 parameters) and of a texture unit (35):
// per parameter its declared type, default, dimension and how the default is
// set. Names are string-table texts, one per index from a first id.
#pragma once

#include "iparamb.h"

namespace Tavrel {

enum class Dimension { Default, Color255, Percent };
// How a default is written: by the declared type, or (the texture unit's
// frame duration, declared an integer) through the float setter.
enum class Setter { ByType, Float };

struct ParameterRow {
    ParamType type;
    float number;  // integers, booleans and floats
    DWORD rgb;     // colours, packed 8-bit, red in the low byte
    Dimension dimension;
    Setter setter;
};

struct ParameterTable {
    const ParameterRow* rows;
    int count;
    UINT firstNameId;
    // Whether an index outside the table is measured by the host's default
    // dimension (the texture unit's answer) or not at all (the pass's).
    bool defaultDimensionOutside;
};

constexpr int kPassParameterCount = 27;
constexpr int kTextureUnitParameterCount = 35;
const ParameterTable& PassParameters();
const ParameterTable& TextureUnitParameters();

// A new block of version 1 with every parameter at its default, set in index
// order at time 0.
IParamBlock* CreateDefaultBlock(const ParameterTable& table);
void SetDefaults(IParamBlock& block, const ParameterTable& table);

// How the owner of a block of `table` answers its messages: a change empties
// `validity`; name requests are answered for the indices of the table and
// dimension requests for them and, as the table says, for any other index
// (REF_STOP either way); the track view is asked to show a parameters level.
RefResult AnswerAsParameterOwner(const ParameterTable& table, PartID partID, RefMessage message,
                                 Interval& validity);

}  // namespace Tavrel
