#include "TIniFile.h"

#include <fstream>
#include <sstream>

#include "AtomicFile.h"
#include "Codepage.h"
#include "Failure.h"

namespace {

constexpr size_t npos = std::string::npos;
constexpr size_t MaxTextValue = 2047;

bool IsBlank(char c)
{
    return static_cast<unsigned char>(c) <= 0x20;
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Windows-1251 letters fold to lower case; a table, since the C locale knows only ASCII.
unsigned char Fold(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDF))
        return c + 0x20;
    switch (c) {
    case 0x80:
        return 0x90;
    case 0x81:
        return 0x83;
    case 0x8A:
        return 0x9A;
    case 0x8C:
        return 0x9C;
    case 0x8D:
        return 0x9D;
    case 0x8E:
        return 0x9E;
    case 0x8F:
        return 0x9F;
    case 0xA1:
        return 0xA2;
    case 0xA3:
        return 0xBC;
    case 0xA5:
        return 0xB4;
    case 0xA8:
        return 0xB8;
    case 0xAA:
        return 0xBA;
    case 0xAF:
        return 0xBF;
    case 0xB2:
        return 0xB3;
    case 0xBD:
        return 0xBE;
    default:
        return c;
    }
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Fold(static_cast<unsigned char>(a[i])) != Fold(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool IsSectionLine(std::string_view trimmed)
{
    return !trimmed.empty() && trimmed[0] == '[';
}

std::string_view SectionName(std::string_view trimmed)
{
    std::string_view inside = trimmed.substr(1);
    const size_t close = inside.rfind(']');
    if (close != npos)
        inside = inside.substr(0, close);
    return Trim(inside);
}

// Key of a key=value line, or false for comments and lines without "=".
bool KeyOf(std::string_view trimmed, std::string_view& key)
{
    if (trimmed.empty() || trimmed[0] == ';')
        return false;
    const size_t eq = trimmed.find('=');
    if (eq == npos)
        return false;
    key = Trim(trimmed.substr(0, eq));
    return true;
}

std::string ValueOf(std::string_view trimmed)
{
    std::string_view value = Trim(trimmed.substr(trimmed.find('=') + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value.substr(0, MaxTextValue));
}

// A written name or value stays on its line.
std::string OneLine(std::string text)
{
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

} // namespace

bool ProfileInteger(const std::string& text, long long& value)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int base = 10;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    const size_t first = i;
    unsigned long long v = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        v = v * base + d;
        if (v > 0xFFFFFFFFULL)
            return false;
    }
    if (i == first)
        return false;
    value = negative ? -static_cast<long long>(v) : static_cast<long long>(v);
    return true;
}

TIniFile::TIniFile(std::string path) : path_(std::move(path))
{
    std::ifstream in(path_, std::ios::binary);
    if (!in)
        return;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string content = buffer.str();
    size_t start = 0;
    while (start < content.size()) {
        size_t stop = content.find_first_of("\r\n", start);
        if (stop == npos) {
            lines_.push_back({content.substr(start), ""});
            break;
        }
        size_t next = stop + 1;
        if (content[stop] == '\r' && next < content.size() && content[next] == '\n')
            ++next;
        lines_.push_back({content.substr(start, stop - start), content.substr(stop, next - stop)});
        start = next;
    }
}

TIniFile::Range TIniFile::FindSection(const std::string& name1251) const
{
    for (size_t i = 0; i < lines_.size(); ++i) {
        const std::string_view t = Trim(lines_[i].text);
        if (!IsSectionLine(t) || !SameName(SectionName(t), name1251))
            continue;
        size_t end = i + 1;
        while (end < lines_.size() && !IsSectionLine(Trim(lines_[end].text)))
            ++end;
        return {i, i + 1, end};
    }
    return {npos, npos, npos};
}

size_t TIniFile::FindKey(const Range& range, const std::string& key1251) const
{
    if (range.begin == npos)
        return npos;
    for (size_t i = range.begin; i < range.end; ++i) {
        std::string_view key;
        if (KeyOf(Trim(lines_[i].text), key) && SameName(key, key1251))
            return i;
    }
    return npos;
}

bool TIniFile::RawValue(const std::string& section, const std::string& key,
                        std::string& value) const
{
    const size_t at = FindKey(FindSection(Utf8ToCp1251(section)), Utf8ToCp1251(key));
    if (at == npos)
        return false;
    value = ValueOf(Trim(lines_[at].text));
    return true;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const
{
    std::string value;
    if (!RawValue(section, key, value))
        return defaultValue;
    return Cp1251ToUtf8(value);
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool defaultValue) const
{
    std::string text;
    long long value = 0;
    if (!RawValue(section, key, text) || !ProfileInteger(text, value))
        return defaultValue;
    return value != 0;
}

std::vector<std::pair<std::string, std::string>>
TIniFile::ReadSection(const std::string& section) const
{
    std::vector<std::pair<std::string, std::string>> entries;
    const Range range = FindSection(Utf8ToCp1251(section));
    if (range.begin == npos)
        return entries;
    for (size_t i = range.begin; i < range.end; ++i) {
        const std::string_view t = Trim(lines_[i].text);
        std::string_view key;
        if (KeyOf(t, key))
            entries.emplace_back(Cp1251ToUtf8(key), Cp1251ToUtf8(ValueOf(t)));
    }
    return entries;
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value)
{
    const std::string section1251 = OneLine(Utf8ToCp1251(section));
    const std::string key1251 = OneLine(Utf8ToCp1251(key));
    const std::string value1251 = OneLine(Utf8ToCp1251(value));
    const Range range = FindSection(section1251);
    const size_t at = FindKey(range, key1251);

    std::vector<Line> saved = lines_;
    if (at != npos) {
        // Keep the file's own spelling and spacing of the key.
        std::string& text = lines_[at].text;
        text = text.substr(0, text.find('=') + 1) + value1251;
    } else {
        const Line entry{key1251 + "=" + value1251, "\r\n"};
        if (range.begin == npos) {
            if (!lines_.empty() && lines_.back().end.empty())
                lines_.back().end = "\r\n";
            lines_.push_back({"[" + section1251 + "]", "\r\n"});
            lines_.push_back(entry);
        } else {
            size_t last = range.header;
            for (size_t i = range.begin; i < range.end; ++i)
                if (!Trim(lines_[i].text).empty())
                    last = i;
            if (lines_[last].end.empty())
                lines_[last].end = "\r\n";
            lines_.insert(lines_.begin() + static_cast<long>(last + 1), entry);
        }
    }
    try {
        Save();
    } catch (...) {
        lines_ = std::move(saved);
        throw;
    }
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

void TIniFile::Save() const
{
    std::string content;
    for (const Line& line : lines_)
        content += line.text + line.end;
    try {
        ReplaceFileContent(path_, content);
    } catch (const Failure&) {
        throw Failure("Unable to write to " + path_);
    }
}
