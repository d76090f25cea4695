// Shared by the material family's tests: the plug-in's string table as this
// program's own resources, expected chunk streams built by hand, and a slot
// that holds an object as the material editor would.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "animatable.h"
#include "hold.h"
#include "ioapi.h"
#include "libloaderapi.h"
#include "plugin_module.h"

namespace MaterialTests {

using Bytes = std::vector<unsigned char>;

inline Bytes U32(std::uint32_t v) {
    return Bytes{static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v >> 16),
                 static_cast<unsigned char>(v >> 24)};
}
inline Bytes F32(float f) {
    std::uint32_t v = 0;
    std::memcpy(&v, &f, 4);
    return U32(v);
}
inline Bytes Text(const char* s) { return Bytes(s, s + std::strlen(s) + 1); }
inline Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
// A chunk as the stand-in host writes it: id, length with the header, bit 31
// when it holds chunks.
inline Bytes Chunk(std::uint16_t id, const Bytes& data, bool hasChunks = false) {
    std::uint32_t length = static_cast<std::uint32_t>(data.size() + 6) | (hasChunks ? 0x80000000u : 0u);
    return Cat({Bytes{static_cast<unsigned char>(id), static_cast<unsigned char>(id >> 8)}, U32(length), data});
}
// The three chunks every material and map of the family begins with.
inline Bytes Common(const char* name, std::uint32_t flags) {
    return Cat({Chunk(0x4000, Chunk(0x4010, Text(name)), true), Chunk(0x5300, U32(1)), Chunk(0x5000, U32(flags))});
}

inline Bytes Saved(ReferenceMaker& object, IOResult* result = nullptr) {
    HostStandIn::ChunkWriter writer;
    IOResult res = object.Save(&writer);
    if (result) *result = res;
    return writer.Bytes();
}

inline IOResult LoadInto(ReferenceMaker& object, const Bytes& bytes) {
    HostStandIn::ChunkReader reader(bytes);
    return object.Load(&reader);
}

// Strings come from this program, which links the plug-in's resources.
class MaterialTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tavrel::SetPluginModuleHandle(GetModuleHandleA(nullptr));
        theHold.Clear();
    }
    void TearDown() override {
        theHold.Clear();
        Tavrel::SetPluginModuleHandle(nullptr);
    }
    // Holds `target` as a material editor slot does; released with the test.
    template <class T>
    T* Hold(T* target) {
        slots_.emplace_back(new SingleRefMaker);
        slots_.back()->SetRef(target);
        return target;
    }

private:
    std::vector<std::unique_ptr<SingleRefMaker>> slots_;
};

}  // namespace MaterialTests
