// Sweep files read and written: the export's text, CSV and one-port Touchstone.
#include "SweepFiles.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstring>

#include "AtomicFile.h"
#include "DataExport.h"
#include "Failure.h"
#include "Figures.h"
#include "Platform.h"
#include "RfMath.h"
#include "Version.h"

namespace {

// The message reads "sweep.csv:3: expected ...". It always throws, so callers need no return after
// it.
[[noreturn]] void Fail(const std::string& name, size_t line, const std::string& what)
{
    throw Failure(name + ":" + std::to_string(line) + ": " + what);
}

// Changes ASCII letters only, whatever the locale; bytes of UTF-8 text pass unchanged.
std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// LF is absent because ForEachLine has already cut the text at it.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Calls `each(line, number)` for every line, LF or CR LF ended.
template <class Each> void ForEachLine(std::string_view text, Each each)
{
    size_t number = 0, start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        each(line, ++number);
        start = end + 1;
    }
}

// A decimal number with "." (an optional sign, digits, fraction, exponent; "inf" too where
// `infinity` allows), the whole field; false otherwise.
bool Number(std::string_view field, double& value, bool infinity = false)
{
    // `value` may have been changed even when the result is false ("1.5-2" stores 1.5 before it is
    // refused), so callers use it only after true.
    field = Trim(field);
    if (field.empty())
        return false;
    // Looked at only where a letter could begin it: a copy of every number costs a third of
    // reading a large file.
    if (infinity && field.size() <= 8 && (field[0] == '+' || field[0] == 'i' || field[0] == 'I')) {
        // 8 characters is the length of "infinity", the longest word accepted. A minus sign never
        // gets here, so "-inf" is refused.
        const std::string lower = Lower(field);
        if (lower == "inf" || lower == "+inf" || lower == "infinity") {
            value = INFINITY;
            return true;
        }
    }
    const char* first = field.data();
    const char* last = field.data() + field.size();
    // from_chars does not accept a leading plus sign.
    if (*first == '+')
        ++first;
    // from_chars would take "nan", "inf" and hexadecimal forms: only plain decimals pass.
    for (const char* p = first; p < last; ++p)
        if (!((*p >= '0' && *p <= '9') || *p == '.' || *p == 'e' || *p == 'E' || *p == '-' ||
              *p == '+'))
            return false;
    // The whole field must be consumed. A number out of range, such as 1e999, sets `ec` and is
    // refused.
    const auto [ptr, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && ptr == last && std::isfinite(value);
}

bool Integer(std::string_view field, double& value)
{
    field = Trim(field);
    // After one optional sign only digits may follow, so "1.0" and "1e3" are refused here though
    // Number would take them. An empty field and a lone sign stop at the size check.
    size_t i = (!field.empty() && (field[0] == '-' || field[0] == '+')) ? 1 : 0;
    if (i == field.size() || field.find_first_not_of("0123456789", i) != std::string_view::npos)
        return false;
    return Number(field, value);
}

std::vector<std::string_view> Split(std::string_view line, char separator)
{
    // Empty fields are kept: "a,,b" gives three, and an empty line gives one. So the result has at
    // least one element and callers may read fields[0] before checking the count.
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        const size_t end = line.find(separator, start);
        fields.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return fields;
        start = end + 1;
    }
}

// The words of `line` into `words`, which keeps its storage from line to line.
void Words(std::string_view line, std::vector<std::string_view>& words)
{
    // Unlike Split, a run of blanks counts as one separator and no empty words appear.
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i]))
            ++i;
        const size_t start = i;
        while (i < line.size() && !IsSpace(line[i]))
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
}

std::vector<std::string_view> Words(std::string_view line)
{
    // The words are views into `line`, so its text must outlive them.
    std::vector<std::string_view> words;
    Words(line, words);
    return words;
}

// Adds a point after the checks every format shares.
void Add(std::vector<FilePoint>& points, const FilePoint& point, const std::string& name,
         size_t line)
{
    // Written as a negated ">" so that equal frequencies fail, and so would a NaN. The first point
    // has nothing to be compared with.
    if (!points.empty() && !(point.FrequencyHz > points.back().FrequencyHz))
        Fail(name, line,
             "expected a frequency above the line before (frequencies must rise strictly)");
    // Tested before the push, so exactly MaxFilePoints points are still accepted.
    if (points.size() >= MaxFilePoints)
        Fail(name, line, "expected at most " + std::to_string(MaxFilePoints) + " points");
    points.push_back(point);
}

