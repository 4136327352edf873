// The profile (INI) file with the classic profile-file rules.
#include "TIniFile.h"

#include <cstring>

#include "AtomicFile.h"
#include "Codepage.h"
#include "Failure.h"

namespace {

constexpr size_t npos = std::string::npos;
constexpr size_t MaxTextValue = 2047;

bool IsBlank(char c)
{
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and Trim would
    // eat Cyrillic letters.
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

bool IsSectionLine(std::string_view trimmed)
{
    return !trimmed.empty() && trimmed[0] == '[';
}

// Needs a line that IsSectionLine accepted. The last ']' closes the name, so "[a]b] x" names
// "a]b"; with no ']' the rest of the line is the name.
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
    // The key is a view into the caller's line, valid while that line is unchanged. "=x" counts as
    // a key line with an empty key.
    key = Trim(trimmed.substr(0, eq));
    return true;
}

// Needs a line with '='. The first one splits it, so "a=b=c" gives "b=c". One matching pair of
// quotes is removed and blanks inside it stay; the size test keeps a lone quote from pairing with
// itself.
std::string ValueOf(std::string_view trimmed)
{
    std::string_view value = Trim(trimmed.substr(trimmed.find('=') + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

// The first 2047 characters: bytes of Windows-1251, whole characters of UTF-8.
std::string_view Clip(std::string_view value, bool utf8)
{
    size_t end = 0;
    for (size_t chars = 0; end < value.size() && chars < MaxTextValue; ++chars) {
        ++end;
        // Continuation bytes (10xxxxxx) go with their lead byte, so the cut never splits a
        // well-formed UTF-8 character.
        while (utf8 && end < value.size() &&
               (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80)
            ++end;
    }
    return value.substr(0, end);
}

bool FoldedEqual(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldCp1251(static_cast<unsigned char>(a[i])) !=
            FoldCp1251(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A written name or value stays on its line.
std::string OneLine(std::string text)
{
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

// Marks text whose UTF-8 bytes are percent-escaped. Both writers of such text add it, and OwnKey
// decodes only what starts with it.
constexpr std::string_view OwnMarker = "utf8:";

bool NeedsPercent(unsigned char c)
{
    // Escaping every byte outside printable ASCII makes the result read the same in a Windows-1251
    // and a UTF-8 file. '%' is included so that decoding is unambiguous, blanks and quotes because
    // reading strips them from the ends.
    return c <= 0x20 || c >= 0x7F || c == '%' || c == '"' || c == '\'';
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

// The whole text must be a number: "-0x10" gives -16, while "12abc" and "12 " are refused. `value`
// is written only on success.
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
    // Remembers where digits must start, so that "", "-" and "0x" are refused for having none.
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
        // Checked after each digit, so v is at most 32 bits wide before the next step and the
        // 64-bit product cannot overflow. The limit applies before the sign.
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
    std::string content;
    try {
        // When ReadFileContent returns false the object starts with no lines, and a later write
        // builds the content from there.
        if (!ReadFileContent(path_, content))
            return;
    } catch (const Failure& failure) {
        throw Failure(Phrase(TAVRIK_TEXT("Failure", "Не удалось прочитать файл %1: %2"),
                             {path_, failure.Said()}));
    }
    // A byte-order mark says UTF-8 and is no part of the first line; it is written back.
    if (content.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        bom_ = true;
        content.erase(0, 3);
    }
    // Settled once here; Encode, Decode, SameName and Clip all follow this flag, so the file is
    // written back in the encoding it was read in.
    utf8_ = bom_ || IsNonAsciiUtf8(content);
    // Each line keeps its own ending, so Save reproduces untouched lines byte for byte. "a\r\nb"
    // becomes "a" with "\r\n" and "b" with an empty ending; a lone "\r" or "\n" ends a line too.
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

std::string TIniFile::Encode(const std::string& utf8) const
{
    return utf8_ ? utf8 : Utf8ToCp1251(utf8);
}

std::string TIniFile::Decode(std::string_view raw) const
{
    return utf8_ ? std::string(raw) : Cp1251ToUtf8(raw);
}

bool TIniFile::SameName(std::string_view raw, std::string_view name) const
{
    // UTF-8 names compare as their Windows-1251 letters, folded alike.
    if (utf8_)
        return FoldedEqual(Utf8ToCp1251(raw), Utf8ToCp1251(name));
    return FoldedEqual(raw, name);
}

// Expects `name` already in the file's encoding. The first section of that name wins and a
// repeated one further down is not seen. The range runs from the line after the header up to the
// next section line or the end of the file.
TIniFile::Range TIniFile::FindSection(const std::string& name) const
{
    for (size_t i = 0; i < lines_.size(); ++i) {
        const std::string_view t = Trim(lines_[i].text);
        if (!IsSectionLine(t) || !SameName(SectionName(t), name))
            continue;
        size_t end = i + 1;
        while (end < lines_.size() && !IsSectionLine(Trim(lines_[end].text)))
            ++end;
        return {i, i + 1, end};
    }
    return {npos, npos, npos};
}

// Takes the key in the file's encoding; of duplicate keys the first counts, for reading and for
// Put alike.
size_t TIniFile::FindKey(const Range& range, const std::string& key) const
{
    if (range.begin == npos)
        return npos;
    for (size_t i = range.begin; i < range.end; ++i) {
        std::string_view name;
        if (KeyOf(Trim(lines_[i].text), name) && SameName(name, key))
            return i;
    }
    return npos;
}

// Gives the value unquoted but still in the file's encoding and at full length; `value` is
// untouched when the key is missing.
bool TIniFile::RawValue(const std::string& section, const std::string& key,
                        std::string& value) const
{
    const size_t at = FindKey(FindSection(Encode(section)), Encode(key));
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
    // Clipping comes before decoding because Clip counts characters in the file's own encoding. A
    // key present with an empty value gives "", not the default.
    return Decode(Clip(value, utf8_));
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool defaultValue) const
{
    std::string text;
    long long value = 0;
    // Text that is no integer, such as "true", gives the default; any nonzero number is true.
    if (!RawValue(section, key, text) || !ProfileInteger(text, value))
        return defaultValue;
    return value != 0;
}

std::vector<std::pair<std::string, std::string>>
TIniFile::ReadSection(const std::string& section) const
{
    std::vector<std::pair<std::string, std::string>> entries;
    const Range range = FindSection(Encode(section));
    if (range.begin == npos)
        return entries;
    for (size_t i = range.begin; i < range.end; ++i) {
        const std::string_view t = Trim(lines_[i].text);
        std::string_view key;
        // Entries come in file order, duplicates included. Keys and values stay escaped here;
        // OwnKey turns marked ones back.
        if (KeyOf(t, key))
            entries.emplace_back(Decode(key), Decode(Clip(ValueOf(t), utf8_)));
    }
    return entries;
}

std::string TIniFile::ReadOwnString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue) const
{
    // Escaped, a value is longer than the 2047 characters a text value is read to.
    std::string raw;
    if (!RawValue(section, key, raw))
        return defaultValue;
    // An unmarked value takes the ordinary path, with its clipping and decoding. A marked one
    // already holds UTF-8 bytes once unescaped, so it is not passed through Decode.
    if (raw.compare(0, OwnMarker.size(), OwnMarker) != 0)
        return ReadString(section, key, defaultValue);
    return OwnKey(raw);
}

// Undoes PercentEscaped: "utf8:a%3Db" gives "a=b". Text without the marker comes back as it is,
// and a '%' not followed by two hex digits is kept literally.
std::string TIniFile::OwnKey(const std::string& value)
{
    if (value.compare(0, OwnMarker.size(), OwnMarker) != 0)
        return value;
    std::string bytes;
    for (size_t i = OwnMarker.size(); i < value.size(); ++i) {
        const int high = i + 2 < value.size() && value[i] == '%' ? HexDigit(value[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(value[i + 2]) : -1;
        if (value[i] == '%' && high >= 0 && low >= 0) {
            bytes += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            bytes += value[i];
        }
    }
    return bytes;
}

namespace {

// `more` adds characters to those NeedsPercent names; a space becomes "%20".
std::string PercentEscaped(const std::string& value, const char* more)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string text(OwnMarker);
    for (const char c : value) {
        const auto u = static_cast<unsigned char>(c);
        if (NeedsPercent(u) || (c != 0 && std::strchr(more, c))) {
            text += '%';
            text += hex[u >> 4];
            text += hex[u & 15];
        } else {
            text += c;
        }
    }
    return text;
}

} // namespace

std::string TIniFile::EscapedKey(const std::string& key) const
{
    // True when the key survives the trip to Windows-1251 and back; a letter that code page lacks
    // would otherwise be lost in Encode.
    const bool held = utf8_ || Cp1251ToUtf8(Utf8ToCp1251(key)) == key;
    const std::string_view trimmed = Trim(key);
    // '=' would end the key early; ';' and '[' at its start make a comment or a section.
    const bool plain = !key.empty() && trimmed.size() == key.size() &&
                       key.find_first_of("=\r\n") == std::string::npos && key[0] != ';' &&
                       key[0] != '[' && key.compare(0, OwnMarker.size(), OwnMarker) != 0;
    // A key that itself begins with the marker is escaped as well: "utf8:x" is stored as
    // "utf8:utf8:x", and OwnKey strips just the first marker.
    return held && plain ? key : PercentEscaped(key, "=;[]");
}

std::string TIniFile::Escaped(const std::string& value) const
{
    const bool held = utf8_ || Cp1251ToUtf8(Utf8ToCp1251(value)) == value;
    // The reader trims blanks and one pair of quotes from a value's ends.
    auto edge = [](char c) {
        return static_cast<unsigned char>(c) <= 0x20 || c == '"' || c == '\'';
    };
    // A value with such an edge is escaped whole: " a" becomes "utf8:%20a". An empty value has no
    // ends to lose and is stored as it is.
    const bool plain = !value.empty() && !edge(value.front()) && !edge(value.back());
    if (held && (value.empty() || plain) && value.compare(0, OwnMarker.size(), OwnMarker) != 0 &&
        value.find_first_of("\r\n") == std::string::npos)
        return value;
    return PercentEscaped(value, "");
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value)
{
    // Stored without escaping, so edge blanks are trimmed on reading and line breaks become
    // spaces; entries marked `own` in WriteValues avoid both.
    WriteValues({{section, key, value}});
}

void TIniFile::WriteValues(const std::vector<Entry>& entries)
{
    // All entries reach the file in one Save. If it throws, the lines go back to this copy, so
    // memory does not show values that were not saved.
    std::vector<Line> saved = lines_;
    for (const Entry& entry : entries)
        Put(entry.section, entry.ownKey ? EscapedKey(entry.key) : entry.key,
            entry.own ? Escaped(entry.value) : entry.value);
    try {
        Save();
    } catch (...) {
        lines_ = std::move(saved);
        throw;
    }
}

// Changes lines_ only; WriteValues does the saving. Names are flattened by OneLine before the
// search, so that a second write finds the line the first one made.
void TIniFile::Put(const std::string& section, const std::string& key, const std::string& value)
{
    const std::string sectionName = OneLine(Encode(section));
    const std::string keyName = OneLine(Encode(key));
    const std::string text = OneLine(Encode(value));
    const Range range = FindSection(sectionName);
    const size_t at = FindKey(range, keyName);

    if (at != npos) {
        // Keep the file's own spelling and spacing of the key.
        std::string& line = lines_[at].text;
        // Everything up to the first '=' stays and the rest is replaced: "Key = old" becomes "Key
        // =new". The line's ending is not touched.
        line = line.substr(0, line.find('=') + 1) + text;
    } else {
        const Line entry{keyName + "=" + text, "\r\n"};
        if (range.begin == npos) {
            // A last line without a break would otherwise run together with the new section
            // header.
            if (!lines_.empty() && lines_.back().end.empty())
                lines_.back().end = "\r\n";
            lines_.push_back({"[" + sectionName + "]", "\r\n"});
            lines_.push_back(entry);
        } else {
            // Finds the section's last non-blank line, so a new key goes before the blank lines
            // that separate the next section. With the header at 4, keys at 5 and 6 and a blank at
            // 7, the entry is inserted at 7. An empty section starts from its header.
            size_t last = range.header;
            for (size_t i = range.begin; i < range.end; ++i)
                if (!Trim(lines_[i].text).empty())
                    last = i;
            if (lines_[last].end.empty())
                lines_[last].end = "\r\n";
            lines_.insert(lines_.begin() + static_cast<long>(last + 1), entry);
        }
    }
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value)
{
    // ReadBool reads these back through ProfileInteger.
    WriteString(section, key, value ? "1" : "0");
}

void TIniFile::Save() const
{
    // The whole file is rebuilt from lines_, with the byte-order mark the constructor removed put
    // back in front.
    std::string content = bom_ ? "\xEF\xBB\xBF" : "";
    for (const Line& line : lines_)
        content += line.text + line.end;
    try {
        ReplaceFileContent(path_, content, ownerOnly_);
    } catch (const Failure&) {
        // Replaces the failure with one that names the file; WriteValues then restores its lines
        // and passes it on.
        throw Failure("Unable to write to " + path_);
    }
}
