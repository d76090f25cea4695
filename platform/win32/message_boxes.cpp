/*
 * Records every MessageBoxA call the plug-in makes and answers it without showing anything. One
 * process-wide state holds the current responder and the records. MessageBoxA builds a record,
 * asks the responder for an answer (or takes the box's default button), appends the record with
 * that answer and returns it. The responder factories fall back on the same default-button rule.
 */
#include "message_boxes.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace Win32StandIn {
namespace {

struct MessageBoxState {
    MessageBoxResponder responder;
    std::vector<MessageBoxRecord> records;
};

MessageBoxState& state() {
    static MessageBoxState instance;
    return instance;
}

// Whether a box of this type shows `button`, found by searching the table that MessageBoxButtons
// builds.
bool offers(UINT type, int button) {
    std::vector<int> buttons = MessageBoxButtons(type);
    return std::find(buttons.begin(), buttons.end(), button) != buttons.end();
}

}  // namespace

std::vector<int> MessageBoxButtons(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

int DefaultMessageBoxButton(UINT type) {
    std::vector<int> buttons = MessageBoxButtons(type);
    // MB_DEFMASK keeps bits 8 to 11, so the shift turns MB_DEFBUTTON2 into index 1. On MB_YESNO
    // that picks IDNO, while MB_DEFBUTTON3 (index 2) is past the end and falls back to IDYES.
    std::size_t index = (type & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

void SetMessageBoxResponder(MessageBoxResponder responder) { state().responder = std::move(responder); }

MessageBoxResponder AnswerWhereOffered(int button) {
    return [button](const MessageBoxRecord& box) {
        return offers(box.type, button) ? button : DefaultMessageBoxButton(box.type);
    };
}

MessageBoxResponder ScriptedAnswers(std::vector<int> buttons) {
    // The list and the position sit behind shared pointers, so every copy of the returned
    // std::function advances the same script.
    auto remaining = std::make_shared<std::vector<int>>(std::move(buttons));
    auto next = std::make_shared<std::size_t>(0);
    return [remaining, next](const MessageBoxRecord& box) {
        if (*next < remaining->size()) return (*remaining)[(*next)++];
        return DefaultMessageBoxButton(box.type);
    };
}

const std::vector<MessageBoxRecord>& RecordedMessageBoxes() { return state().records; }

void ClearRecordedMessageBoxes() { state().records.clear(); }

void ResetMessageBoxes() {
    state().responder = nullptr;
    state().records.clear();
}

}  // namespace Win32StandIn

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    using namespace Win32StandIn;
    MessageBoxRecord box;
    box.owner = owner;
    box.text = text ? text : "";
    // Windows titles a box without a caption "Error".
    box.caption = caption ? caption : "Error";
    box.type = type;
    MessageBoxState& s = state();
    // Without a responder, the box gets its default button.
    box.answer = s.responder ? s.responder(box) : DefaultMessageBoxButton(type);
    s.records.push_back(box);
    return box.answer;
}