void NotEmpty(const std::vector<FilePoint>& points, const std::string& name, size_t lines)
{
    if (points.empty())
        Fail(name, std::max<size_t>(lines, 1), "expected at least one point");
}

// The points of a text, line by line: `parse(line, number, point)` fills a point and
// returns true, returns false for a line without one, or fails.
template <class Parse>
std::vector<FilePoint> ReadPoints(std::string_view text, const std::string& name, Parse parse)
{
    std::vector<FilePoint> points;
    // Remembers the last line number, so that a file without points is reported at its end.
    size_t lines = 0;
    ForEachLine(text, [&](std::string_view line, size_t number) {
        lines = number;
        FilePoint p;
        if (parse(line, number, p))
            Add(points, p, name, number);
    });
    NotEmpty(points, name, lines);
    return points;
}

std::string FrequencyText(double hz)
{
    // The shortest form of to_chars would write 10000000 as "1e+07"; whole frequencies are printed
    // as integers instead. The bound keeps the cast within long long.
    if (hz == std::floor(hz) && std::fabs(hz) < 1e15)
        return std::to_string(static_cast<long long>(hz));
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, hz).ptr);
}

// 12 significant digits, written at `out`; returns the end.
char* Digits12(char* out, char* end, double value)
{
    return GeneralDigits(out, end, value, 12);
}

long long Rounded(double value)
{
    // The result always fits int32_t, which ExportTextOf relies on for its casts. Infinity becomes
    // the limit with its sign, NaN becomes 0, and halves round away from zero: -2.5 gives -3.
    if (!std::isfinite(value))
        return value > 0 ? 2147483647LL : (value < 0 ? -2147483647LL : 0);
    return std::llround(std::clamp(value, -2147483647.0, 2147483647.0));
}

// S11 as a file holds it: finite numbers, so Z = -50 ohm, which has no finite reflection,
// is written as 1.
Complex FileReflection(double r, double x)
{
    // The Touchstone reader takes its SWR from this function as well, so an SWR read from a file
    // belongs to the same reflection that the writer would store for that R and X.
    const Complex gamma = ReflectionOf({r, x});
    return std::isfinite(gamma.real()) && std::isfinite(gamma.imag()) ? gamma : Complex(1, 0);
}

} // namespace

SweepFormat FormatForPath(const std::string& path)
{
    // A dot before the last slash belongs to a directory: "/data.v2/sweep" has no extension and is
    // refused below. Letter case does not matter, so ".S1P" is Touchstone.
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    const std::string extension =
        dot == std::string::npos || (slash != std::string::npos && dot < slash)
            ? ""
            : Lower(path.substr(dot));
    if (extension == ".s1p")
        return SweepFormat::Touchstone;
    if (extension == ".csv")
        return SweepFormat::Csv;
    if (extension == ".txt")
        return SweepFormat::Export;
    throw Failure(Phrase(TAVRIK_TEXT("Failure", "Неизвестный формат файла %1: ожидается "
                                                "расширение .s1p, .csv или .txt"),
                         {path}));
}

std::vector<FilePoint> ReadExportText(std::string_view text, const std::string& name)
{
    // Reads back the lines of ExportLine: "14100 ; 1.25 ; 48 ; -7" becomes 14100000 Hz, SWR 1.25,
    // R 48 and X -7. Blank lines are skipped but still counted, so messages name the right line.
    return ReadPoints(text, name, [&](std::string_view line, size_t number, FilePoint& p) {
        if (Trim(line).empty())
            return false;
        const auto fields = Split(line, ';');
        if (fields.size() != 4)
            Fail(name, number,
                 "expected 4 fields \"frequency ; swr ; r ; x\", found " +
                     std::to_string(fields.size()));
        double khz, r, x;
        if (!Integer(fields[0], khz))
            Fail(name, number, "expected a whole frequency in kHz in field 1");
        // FormatSwr writes an infinite SWR as "INF". Number is called without `infinity`, so that
        // word is handled here, in any letter case.
        const std::string swr = Lower(Trim(fields[1]));
        if (swr != "inf" && !Number(fields[1], p.Swr))
            Fail(name, number, "expected an SWR in field 2");
        if (swr == "inf")
            p.Swr = INFINITY;
        if (!Integer(fields[2], r))
            Fail(name, number, "expected a whole R in field 3");
        if (!Integer(fields[3], x))
            Fail(name, number, "expected a whole X in field 4");
        // The file holds kHz, FilePoint holds Hz.
        p.FrequencyHz = khz * 1000;
        p.R = r;
        p.X = x;
        return true;
    });
}

