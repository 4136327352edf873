#pragma once

#include <stdexcept>
#include <string>

// The one failure type: its text (UTF-8) is what the error box shows.
class Failure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
