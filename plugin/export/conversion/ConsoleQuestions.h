#pragma once

// The conversion's console: questions on one stream, answers from another.
// An input that has ended (or holds no console at all, as inside the host)
// answers every question with its "no" answer, so no question waits or loops.

#include <iosfwd>
#include <optional>
#include <string>

namespace Tavrel {

class ConsoleQuestions
{
public:
    ConsoleQuestions(std::istream& in, std::ostream& out);

    void Write(const std::string& text);

    // One word, lower-cased; nothing at the end of the input.
    std::optional<std::string> ReadWord();
    std::optional<unsigned short> ReadCount();
    std::optional<float> ReadNumber();

    // Reads words until one of the single-letter answers in choices comes,
    // without repeating the question; noAnswer at the end of the input.
    char ReadChoice(const std::string& choices, char noAnswer);

private:
    template <typename T> std::optional<T> Read();

    std::istream& mIn;
    std::ostream& mOut;
};

} // namespace Tavrel