std::vector<FilePoint> ReadCsvText(std::string_view text, const std::string& name)
{
    return ReadPoints(text, name, [&](std::string_view line, size_t number, FilePoint& p) {
        if (Trim(line).empty())
            return false;
        const auto fields = Split(line, ',');
        if (number == 1 && Lower(Trim(fields[0])) == "frequency_hz")
            return false; // the header
        if (fields.size() != 4)
            Fail(name, number,
                 "expected 4 columns \"frequency_hz,swr,r_ohm,x_ohm\", found " +
                     std::to_string(fields.size()));
        if (!Number(fields[0], p.FrequencyHz) || p.FrequencyHz < 0)
            Fail(name, number, "expected a frequency in Hz in column 1");
        // SWR and R may be infinite, as for an open circuit, but X may not. CsvTextOf writes "inf"
        // in the same two columns, so its open-circuit lines can be read again.
        if (!Number(fields[1], p.Swr, true))
            Fail(name, number, "expected an SWR in column 2");
        if (!Number(fields[2], p.R, true))
            Fail(name, number, "expected R in ohm in column 3");
        if (!Number(fields[3], p.X))
            Fail(name, number, "expected X in ohm in column 4");
        return true;
    });
}

namespace {

// A Touchstone data line before conversion: the reference it is measured against comes from
// the option line, [Reference] or a port-impedance comment after it.
struct RawTouchstonePoint
{
    // Already multiplied by the unit of the option line.
    double Hz;
    // S11 or Z as the file gives it, after RI, MA or DB has been turned into a complex number.
    Complex Value;
    double PortOhms; // 0: the file's reference
    // Kept so that a failure found during conversion, after all lines are read, still names the
    // line the point came from.
    size_t Line;
};

// The numbers of a "! Port Impedance <re> <im>" comment (field solvers write one after each
// frequency's data); false for any other comment.
bool PortImpedanceComment(std::string_view comment, std::string_view& numbers)
{
    // Letter case is ignored. Only the prefix is tested here; PortImpedance decides whether
    // numbers follow it.
    const std::string_view text = Trim(comment);
    const std::string_view prefix = "port impedance";
    if (text.size() < prefix.size() || Lower(text.substr(0, prefix.size())) != prefix)
        return false;
    // "Port Impedance50 0" therefore gives "50 0".
    numbers = text.substr(prefix.size()); // older exports join the first number to the words
    return true;
}

// R and X of a port impedance's one or two numbers; false when they are not numbers.
bool PortImpedance(std::string_view numbers, double& re, double& im)
{
    const auto words = Words(numbers);
    // With a single number the imaginary part stays 0, which the caller reads as a real impedance.
    re = im = 0;
    return !words.empty() && words.size() <= 2 && Number(words[0], re) &&
           (words.size() == 1 || Number(words[1], im));
}

} // namespace

