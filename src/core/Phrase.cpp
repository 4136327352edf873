/*
 * Fills numbered placeholders in message patterns and renders a phrase with its nested arguments,
 * innermost first, as one string.
 */
#include "Failure.h"

std::string Substitute(const std::string& pattern, const std::vector<std::string>& args)
{
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const size_t n = static_cast<size_t>(next - '1');
        // With two arguments "%3" stays as written, and text taken from an argument is not scanned
        // again for placeholders.
        if (pattern[i] == '%' && next >= '1' && next <= '9' && n < args.size()) {
            out += args[n];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

std::string Phrase::Russian() const
{
    if (Args.empty())
        return Source;
    std::vector<std::string> args;
    for (const Phrase& arg : Args)
        args.push_back(arg.Russian());
    return Substitute(Source, args);
}
