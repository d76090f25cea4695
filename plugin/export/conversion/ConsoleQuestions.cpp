/*
 * Answers come from one stream through a single extraction template, so a failed or ended input
 * gives an empty optional to every reader. Questions go to the other stream, flushed each time so
 * they show before the next read.
 */
#include "ConsoleQuestions.h"

#include <algorithm>
#include <cctype>
#include <istream>
#include <ostream>

namespace Tavrel {

ConsoleQuestions::ConsoleQuestions(std::istream& in, std::ostream& out) : mIn(in), mOut(out) {}

void ConsoleQuestions::Write(const std::string& text)
{
    mOut << text << std::flush;
}

template <typename T> std::optional<T> ConsoleQuestions::Read()
{
    T value{};
    // The failed extraction leaves the stream's fail state set, so each later read on it returns
    // nothing too.
    if (!(mIn >> value))
        return std::nullopt;
    return value;
}

std::optional<std::string> ConsoleQuestions::ReadWord()
{
    std::optional<std::string> word = Read<std::string>();
    if (word)
        std::transform(word->begin(), word->end(), word->begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word;
}

std::optional<unsigned short> ConsoleQuestions::ReadCount()
{
    return Read<unsigned short>();
}

std::optional<float> ConsoleQuestions::ReadNumber()
{
    return Read<float>();
}

char ConsoleQuestions::ReadChoice(const std::string& choices, char noAnswer)
{
    // Words arrive lower-cased, so only lower-case letters in choices can ever match, and a longer
    // word such as "yes" is skipped rather than taken as 'y'.
    while (std::optional<std::string> word = ReadWord())
        if (word->size() == 1 && choices.find((*word)[0]) != std::string::npos)
            return (*word)[0];
    return noAnswer;
}

} // namespace Tavrel