// Works in two passes. The first goes through the lines, follows the options and keywords and
// collects raw points; the second converts them to R, X and SWR. Conversion has to wait because a
// port-impedance comment follows the data line it applies to.
std::vector<FilePoint> ReadTouchstoneText(std::string_view text, const std::string& name)
{
    // Touchstone's defaults when no option line comes first: GHz, S, MA, 50 ohm.
    double unit = 1e9, z0 = 50;
    std::string format = "ma", parameter = "s";
    // `content` turns true at the first line that is neither blank, a comment nor inside an
    // information block. `options`, `ports` and `network` record that the option line, the port
    // count and [Network Data] have been passed, and the checks on keyword order depend on them.
    bool options = false, content = false, version2 = false, ports = false, network = false;
    bool information = false, ended = false, referenceNext = false;
    // -1 means that no [Number of Frequencies] was given, which switches off the count check at
    // the end.
    long long frequencies = -1;
    std::vector<RawTouchstonePoint> raw;
    std::vector<std::string_view> words; // a data line's, kept from line to line
    size_t lines = 0;

    // Serves both forms of [Reference], with the number on the same line or on the next. It
    // overwrites `z0`, so it replaces the R of an option line that came earlier.
    auto reference = [&](std::string_view field, size_t number) {
        const auto words = Words(field);
        if (words.size() != 1 || !Number(words[0], z0) || !(z0 > 0))
            Fail(name, number, "expected one positive reference resistance after [Reference]");
    };
    auto keyword = [&](std::string_view line, size_t number) {
        const size_t close = line.find(']');
        if (close == std::string_view::npos)
            Fail(name, number, "expected a keyword in brackets");
        // The key keeps its brackets: "[Reference] 75" splits into "[reference]" and "75".
        const std::string key = Lower(line.substr(0, close + 1));
        const std::string_view rest = Trim(line.substr(close + 1));
        if (key == "[version]") {
            // The caller sets `content` only after this function returns, so [Version] does not
            // trip over itself, while a second one does.
            if (content)
                Fail(name, number, "expected [Version] before anything else");
            if (Trim(rest) != "2.0" && Trim(rest) != "2.1")
                Fail(name, number, "expected [Version] 2.0 or 2.1");
            version2 = true;
            return;
        }
        if (!version2)
            Fail(name, number, "expected no keywords in a Touchstone 1.x file (no [Version] 2.0)");
        double value = 0;
        if (key == "[number of ports]") {
            if (!Integer(rest, value) || value != 1)
                Fail(name, number,
                     "expected a one-port file ([Number of Ports] 1), found " + std::string(rest));
            ports = true;
        } else if (key == "[number of frequencies]") {
            // The range is checked on the double before the cast, so the conversion to long long
            // cannot overflow.
            if (!Integer(rest, value) || value < 1 || value > 1e15)
                Fail(name, number, "expected a positive count after [Number of Frequencies]");
            frequencies = static_cast<long long>(value);
        } else if (key == "[reference]") {
            // An empty rest means that the resistance stands on the next line with content.
            if (rest.empty())
                referenceNext = true;
            else
                reference(rest, number);
        } else if (key == "[matrix format]") {
            // A one-port matrix has a single element, so the three layouts are the same; the value
            // is checked and then dropped.
            const std::string m = Lower(rest);
            if (m != "full" && m != "lower" && m != "upper")
                Fail(name, number, "expected [Matrix Format] Full, Lower or Upper");
        } else if (key == "[begin information]") {
            information = true;
        } else if (key == "[network data]") {
            // The data lines need the unit and format of the option line, so both must be known
            // before [Network Data].
            if (!options || !ports)
                Fail(name, number,
                     "expected the option line and [Number of Ports] before [Network Data]");
            network = true;
        } else if (key == "[end]") {
            ended = true;
        } else if (key == "[two-port data order]" || key == "[mixed-mode order]" ||
                   key == "[number of noise frequencies]" || key == "[noise data]") {
            Fail(name, number, "expected a one-port file, found " + std::string(line));
        } else {
            Fail(name, number, "expected a Touchstone keyword, found " + key);
        }
    };

    ForEachLine(text, [&](std::string_view line, size_t number) {
        lines = number;
        // Text after [End] is ignored, yet `lines` goes on counting it.
        if (ended)
            return;
        std::string_view comment;
        // The comment is cut off before anything else is recognised, so a keyword, option or data
        // line may carry one at its end.
        const size_t bang = line.find('!');
        if (bang != std::string_view::npos) {
            comment = line.substr(bang + 1);
            line = line.substr(0, bang);
        }
        line = Trim(line);
        std::string_view numbers;
        double re = 0, im = 0;
        // A port impedance is one or two numbers after a data line; any other comment that
        // begins so ("Port impedance: 50 ohm" in a header) is only a comment.
        if (line.empty() && !information && !raw.empty() &&
            PortImpedanceComment(comment, numbers) && PortImpedance(numbers, re, im)) {
            // Reached only by a line that is nothing but a comment, outside an information block
            // and after at least one data line.
            if (im != 0)
                Fail(name, number,
                     "expected a real port impedance: a complex one (" +
                         std::string(Trim(numbers)) +
                         " ohm) defines the reflection by power waves, which an SWR against "
                         "50 ohm cannot be read from");
            if (!(re > 0))
                Fail(name, number, "expected a positive port impedance");
            // Applies to the point just read and to no other; points without such a comment keep
            // the file's reference.
            raw.back().PortOhms = re;
            return;
        }
        if (line.empty())
            return;
        // Everything up to [End Information] is free text. It is tested before the keywords, so
        // brackets inside the block are not taken for one.
        if (information) {
            if (Lower(line).rfind("[end information]", 0) == 0)
                information = false;
            return;
        }
        if (line[0] == '[') {
            keyword(line, number);
            content = true;
            return;
        }
        content = true;
        // Comes before the option and data checks, because a lone "75" would otherwise be refused
        // as a data line.
        if (referenceNext) {
            reference(line, number);
            referenceNext = false;
            return;
        }
        if (line[0] == '#') {
            // An option line after the first data line is ignored too, so the unit and format
            // cannot change between points.
            if (options || !raw.empty())
                return; // only the first option line counts
            options = true;
            const auto optionWords = Words(line.substr(1));
            // The words may stand in any order, and one left out keeps its default. "# MHz RI R
            // 75" sets the unit to 1e6, the format to "ri" and `z0` to 75, and leaves the
            // parameter at "s".
            for (size_t i = 0; i < optionWords.size(); ++i) {
                const std::string w = Lower(optionWords[i]);
                if (w == "hz" || w == "khz" || w == "mhz" || w == "ghz")
                    unit = w == "hz" ? 1 : w == "khz" ? 1e3 : w == "mhz" ? 1e6 : 1e9;
                else if (w == "s" || w == "z")
                    parameter = w;
                else if (w == "y" || w == "h" || w == "g")
                    Fail(name, number,
                         "expected parameter S or Z, found " + std::string(optionWords[i]));
                else if (w == "ri" || w == "ma" || w == "db")
                    format = w;
                else if (w == "r") {
                    if (i + 1 >= optionWords.size() || !Number(optionWords[i + 1], z0) || !(z0 > 0))
                        Fail(name, number, "expected a positive reference resistance after R");
                    // Steps over the resistance, which would otherwise be refused as an unknown
                    // word.
                    ++i;
                } else
                    Fail(name, number,
                         "expected an option line \"# <unit> <S|Z> <RI|MA|DB> R <ohm>\", found " +
                             std::string(optionWords[i]));
            }
            return;
        }
        if (version2 && !network)
            Fail(name, number, "expected [Network Data] before the data");
        Words(line, words);
        // The count also turns away files with more ports, whose lines hold more numbers: a
        // two-port line has 9.
        if (words.size() != 3)
            Fail(name, number,
                 "expected a one-port data line of 3 numbers (frequency and S11), found " +
                     std::to_string(words.size()));
        double f, a, b;
        if (!Number(words[0], f) || f < 0)
            Fail(name, number, "expected a frequency in column 1");
        if (!Number(words[1], a) || !Number(words[2], b))
            Fail(name, number, "expected two numbers for the parameter in columns 2 and 3");
        if (raw.size() >= MaxFilePoints)
            Fail(name, number, "expected at most " + std::to_string(MaxFilePoints) + " points");
        // MA and DB give a magnitude and an angle in degrees. -20 dB at 180 degrees is 10^(-20/20)
        // = 0.1 turned by pi, that is -0.1.
        const Complex value =
            format == "ri" ? Complex(a, b)
                           : std::polar(format == "db" ? std::pow(10.0, a / 20) : a, b * Pi / 180);
        // 14.1 under MHz is stored as 14100000 Hz. The 0 stands until a port-impedance comment
        // replaces it.
        raw.push_back({f * unit, value, 0, number});
    });
    // Without [End] the file may have been cut short. Version 1 has no end mark, so nothing is
    // asked of it.
    if (version2 && !ended)
        Fail(name, std::max<size_t>(lines, 1), "expected [End] after the network data");
    // Compared after the last line, when the number of points is final.
    if (frequencies >= 0 && static_cast<long long>(raw.size()) != frequencies)
        Fail(name, std::max<size_t>(lines, 1),
             "expected " + std::to_string(frequencies) +
                 " frequencies, as [Number of Frequencies] says, found " +
                 std::to_string(raw.size()));

    std::vector<FilePoint> points;
    points.reserve(raw.size());
    for (const RawTouchstonePoint& r : raw) {
        FilePoint p;
        p.FrequencyHz = r.Hz;
        // Z values need no port impedance; only the file's reference can scale them. In a version
        // 1 file with R 50 a value of 1 is 50 ohm, while in version 2 it is 1 ohm.
        if (parameter == "z") {
            // Version 1 gives Z normalised to the reference resistance; version 2 in ohms.
            const Complex z = version2 ? r.Value : r.Value * z0;
            p.R = z.real();
            p.X = z.imag();
        } else {
            // The point's own port impedance goes before the file's reference, since the
            // reflection was measured against it.
            const Complex z = ImpedanceOf(r.Value, r.PortOhms > 0 ? r.PortOhms : z0);
            p.R = z.real();
            p.X = z.imag();
        }
        // SWR against the analyser's 50 ohm, whatever the file's reference.
        p.Swr = SwrOfMagnitude(std::abs(FileReflection(p.R, p.X)));
        // An open circuit (R infinite, X 0) is a value; anything else infinite is not one that
        // a file could hold again.
        if (!std::isfinite(p.FrequencyHz) || std::isnan(p.R) || !std::isfinite(p.X) ||
            p.R == -INFINITY)
            Fail(name, r.Line, "expected finite values");
        // The rising order is checked here rather than while reading, with the stored number so
        // that the message names the source line.
        Add(points, p, name, r.Line);
    }
    NotEmpty(points, name, lines);
    return points;
}

