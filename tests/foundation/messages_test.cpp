/*
 * Tests the resource-string loaders and the message-box helpers. Each box is recorded rather than
 * shown, and the tests check its owner, caption, text and button type. SetUp clears the record,
 * makes this program's own handle the plug-in module and gives the core interface a main window.
 * TearDown undoes each of these and also resets the global version info, so no test sees another's
 * state. onlyBox requires exactly one recorded box and returns the latest.
 */
#include <gtest/gtest.h>

#include <string>

#include "file_version_info.h"
#include "interface.h"
#include "message_boxes.h"
#include "messages.h"
#include "plugin_module.h"

using namespace Tavrel;

namespace {

// A fixed handle value that the tests only compare with the recorded owner; every call returns the
// same value, so equality holds.
HWND fakeMainWindow() { return reinterpret_cast<HWND>(0x4242); }

// The plug-in's resources are linked into this program: its own handle is
// the plug-in module here.
class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Boxes left from an earlier test would break onlyBox's count of one.
        Win32StandIn::ResetMessageBoxes();
        SetPluginModuleHandle(GetModuleHandleA(nullptr));
        GetCOREInterface()->SetMAXHWnd(fakeMainWindow());
    }
    void TearDown() override {
        Win32StandIn::ResetMessageBoxes();
        SetPluginModuleHandle(nullptr);
        GetCOREInterface()->SetMAXHWnd(nullptr);
        // pluginVersionInfo is global: only the about-box test loads it, and resetting it here
        // lets the later tests see empty fields.
        pluginVersionInfo.Reset();
    }

    const Win32StandIn::MessageBoxRecord& onlyBox() {
        const auto& boxes = Win32StandIn::RecordedMessageBoxes();
        // A count other than one fails the test, and back() is the most recently shown box.
        EXPECT_EQ(boxes.size(), 1u);
        return boxes.back();
    }
};

}  // namespace

TEST_F(MessagesTest, ACaptionAndATextAreHeldAtOnce) {
    // The caption and string loaders keep separate buffers, so loading the text does not overwrite
    // the caption read just before.
    const char* caption = LoadResourceCaption(179);
    const char* text = LoadResourceString(147);
    EXPECT_STREQ(caption, "Tavrel Object Settings Error");
    EXPECT_STREQ(text, "No object is currently selected.\n\nYou must select one object before editing its settings.");
}

TEST_F(MessagesTest, ASecondLoadIntoTheSameBufferLeavesOnlyTheSecondText) {
    const char* first = LoadResourceString(102);
    const char* second = LoadResourceString(119);
    // Both loads return the same buffer address, so the first pointer now reads the second string;
    // a caller must copy a string before loading another.
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "Tavrel");
}

TEST_F(MessagesTest, AMissingStringOrAnUnsetModuleGivesNoText) {
    EXPECT_EQ(LoadResourceString(9999), nullptr);
    EXPECT_EQ(LoadResourceCaption(9999), nullptr);

    // Without a module handle, even the ids that load in the other tests give null.
    SetPluginModuleHandle(nullptr);
    EXPECT_EQ(LoadResourceString(101), nullptr);
    EXPECT_EQ(LoadResourceCaption(179), nullptr);
}

TEST_F(MessagesTest, MessagesAreOwnedByTheMainWindowAndReturnTheButton) {
    // The scripted reply IDNO must come back unchanged from ShowMessage.
    Win32StandIn::SetMessageBoxResponder(Win32StandIn::ScriptedAnswers({IDNO}));
    EXPECT_EQ(ShowMessage("Keep it?", "Question", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    const auto& box = onlyBox();
    EXPECT_EQ(box.owner, fakeMainWindow());
    EXPECT_EQ(box.text, "Keep it?");
    EXPECT_EQ(box.caption, "Question");
    EXPECT_EQ(box.type, MB_YESNOCANCEL | MB_ICONQUESTION);
}

TEST_F(MessagesTest, AnObjectSettingsMessageIsAnInformationBox) {
    ShowObjectSettingsMessage(148);
    const auto& box = onlyBox();
    EXPECT_EQ(box.owner, fakeMainWindow());
    EXPECT_EQ(box.caption, "Tavrel Object Settings Error");
    EXPECT_EQ(box.text,
              "Too many objects are currently selected.\n\nYou must select one and only one object before editing "
              "its settings.");
    EXPECT_EQ(box.type, MB_ICONINFORMATION | MB_OK);
}

TEST_F(MessagesTest, AnObjectSettingsMessageWithoutItsStringShowsAnEmptyText) {
    // For a missing string the text is empty rather than absent, while the caption still loads.
    ShowObjectSettingsMessage(9999);
    EXPECT_EQ(onlyBox().text, "");
    EXPECT_EQ(onlyBox().caption, "Tavrel Object Settings Error");
}

TEST_F(MessagesTest, TheAboutBoxShowsDescriptionNoticeAndVersion) {
    ASSERT_TRUE(LoadPluginVersionInfo(GetModuleHandleA(nullptr)));
    ShowAboutBox();
    const auto& box = onlyBox();
    EXPECT_EQ(box.owner, fakeMainWindow());
    EXPECT_EQ(box.caption, "About Tavrel");
    // Description, notice and version are joined by pairs of CRLF, and the version line starts
    // with "Version ".
    EXPECT_EQ(box.text, std::string(pluginVersionInfo.fileDescription.data()) + "\r\n\r\n" +
                            pluginVersionInfo.legalNotice.data() + "\r\n\r\nVersion 1.4.0");
    EXPECT_EQ(box.type, MB_ICONINFORMATION | MB_OK);
}

TEST_F(MessagesTest, WithoutVersionInformationTheAboutBoxShowsEmptyLines) {
    ShowAboutBox();
    // With reset version info both fields are empty and the version is 0.0.0, so only the
    // separators and the version line remain.
    EXPECT_EQ(onlyBox().text, "\r\n\r\n\r\n\r\nVersion 0.0.0");
}

TEST_F(MessagesTest, WithoutStringsTheAboutBoxStillShowsTheVersionWithAnEmptyCaption) {
    SetPluginModuleHandle(nullptr);
    ShowAboutBox();
    // Without the module the caption and the word before the number both disappear, but the number
    // is still formatted.
    EXPECT_EQ(onlyBox().text, "\r\n\r\n\r\n\r\n0.0.0");
    EXPECT_EQ(onlyBox().caption, "");
}
