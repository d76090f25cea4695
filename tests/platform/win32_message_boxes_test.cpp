/*
 * Tests the MessageBoxA replacement: each call appends a record of owner, text, caption, type and
 * answer to a shared list. The answer comes from the responder installed with
 * SetMessageBoxResponder or, without one, from the box's default button. Tests install responders
 * as lambdas or through the ScriptedAnswers and AnswerWhereOffered helpers, and read results back
 * through RecordedMessageBoxes. The fixture calls ResetMessageBoxes around every test.
 */
#include <gtest/gtest.h>

#include "message_boxes.h"
#include "windows.h"

using namespace Win32StandIn;

namespace {

class MessageBoxTest : public ::testing::Test {
protected:
    // The recorded list outlives each call, so resetting before and after every test makes indexes
    // such as boxes[0] count from this test's first box.
    void SetUp() override { ResetMessageBoxes(); }
    void TearDown() override { ResetMessageBoxes(); }
};

// An arbitrary non-null handle value; the tests only compare it with the recorded owner.
HWND fakeWindow() { return reinterpret_cast<HWND>(0x1234); }

}  // namespace

TEST_F(MessageBoxTest, RecordsEveryBoxInOrderWithOwnerTextCaptionAndType) {
    MessageBoxA(fakeWindow(), "first", "Caption A", MB_OK | MB_ICONWARNING);
    MessageBoxA(nullptr, "second\nline", "Caption B", MB_YESNOCANCEL | MB_ICONQUESTION);

    const auto& boxes = RecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].owner, fakeWindow());
    EXPECT_EQ(boxes[0].text, "first");
    EXPECT_EQ(boxes[0].caption, "Caption A");
    EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONWARNING);
    EXPECT_EQ(boxes[1].owner, nullptr);
    EXPECT_EQ(boxes[1].text, "second\nline");
    EXPECT_EQ(boxes[1].type, MB_YESNOCANCEL | MB_ICONQUESTION);

    ClearRecordedMessageBoxes();
    EXPECT_TRUE(RecordedMessageBoxes().empty());
}

TEST_F(MessageBoxTest, NullTextsAreRecordedAsWindowsShowsThem) {
    // Null text and caption still produce a record, with an empty text and the caption "Error",
    // and the single button of MB_OK answers IDOK.
    EXPECT_EQ(MessageBoxA(nullptr, nullptr, nullptr, MB_OK), IDOK);
    ASSERT_EQ(RecordedMessageBoxes().size(), 1u);
    EXPECT_EQ(RecordedMessageBoxes()[0].text, "");
    EXPECT_EQ(RecordedMessageBoxes()[0].caption, "Error");
}

TEST_F(MessageBoxTest, WithoutAResponderEveryBoxGetsItsDefaultButton) {
    struct Case {
        UINT type;
        int expected;
    };
    // MB_DEFBUTTONn picks the nth button of the box's set, so Abort/Retry/Ignore with
    // MB_DEFBUTTON2 gives IDRETRY. An icon flag such as MB_ICONINFORMATION leaves the button set
    // unchanged.
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON3, IDYES},  // no third button: the first
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        {MB_RETRYCANCEL, IDRETRY},
        {MB_OK | MB_ICONINFORMATION, IDOK},
    };
    for (const Case& c : cases) {
        // Streaming the type in hex names the failing case, since the loop otherwise reports every
        // case from the same line.
        EXPECT_EQ(MessageBoxA(nullptr, "t", "c", c.type), c.expected) << "type 0x" << std::hex << c.type;
        EXPECT_EQ(RecordedMessageBoxes().back().answer, c.expected);
    }
}

TEST_F(MessageBoxTest, ScriptedAnswersGoToTheBoxesInTurnThenTheDefault) {
    // ScriptedAnswers hands out its list one answer per box, in order. Once IDNO and IDCANCEL are
    // used, the third box falls back to the first button of MB_YESNOCANCEL, IDYES.
    SetMessageBoxResponder(ScriptedAnswers({IDNO, IDCANCEL}));
    EXPECT_EQ(MessageBoxA(nullptr, "a", "c", MB_YESNOCANCEL), IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "b", "c", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBoxA(nullptr, "c", "c", MB_YESNOCANCEL), IDYES);
    ASSERT_EQ(RecordedMessageBoxes().size(), 3u);
    EXPECT_EQ(RecordedMessageBoxes()[1].answer, IDCANCEL);
}

TEST_F(MessageBoxTest, AResponderSeesTheBoxAndItsAnswerIsRecorded) {
    std::string seen;
    // The responder receives the full record before it answers, and the answer it returns becomes
    // both the call's result and the record's answer.
    SetMessageBoxResponder([&](const MessageBoxRecord& box) {
        seen = box.caption + ":" + box.text;
        return IDRETRY;
    });
    EXPECT_EQ(MessageBoxA(nullptr, "text", "cap", MB_RETRYCANCEL), IDRETRY);
    EXPECT_EQ(seen, "cap:text");
    EXPECT_EQ(RecordedMessageBoxes().back().answer, IDRETRY);

    // Passing nullptr removes the responder, so the default applies again: MB_DEFBUTTON2 on
    // Retry/Cancel gives IDCANCEL.
    SetMessageBoxResponder(nullptr);
    EXPECT_EQ(MessageBoxA(nullptr, "text", "cap", MB_RETRYCANCEL | MB_DEFBUTTON2), IDCANCEL);
}

TEST_F(MessageBoxTest, AnAnswerIsGivenOnlyWhereTheBoxOffersIt) {
    // AnswerWhereOffered(IDNO) answers IDNO only when the box has a No button. Otherwise the
    // default is used: IDOK for MB_OK, and IDCANCEL for MB_OKCANCEL with MB_DEFBUTTON2.
    SetMessageBoxResponder(AnswerWhereOffered(IDNO));
    EXPECT_EQ(MessageBoxA(nullptr, "q", "c", MB_YESNOCANCEL), IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "w", "c", MB_OK | MB_ICONWARNING), IDOK);
    EXPECT_EQ(MessageBoxA(nullptr, "w", "c", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
}
