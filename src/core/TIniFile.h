// The profile (INI) file with the classic profile-file rules.
#pragma once

#include <string>
#include <utility>
#include <vector>

// A profile (INI) file with the classic profile-file rules: names match without regard
// to case, a write changes one line in place and keeps every other byte, and the file's
// text is Windows-1251 (or UTF-8, for a file that is well-formed UTF-8 beyond ASCII, as
// Linux editors save it). QSettings rewrites the whole file in its own layout, hence our own.
// Names and values cross this interface as UTF-8.
class TIniFile
{
public:
    // Reads the file once; a missing file reads as empty. Any other read failure:
    // "Не удалось прочитать файл <path>: <reason>".
    explicit TIniFile(std::string path);

    const std::string& FileName() const { return path_; }

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;
    // Every key=value line of the section, in file order.
    std::vector<std::pair<std::string, std::string>> ReadSection(const std::string& section) const;

    // Each write replaces the file atomically; failure: "Unable to write to <path>".
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteBool(const std::string& section, const std::string& key, bool value);

    struct Entry
    {
        std::string section, key, value;
        // A value of the program's own sections: it comes back exactly, whatever its
        // characters (see ReadOwnString).
        bool own = false;
        // A key of the program's own sections (a band label a user typed): one that a profile
        // reader would take for a comment, a section or a value comes back exactly the same way.
        bool ownKey = false;
    };
    // A value written with `own`: one that the file's encoding cannot hold, or that has
    // blanks or quotes at its ends, is kept as "utf8:" and its UTF-8 bytes percent-escaped.
    std::string ReadOwnString(const std::string& section, const std::string& key,
                              const std::string& defaultValue) const;
    // A key as ReadSection gives it, back to what was written with `ownKey`.
    static std::string OwnKey(const std::string& key);
    // The values as one change: one atomic replace, or the file as it was.
    void WriteValues(const std::vector<Entry>& entries);
    // The file holds a secret: writes leave it readable by its owner alone.
    void SetOwnerOnly(bool on) { ownerOnly_ = on; }

private:
    bool ownerOnly_ = false;
    struct Line
    {
        std::string text; // raw bytes, without the line end
        std::string end;  // "\r\n", "\n", "\r" or "" for a last line without one
    };
    // Line index range [begin, end) of a section's body, or begin == npos when absent.
    struct Range
    {
        size_t header, begin, end;
    };
    Range FindSection(const std::string& name) const;
    size_t FindKey(const Range& range, const std::string& key) const;
    bool RawValue(const std::string& section, const std::string& key, std::string& value) const;
    // Names and values in the file's own encoding, and back.
    std::string Encode(const std::string& utf8) const;
    std::string Decode(std::string_view raw) const;
    bool SameName(std::string_view raw, std::string_view name) const;
    void Put(const std::string& section, const std::string& key, const std::string& value);
    std::string Escaped(const std::string& value) const;
    std::string EscapedKey(const std::string& key) const;
    void Save() const;

    std::string path_;
    std::vector<Line> lines_;
    bool utf8_ = false;
    bool bom_ = false;
};

// The integer of a profile value, as the boolean reader sees it: leading blanks, an optional
// sign, then decimal digits or "0x"/"0X" and hexadecimal digits, the whole text, 32 bits.
bool ProfileInteger(const std::string& text, long long& value);
