// The one failure type: an exception carrying the message the user reads.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

// Marks a text for Qt Linguist in code that has no Qt (lupdate reads it as QT_TRANSLATE_NOOP).
#define TAVRIK_TEXT(context, source) source

// A sentence for the user: its Russian source, the key of its translation, with %1..%9 standing
// for its arguments. Kept apart so that the window can show it in the user's language; an
// argument is a phrase too (a path is one with no translation, a reason may be one).
struct Phrase
{
    std::string Source;
    std::vector<Phrase> Args;

    Phrase(const char* source) : Source(source) {}
    Phrase(std::string source) : Source(std::move(source)) {}
    Phrase(std::string source, std::vector<Phrase> args)
        : Source(std::move(source)), Args(std::move(args))
    {
    }
    // In Russian, as the source reads.
    std::string Russian() const;
};

// `pattern` with %1..%9 replaced by `args` in one pass (an argument's own "%1" stays).
std::string Substitute(const std::string& pattern, const std::vector<std::string>& args);

// The one failure type. Its text (UTF-8) is what the error box shows; it may hold NUL
// characters that came from the analyser, which what() would cut off.
class Failure : public std::runtime_error
{
public:
    explicit Failure(std::string message)
        : std::runtime_error(message), message_(message), phrase_(std::move(message))
    {
    }
    explicit Failure(const char* message) : Failure(Phrase(message)) {}
    explicit Failure(Phrase phrase)
        : std::runtime_error(phrase.Russian()), message_(phrase.Russian()),
          phrase_(std::move(phrase))
    {
    }
    const std::string& Message() const { return message_; }
    const Phrase& Said() const { return phrase_; }

private:
    std::string message_;
    Phrase phrase_;
};