std::string ExportTextOf(const std::vector<FilePoint>& points)
{
    std::string text;
    text.reserve(points.size() * 24);
    // Compared from the second point on, so its first value does not matter.
    long long lastKHz = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const FilePoint& p = points[i];
        SweepPoint s;
        // 14100100 Hz and 14100400 Hz both round to 14100, so the second of them is refused below.
        const long long khz = Rounded(p.FrequencyHz / 1000);
        // Whole kHz only: finer steps would become lines our own reader refuses.
        if (i > 0 && khz <= lastKHz)
            throw Failure(Phrase(TAVRIK_TEXT("Failure", "Формат .txt хранит частоту в целых кГц: "
                                                        "точки %1 (%2 Гц) и %3 (%4 Гц) совпали "
                                                        "бы; сохраните в .csv или .s1p"),
                                 {std::to_string(i), FrequencyText(points[i - 1].FrequencyHz),
                                  std::to_string(i + 1), FrequencyText(p.FrequencyHz)}));
        lastKHz = khz;
        s.FrequencyKHz = static_cast<int32_t>(khz);
        // A non-finite SWR becomes infinity, which ExportLine writes as "INF" and ReadExportText
        // takes back.
        s.Swr = std::isfinite(p.Swr) ? static_cast<float>(p.Swr) : INFINITY;
        // The txt format holds whole ohms, so fractions are lost here, and an infinite R turns
        // into 2147483647.
        s.R = static_cast<int32_t>(Rounded(p.R));
        s.X = static_cast<int32_t>(Rounded(p.X));
        text += ExportLine(s);
    }
    return text;
}

