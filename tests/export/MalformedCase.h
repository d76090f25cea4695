#pragma once

// One malformed text of a reader's error table, and the check that reading
// it raises the engine's exception of the expected type with a clear text.

#include <OgreException.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <typeinfo>

namespace Tavrel::Testing {

enum class ExceptionKind { ItemIdentity, InternalError, InvalidParameters };

struct MalformedCase
{
    const char* name;
    std::string text;
    ExceptionKind kind;
    const char* message;
    // What the driver says instead, when it finds the fault before the reader.
    const char* driverMessage = nullptr;
};

inline void PrintTo(const MalformedCase& c, std::ostream* os)
{
    *os << c.name;
}

inline const std::type_info& TypeOf(ExceptionKind kind)
{
    switch (kind) {
    case ExceptionKind::ItemIdentity: return typeid(Ogre::ItemIdentityException);
    case ExceptionKind::InternalError: return typeid(Ogre::InternalErrorException);
    default: return typeid(Ogre::InvalidParametersException);
    }
}

// Runs read, which must raise the case's exception; gives the exception's
// source, empty when there was none.
template <typename Read> std::string ExpectEngineException(const MalformedCase& c, Read read)
{
    try {
        read();
        ADD_FAILURE() << "no exception";
    } catch (const Ogre::Exception& e) {
        EXPECT_EQ(typeid(e), TypeOf(c.kind)) << e.getFullDescription();
        EXPECT_THAT(e.getDescription(), ::testing::HasSubstr(c.message));
        return e.getSource();
    }
    return {};
}

} // namespace Tavrel::Testing
