/*
 * Exposes an object's parameter-block entries as named properties, read at whatever time is asked.
 * They are built once per object, on first request.
 */
#include "IGame/IGame.h"

namespace {

PropType TypeOf(const IParamBlock2* block, int index) {
    if (!block) return IGAME_UNKNOWN_PROP;
    // Only float and int parameters get a usable type. Any other type is unknown, so every
    // GetPropertyValue overload refuses it.
    switch (block->GetParamDef(block->IndextoID(index)).type) {
        case TYPE_FLOAT: return IGAME_FLOAT_PROP;
        case TYPE_INT: return IGAME_INT_PROP;
        default: return IGAME_UNKNOWN_PROP;
    }
}

}  // namespace

IGameProperty::IGameProperty(const char* name, IParamBlock2* block, int index)
    : name_(name), type_(TypeOf(block, index)), block_(block), index_(index) {
    read_ = [block, index](TimeValue t) {
        Interval valid = FOREVER;
        const ParamID id = block->IndextoID(index);
        float number = 0;
        int whole = 0;
        // A float read is tried first, then an int read. A parameter that is neither reads as all
        // zeros.
        if (block->GetValue(id, t, number, valid)) return Point4(number, 0, 0, 0);
        if (block->GetValue(id, t, whole, valid)) return Point4(static_cast<float>(whole), 0, 0, 0);
        return Point4();
    };
}

IGameProperty* IPropertyContainer::GetProperty(int index) {
    return index >= 0 && index < GetNumberOfProperties() ? properties_[static_cast<size_t>(index)].get() : nullptr;
}

IGameProperty* IPropertyContainer::QueryProperty(const char* name) {
    if (!name) return nullptr;
    for (auto& property : properties_)
        if (std::string(property->GetName()) == name) return property.get();
    return nullptr;
}

IPropertyContainer* IGameObject::GetIPropertyContainer() {
    if (!properties_) {
        properties_ = std::make_unique<IPropertyContainer>();
        // Properties are added from every block in block order, and within a block in parameter
        // order.
        if (Object* object = GetMaxObject())
            for (int b = 0; b < object->NumParamBlocks(); ++b)
                if (IParamBlock2* block = object->GetParamBlock2(b))
                    for (int i = 0; i < block->NumParams(); ++i)
                        properties_->Add(std::make_unique<IGameProperty>(
                            block->GetParamDef(block->IndextoID(i)).int_name, block, i));
    }
    return properties_.get();
}