std::string CsvTextOf(const std::vector<FilePoint>& points, int significant)
{
    // Zero or less asks for the shortest text that reads back to the same number; a positive value
    // asks for that many significant digits.
    significant = std::min(significant, 17); // a double holds no more
    std::string text = "frequency_hz,swr,r_ohm,x_ohm\n";
    text.reserve(text.size() + points.size() * 48);
    // Each figure formatted once, straight into the text.
    char line[160];
    // Writes one figure at `at` and returns the place after it, so the caller can put the
    // separator there. `infinity` is set for SWR and R, the columns where ReadCsvText accepts
    // "inf".
    auto put = [&](char* at, double value, bool infinity) {
        if (infinity && !std::isfinite(value)) {
            std::memcpy(at, "inf", 3);
            return at + 3;
        }
        char* const end = line + sizeof line;
        if (significant > 0)
            return GeneralDigits(at, end, value, significant);
        // A figure that began as a float is printed as a float. 1.1f widened to double would need
        // "1.100000023841858"; the narrow form gives "1.1" and still reads back to the same float.
        const float narrow = static_cast<float>(value);
        return static_cast<double>(narrow) == value ? std::to_chars(at, end, narrow).ptr
                                                    : std::to_chars(at, end, value).ptr;
    };
    for (const FilePoint& p : points) {
        char* at = line;
        // Same rule as FrequencyText, written straight into the buffer without a temporary string.
        if (p.FrequencyHz == std::floor(p.FrequencyHz) && std::fabs(p.FrequencyHz) < 1e15)
            at = std::to_chars(at, line + sizeof line, static_cast<long long>(p.FrequencyHz)).ptr;
        else
            at = std::to_chars(at, line + sizeof line, p.FrequencyHz).ptr;
        *at++ = ',';
        at = put(at, p.Swr, true);
        *at++ = ',';
        at = put(at, p.R, true);
        *at++ = ',';
        at = put(at, p.X, false);
        *at++ = '\n';
        text.append(line, static_cast<size_t>(at - line));
    }
    return text;
}

