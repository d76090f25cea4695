/*
 * Installs a message-box responder that picks each box's button and prints the box. The button is
 * the requested answer through AnswerWhereOffered, or else the box type's default. Caption, text
 * and chosen button go through the given callback, or to standard error without one.
 */
#include "message_box_echo.h"

#include "message_boxes.h"

#include <iostream>

namespace SceneHost {
namespace {

struct ButtonName {
    int button;
    const char* name;
};

constexpr ButtonName kButtonNames[] = {
    {IDOK, "OK"}, {IDCANCEL, "Cancel"}, {IDABORT, "Abort"}, {IDRETRY, "Retry"},
    {IDIGNORE, "Ignore"}, {IDYES, "Yes"}, {IDNO, "No"},
};

const char* buttonName(int button) {
    for (const ButtonName& b : kButtonNames)
        if (b.button == button) return b.name;
    // A button id outside the table is printed as "?".
    return "?";
}

}  // namespace

void EchoMessageBoxes(std::optional<int> answer, std::function<void(const std::string&)> show) {
    Win32StandIn::MessageBoxResponder choose =
        answer ? Win32StandIn::AnswerWhereOffered(*answer) : Win32StandIn::MessageBoxResponder();
    // Captured by value, chooser and callback outlive this call in the installed responder.
    Win32StandIn::SetMessageBoxResponder([choose, show](const Win32StandIn::MessageBoxRecord& box) {
        int button = choose ? choose(box) : Win32StandIn::DefaultMessageBoxButton(box.type);
        const std::string text = "[message box] " + box.caption + "\n" + box.text + "\n[answered " +
                                 buttonName(button) + "]\n";
        if (show)
            show(text);
        else
            std::cerr << text;
        return button;
    });
}

}  // namespace SceneHost
