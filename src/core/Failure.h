// The one failure type: an exception carrying the message the user reads.
#pragma once

#include <stdexcept>
#include <string>

// The one failure type. Its text (UTF-8) is what the error box shows; it may hold NUL
// characters that came from the analyser, which what() would cut off.
class Failure : public std::runtime_error
{
public:
    explicit Failure(std::string message)
        : std::runtime_error(message), message_(std::move(message))
    {
    }
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};
