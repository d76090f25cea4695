// IGame's typed properties: a named value that is read at a time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "IGame/IGameMatrix.h"
#include "iparamb2.h"

enum PropType {
    IGAME_UNKNOWN_PROP = 0,
    IGAME_FLOAT_PROP = 1,
    IGAME_POINT3_PROP = 2,
    IGAME_INT_PROP = 3,
    IGAME_STRING_PROP = 4,
    IGAME_POINT4_PROP = 5,
};

class IGameControl;
class IGameProperty;

// The properties IGame finds for an object, by name.
class IPropertyContainer {
public:
    int GetNumberOfProperties() const { return static_cast<int>(properties_.size()); }
    IGameProperty* GetProperty(int index);
    // The property of that name (compared exactly), or none.
    IGameProperty* QueryProperty(const char* name);
    // Stand-in: adds a property that the container owns.
    void Add(std::unique_ptr<IGameProperty> property) { properties_.push_back(std::move(property)); }

private:
    std::vector<std::unique_ptr<IGameProperty>> properties_;
};

class IGameProperty {
public:
    using Reader = std::function<Point4(TimeValue)>;
    IGameProperty(const char* name, PropType type, Reader read) : name_(name), type_(type), read_(std::move(read)) {}
    // A property backed by parameter `index` of a block of the second kind:
    // a float or integer parameter reads as one, a node parameter has no
    // value of its own (GetPropertyNode finds its node).
    IGameProperty(const char* name, IParamBlock2* block, int index);

    const char* GetName() const { return name_.c_str(); }
    PropType GetType() const { return type_; }
    // Each form reads a property of its own type; another type gives false.
    bool GetPropertyValue(float& f, TimeValue t = TIME_NegInfinity, bool percent = false) const;
    bool GetPropertyValue(int& i, TimeValue t = TIME_NegInfinity) const;
    bool GetPropertyValue(Point3& p, TimeValue t = TIME_NegInfinity) const;
    bool GetPropertyValue(Point4& p, TimeValue t = TIME_NegInfinity) const;
    bool IsPBlock2() const { return block_ != nullptr; }
    IParamBlock2* GetMaxParamBlock2() { return block_; }
    int GetParamBlockIndex() const { return index_; }
    bool IsPropAnimated() const { return false; }
    IGameControl* GetIGameControl() { return nullptr; }

private:
    std::string name_;
    PropType type_;
    Reader read_;
    IParamBlock2* block_ = nullptr;
    int index_ = -1;
};
