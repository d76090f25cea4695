// The stand-in's side of message boxes: what tests and the host program use to
// see and answer the boxes that the plug-in shows. Nothing of the plug-in
// includes this header.
#pragma once

#include "winuser.h"

#include <functional>
#include <string>
#include <vector>

namespace Win32StandIn {

// One box as the plug-in asked for it, and the button it was answered with.
struct MessageBoxRecord {
    HWND owner = nullptr;
    std::string text;
    std::string caption;
    UINT type = MB_OK;
    int answer = 0;
};

// Decides the button of a box. It sees the record before `answer` is set.
using MessageBoxResponder = std::function<int(const MessageBoxRecord&)>;

// The buttons of a box type in their order on the box (IDOK, IDCANCEL, ...).
std::vector<int> MessageBoxButtons(UINT type);
// The button that the box's MB_DEFBUTTONn flag names: what a user who just
// presses Enter gets. A flag past the last button names the first.
int DefaultMessageBoxButton(UINT type);

// Replaces the responder; an empty responder restores the default, which
// answers every box with its default button.
void SetMessageBoxResponder(MessageBoxResponder responder);

// A responder that answers `button` wherever the box offers it, and the
// box's default button elsewhere.
MessageBoxResponder AnswerWhereOffered(int button);
// A responder that answers the boxes in turn with `buttons`; once they are
// used up it answers with the default button.
MessageBoxResponder ScriptedAnswers(std::vector<int> buttons);

// Every box shown since the last clear, in order.
const std::vector<MessageBoxRecord>& RecordedMessageBoxes();
void ClearRecordedMessageBoxes();

// Restores the default responder and clears the record: a clean start for a test.
void ResetMessageBoxes();

}  // namespace Win32StandIn