namespace {

// MeasuredTimeOfFile parses this layout, "UTC" included, so the two must change together.
std::string Stamp(std::time_t when)
{
    char stamp[64];
    const std::tm utc = UtcTime(when);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return stamp;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar (no timegm on Windows).
long long DaysFromCivil(int year, int month, int day)
{
    // Years are counted from March, so a leap day falls at the end of its year; January and
    // February belong to the year before.
    year -= month <= 2;
    // An era is 400 years or 146097 days. Subtracting 399 from a negative year makes the division
    // round down rather than toward zero.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const int yoe = year - static_cast<int>(era * 400);
    // With March as month 0 the term in brackets gives the days before each month: April gives
    // (153 + 2) / 5 = 31.
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the count from 0000-03-01 to 1970-01-01. For that date era 4 and day 135080 give
    // 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

} // namespace

std::string TouchstoneTextOf(const std::vector<FilePoint>& points, const std::string& program,
                             std::time_t when, std::time_t exported)
{
    std::string text;
    text.reserve(points.size() * 48 + 256);
    // The measurement time has to stand near the top: MeasuredTimeOfFile looks at no more than 8
    // lines and takes the first stamp that matches.
    text += "! " + program + "\n! " + Stamp(when) + "\n";
    // Written only when the export came later than the measurement. The word "exported" before the
    // date keeps MeasuredTimeOfFile from taking it for the measurement.
    if (exported > when)
        text += "! exported " + Stamp(exported) + "\n";
    // The option line has to agree with the loop below: frequency in Hz, then the real and
    // imaginary parts of S11 against 50 ohm.
    text += "! one-port S11 against 50 ohm, from R and X of the analyser\n"
            "# HZ S RI R 50\n";
    for (const FilePoint& p : points) {
        const Complex gamma = FileReflection(p.R, p.X);
        // Room for two numbers of up to 40 characters each, a space and a line end.
        char line[128];
        char* at = Digits12(line, line + 40, gamma.real());
        *at++ = ' ';
        at = Digits12(at, at + 40, gamma.imag());
        *at++ = '\n';
        text += FrequencyText(p.FrequencyHz);
        text += ' ';
        text.append(line, static_cast<size_t>(at - line));
    }
    return text;
}

std::string SweepFileText(SweepFormat format, const std::vector<FilePoint>& points,
                          const std::string& program, std::time_t when, int csvSignificant)
{
    switch (format) {
    case SweepFormat::Export:
        // `program`, `when` and `csvSignificant` do not matter for this format.
        return ExportTextOf(points);
    case SweepFormat::Csv:
        return CsvTextOf(points, csvSignificant);
    case SweepFormat::Touchstone:
        return TouchstoneTextOf(points, program, when);
    }
    return {};
}

std::vector<FilePoint> ReadSweepFile(const std::string& path)
{
    // Decided before the file is opened, so an unknown extension is reported without reading
    // anything.
    const SweepFormat format = FormatForPath(path);
    std::string text;
    try {
        // A false result is turned into the system's "no such file" text and thrown inside the
        // try, so it gets the same wording as other read failures.
        if (!ReadRegularFile(path, MaxFileBytes, text))
            throw Failure(std::strerror(ENOENT));
    } catch (const Failure& failure) {
        throw Failure(Phrase(TAVRIK_TEXT("Failure", "Не удалось прочитать файл %1: %2"),
                             {path, failure.Said()}));
    }
    // Stands outside the try, because its message already names the file.
    if (static_cast<long long>(text.size()) > MaxFileBytes)
        throw Failure(Phrase(
            TAVRIK_TEXT("Failure", "Файл %1 слишком велик: допустимо не более 64 МБ"), {path}));
    switch (format) {
    case SweepFormat::Export:
        return ReadExportText(text, path);
    case SweepFormat::Csv:
        return ReadCsvText(text, path);
    case SweepFormat::Touchstone:
        break;
    }
    return ReadTouchstoneText(text, path);
}

void WriteSweepFile(const std::string& path, const std::vector<FilePoint>& points,
                    const std::string& program, int csvSignificant, std::time_t measured)
{
    // Outside the try as well: its message names the path and needs no write-failure wording
    // around it.
    const SweepFormat format = FormatForPath(path);
    std::string text;
    try {
        const std::time_t now = std::time(nullptr);
        // A known measurement time goes into the Touchstone header next to the export time. Zero
        // or less, such as the -1 of MeasuredTimeOfFile, means unknown, and the current time is
        // written instead.
        text = format == SweepFormat::Touchstone && measured > 0
                   ? TouchstoneTextOf(points, program, measured, now)
                   : SweepFileText(format, points, program, now, csvSignificant);
    } catch (const Failure& failure) {
        // The text is complete before the file is replaced, so points that the format cannot hold
        // leave an existing file as it was.
        throw Failure(WriteFailure(path, failure));
    }
    try {
        ReplaceFileContent(path, text);
    } catch (const Failure& failure) {
        throw Failure(WriteFailure(path, failure));
    }
}

std::time_t MeasuredTimeOfFile(const std::string& path)
{
    // The other formats carry no time. A path with an unknown extension still throws here instead
    // of giving -1.
    if (FormatForPath(path) != SweepFormat::Touchstone)
        return -1;
    std::string head;
    try {
        if (!ReadRegularFile(path, 4096, head))
            return -1;
    } catch (const Failure&) {
        return -1; // the points' reader says why
    }
    // Among the comment lines before the option line; "! exported ..." is not the measurement.
    size_t start = 0;
    // Stops at the first line that is empty or does not begin with '!', so the search never goes
    // into the data.
    for (int line = 0; line < 8 && start < head.size(); ++line) {
        size_t end = head.find('\n', start);
        if (end == std::string::npos)
            end = head.size();
        const std::string_view text = std::string_view(head).substr(start, end - start);
        start = end + 1;
        if (text.empty() || text[0] != '!')
            break;
        // All seven items must be read, with "UTC" as the last. The program line gives fewer and
        // the loop moves on. A second of 60 is let through for leap seconds.
        int year, month, day, hour, minute, second;
        char tail[8] = {};
        if (std::sscanf(std::string(text).c_str(), "! %4d-%2d-%2d %2d:%2d:%2d %3s", &year, &month,
                        &day, &hour, &minute, &second, tail) == 7 &&
            std::string(tail) == "UTC" && month >= 1 && month <= 12 && day >= 1 && day <= 31 &&
            hour < 24 && minute < 60 && second < 61 && year >= 1970)
            return static_cast<std::time_t>(DaysFromCivil(year, month, day) * 86400 + hour * 3600 +
                                            minute * 60 + second);
    }
    return -1;
}

std::string ProgramLine()
{
    return std::string("Tavrik ") + TAVRIK_VERSION;
}

namespace {

FilePoint FilePointOf(const SweepPoint& s)
{
    // Multiplying by a double avoids 32-bit overflow: 3000000 kHz is 3000000000 Hz. The SWR is
    // widened without loss, so CsvTextOf can recognise it as a float.
    return {s.FrequencyKHz * 1000.0, s.Swr, static_cast<double>(s.R), static_cast<double>(s.X)};
}

} // namespace

std::vector<FilePoint> FilePointsOf(const SweepArray& sweep, int count)
{
    std::vector<FilePoint> points;
    // A sweep that is not held gives an empty list rather than a failure, and its Points are not
    // touched.
    if (!sweep.Held())
        return points;
    // A negative count turned into size_t would ask for an enormous reserve.
    points.reserve(static_cast<size_t>(std::max(0, count)));
    // `count` is capped at SweepCapacity, so a larger one cannot read past the array.
    for (int i = 0; i < count && i < SweepCapacity; ++i)
        points.push_back(FilePointOf(sweep.Points[i]));
    return points;
}

std::vector<FilePoint> FilePointsOf(const std::vector<SweepPoint>& sweep)
{
    // The vector knows its own length, so neither a count nor a cap is needed here.
    std::vector<FilePoint> points;
    points.reserve(sweep.size());
    for (const SweepPoint& s : sweep)
        points.push_back(FilePointOf(s));
    return points;
}
