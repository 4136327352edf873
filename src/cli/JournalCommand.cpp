// tavrik-cli journal: the sweeps kept, listed, shown, exported, imported, followed over time.
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "CliCommon.h"
#include "Commands.h"
#include "Failure.h"
#include "Figures.h"
#include "Journal.h"
#include "Reports.h"
#include "SweepFiles.h"

namespace {

// Parses the journal subcommands and runs them on one journal file. JournalCommand joins the
// subcommand to the name for the parser, settles the settings file and the journal's path, and
// calls Run, which opens the journal and takes one branch per subcommand. Results go to standard
// output as text or JSON, and remarks go to standard error, so a script can read the first alone.
// Bad usage returns 2; a Failure thrown on the way is caught in JournalCommand and returns 1.
const QStringList Forms = {
    "journal list [--band B] [--antenna NAME] [--since DATE] [--until DATE] [--json]",
    "journal show ID [--json]",
    "journal export ID FILE [--raw]",
    "journal import FILE... [--antenna NAME]",
    "journal trend --band B [--antenna NAME] [--json]",
    "journal note ID TEXT",
    "journal remove ID",
};

// Shown with the UTC offset stored beside the time, not with this computer's zone: 0 ms with an
// offset of 10800 s reads 1970-01-01T03:00:00+03:00.
QString TimeText(qint64 ms, int offsetS)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, offsetS).toString(Qt::ISODate);
}

QJsonObject SweepJson(const JournalRow& row)
{
    // "feedline" is present even without a line, as null, while "file" is left out when the row
    // has no file name.
    QJsonObject o{{"id", row.Id},
                  {"time", TimeText(row.TimeMs, row.UtcOffsetS)},
                  {"band", QString::fromStdString(row.Band)},
                  {"antenna", QString::fromStdString(row.Antenna)},
                  {"note", QString::fromStdString(row.Note)},
                  {"source", SourceKey(row.Source)},
                  {"cut", row.Cut},
                  {"feedline", row.Line ? QJsonValue(FeedlineJson(*row.Line)) : QJsonValue()}};
    if (!row.FileName.empty())
        o.insert("file", QString::fromStdString(row.FileName));
    AddAnalysisJson(o, row.Figures);
    return o;
}

// Infinity and NaN become "-", so a figure that could not be worked out does not print as a
// number.
QString Figure(double value, int decimals)
{
    return std::isfinite(value) ? QString::number(value, 'f', decimals) : QString("-");
}

// A name or note as a terminal may show it: control characters (a newline, ESC) escaped, so a
// row stays one line and sends the terminal nothing but text.
QString Printable(const std::string& text)
{
    const QString from = QString::fromStdString(text);
    QString out;
    out.reserve(from.size());
    for (const QChar c : from) {
        // Works on UTF-16 units. The halves of a surrogate pair lie outside the ranges tested
        // below, so characters such as emoji pass through whole.
        const char16_t u = c.unicode();
        // The backslash is doubled so that the escapes stay unambiguous: a real newline prints as
        // \n, and a typed backslash with an n prints as \\n. Other control characters become
        // hexadecimal, ESC as \x1b.
        if (u == '\\')
            out += "\\\\";
        else if (u == '\n')
            out += "\\n";
        else if (u == '\t')
            out += "\\t";
        else if (u == '\r')
            out += "\\r";
        else if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || u == 0x2028 || u == 0x2029)
            out += QString("\\x%1").arg(int(u), 2, 16, QChar('0'));
        else
            out += c;
    }
    return out;
}

QString RowLine(const JournalRow& r)
{
    // A sweep may have several resonances; they are joined by commas with one "kHz" at the end, or
    // replaced by "none".
    QStringList resonances;
    for (double f : r.Figures.ResonancesKHz)
        resonances << QString::fromStdString(KHzText(f));
    return QString("%1  %2  %3  %4  %5 points  resonance %6  min SWR %7  SWR 2 width %8 kHz%9%10\n")
        .arg(r.Id, 5)
        .arg(QDateTime::fromMSecsSinceEpoch(r.TimeMs, Qt::OffsetFromUTC, r.UtcOffsetS)
                 .toString("yyyy-MM-dd HH:mm"),
             Printable(r.Band).leftJustified(9), r.Antenna.empty() ? "-" : Printable(r.Antenna))
        .arg(r.Figures.Points)
        .arg(resonances.isEmpty() ? "none" : resonances.join(", ") + " kHz",
             r.Figures.MinimumIndex < 0 ? "-" : Figure(r.Figures.MinimumSwr, 2),
             QString::fromStdString(KHzText(r.Swr2WidthKHz())), r.Cut ? "  (cut)" : "",
             r.Note.empty() ? QString() : "  " + Printable(r.Note));
}

// A date (the whole day) or a date and time, in local time; `end`: the day's last moment.
bool ReadWhen(const QString& text, bool end, qint64& ms)
{
    // A bare date is taken in local time: 2026-12-17 gives its first moment for --since and its
    // last, 23:59:59.999, for --until.
    QDateTime when;
    if (const QDate day = QDate::fromString(text, Qt::ISODate); day.isValid())
        when = end ? day.endOfDay() : day.startOfDay();
    else
        when = QDateTime::fromString(text, Qt::ISODate);
    // On failure `ms` is left as it was, so the caller's default limit is not disturbed.
    if (!when.isValid())
        return false;
    ms = when.toMSecsSinceEpoch();
    return true;
}

bool ReadId(const QString& text, qint64& id)
{
    bool ok = false;
    // The whole text must be a number: "12a" and a value too large for 64 bits both clear `ok`.
    // Zero and negative numbers are refused too.
    id = text.toLongLong(&ok);
    return ok && id > 0;
}

// Checked before the settings and the journal are touched. A new subcommand needs an entry here,
// one in Forms and a branch in Run.
const QStringList Commands = {"list", "show", "export", "import", "trend", "note", "remove"};

// --band spelt as for sweep: "20 m", "20m" or "20"; "" without it.
QString ReadBandFilter(const QCommandLineParser& parser, std::string& band)
{
    if (!parser.isSet("band"))
        return {};
    // ReadBand sets this whenever it returns no message, so it is not null once the check below is
    // passed.
    const BandCommand* chosen = nullptr;
    if (const QString bad = ReadBand(parser.value("band"), chosen); !bad.isEmpty())
        return bad;
    // The list's own spelling is used for the search, so "20m" or "20" looks for the label "20 m".
    band = chosen->Label;
    return {};
}

int Run(const QString& sub, QCommandLineParser& parser, const std::string& path, int region)
{
    const QStringList args = parser.positionalArguments();
    std::string band;
    // A misspelt band ends the run before the journal is opened, whichever subcommand it was given
    // with.
    if (const QString bad = ReadBandFilter(parser, band); !bad.isEmpty())
        return Usage(bad);
    // Only import makes a journal; the others read the one there and move nothing aside.
    Journal journal(path, sub == "import" ? JournalAccess::Keep : JournalAccess::Read);
    if (!journal.Notice().isEmpty())
        Err(QString("%1: %2\n").arg(Program, English(journal.Notice())));
    // Nothing is written into a damaged file: what still reads is saved into a new one first.
    if (sub == "import" || sub == "note" || sub == "remove")
        if (const QString why = journal.Check(); !why.isEmpty())
            Err(QString("%1: %2\n").arg(Program, English(journal.Salvage(why))));
    if (sub == "list") {
        JournalFilter filter;
        filter.Band = band;
        filter.Antenna = parser.value("antenna").toStdString();
        if (parser.isSet("since") && !ReadWhen(parser.value("since"), false, filter.SinceMs))
            return Usage("--since takes a date (2026-12-17) or a date and time");
        if (parser.isSet("until") && !ReadWhen(parser.value("until"), true, filter.UntilMs))
            return Usage("--until takes a date (2026-12-17) or a date and time");
        // The JSON form needs the full rows, so they are read in brief for the text form alone.
        filter.Brief = !parser.isSet("json"); // the text shows no ranges
        const std::vector<JournalRow> rows = journal.List(filter);
        // With no matching sweep the JSON is an empty array, which a script can still parse. The
        // text form prints nothing on standard output and a remark on standard error; the status
        // is 0 either way.
        if (parser.isSet("json")) {
            QJsonArray all;
            for (const JournalRow& r : rows)
                all.append(SweepJson(r));
            Out(QJsonDocument(all).toJson(QJsonDocument::Compact).toStdString() + "\n");
        } else {
            for (const JournalRow& r : rows)
                Out(RowLine(r));
            if (rows.empty())
                Err(QString("%1: no sweeps in %2 as asked\n")
                        .arg(Program, QString::fromStdString(path)));
        }
        return 0;
    }
    if (parser.isSet("raw") && sub != "export")
        return Usage("--raw is for journal export");
    qint64 id = 0;
    if (sub == "show" || sub == "export" || sub == "note" || sub == "remove") {
        // show and remove take the id alone; export adds a file and note adds its text. A note of
        // several words has to be quoted: "journal note 5 new balun" arrives as three arguments
        // and is refused.
        const int wanted = sub == "show" || sub == "remove" ? 1 : 2;
        if (args.size() != wanted)
            return Usage(
                QString("journal %1 takes %2").arg(sub, wanted == 1 ? "ID" : "ID and one more"));
        // Reading args[0] relies on the count check just above.
        if (!ReadId(args[0], id))
            return Usage(QString("'%1' is no sweep's id").arg(args[0]));
    }
    if (sub == "show") {
        // Load fills a whole sweep, which also serves as a row for SweepJson and RowLine, so show
        // and list print a sweep in the same form.
        const JournalSweep s = journal.Load(id);
        if (parser.isSet("json"))
            Out(QJsonDocument(SweepJson(s)).toJson(QJsonDocument::Compact).toStdString() + "\n");
        else
            Out(RowLine(s) + ReportTable(QString("sweep %1").arg(id), s.Figures));
        return 0;
    }
    if (sub == "export") {
        const std::string file = args[1].toStdString();
        // Called for the Failure it throws, not for its result; that failure ends in status 1.
        // With --raw the bytes are written as they came, so the extension does not have to name a
        // sweep format.
        if (!parser.isSet("raw"))
            FormatForPath(file); // a name no format has fails before the sweep is read
        const JournalSweep s = journal.Load(id);
        ExportSweep(s, file, parser.isSet("raw"));
        return 0;
    }
    if (sub == "note") {
        journal.SetNote(id, args[1].toStdString());
        return 0;
    }
    if (sub == "remove") {
        journal.Remove(id);
        return 0;
    }
    if (sub == "import") {
        if (args.isEmpty())
            return Usage("journal import takes one or more files");
        std::vector<std::string> files;
        for (const QString& file : args)
            files.push_back(file.toStdString());
        // Counts just the files that were neither kept nor known already. One new file, one
        // duplicate and one unreadable file give "1 of 3 files were not imported" and status 1.
        int failed = 0;
        // Each file said as soon as it is done: what was kept is known even after a kill.
        const auto said = [&](const ImportedFile& f) {
            const QString file = QString::fromStdString(f.File);
            // A positive Id means newly kept, and its line is the sole one that goes to standard
            // output. A positive SameAs points to the sweep already there, which is no failure, so
            // importing the same files twice still returns 0.
            if (f.Id > 0) {
                Out(QString("%1  %2\n").arg(f.Id).arg(file));
            } else if (f.SameAs > 0) {
                Err(QString("%1: %2: the same measurement as sweep %3, kept already: not kept "
                            "again\n")
                        .arg(Program, file)
                        .arg(f.SameAs));
            } else {
                ++failed;
                Err(QString("%1: %2: %3\n")
                        .arg(Program, file, QString::fromStdString(English(f.Reason.Russian()))));
            }
        };
        // `said` changes `failed` by reference during this call, so the count is read after it
        // returns.
        ImportFiles(journal, files, parser.value("antenna").trimmed().toStdString(), region, said);
        if (failed > 0)
            Err(QString("%1: %2 of %3 files were not imported\n")
                    .arg(Program)
                    .arg(failed)
                    .arg(files.size()));
        return failed > 0 ? 1 : 0;
    }
    if (sub == "trend") {
        // Tested on the value from ReadBandFilter. A trend compares sweeps of one band, so there
        // is no default.
        if (band.empty())
            return Usage("journal trend needs --band");
        const std::vector<JournalTrendPoint> points =
            journal.Trend(band, parser.value("antenna").toStdString(), 0, region);
        // Not an error: the remark goes to standard error and the code runs on, so --json still
        // prints an empty array and the status stays 0.
        if (points.empty())
            Err(QString("%1: nothing to show: no whole sweep of %2 in %3 as asked\n")
                    .arg(Program, QString::fromStdString(band), QString::fromStdString(path)));
        if (parser.isSet("json")) {
            QJsonArray all;
            for (const JournalTrendPoint& p : points)
                all.append(QJsonObject{{"id", p.Id},
                                       {"time", TimeText(p.TimeMs, p.UtcOffsetS)},
                                       {"resonance_khz", JsonNumber(p.ResonanceKHz)},
                                       {"min_swr", JsonNumber(p.MinimumSwr)},
                                       {"min_swr_khz", JsonNumber(p.MinimumKHz)},
                                       {"swr2_width_khz", JsonNumber(p.Swr2WidthKHz)}});
            Out(QJsonDocument(all).toJson(QJsonDocument::Compact).toStdString() + "\n");
        } else {
            // A sweep without a resonance has NaN there and prints "none" without a unit, as in
            // the list's rows.
            for (const JournalTrendPoint& p : points)
                Out(QString("%1  %2  resonance %3  min SWR %4  SWR 2 width %5 kHz\n")
                        .arg(p.Id, 5)
                        .arg(QDateTime::fromMSecsSinceEpoch(p.TimeMs, Qt::OffsetFromUTC,
                                                            p.UtcOffsetS)
                                 .toString("yyyy-MM-dd HH:mm"),
                             std::isnan(p.ResonanceKHz)
                                 ? QString("none")
                                 : QString::fromStdString(KHzText(p.ResonanceKHz)) + " kHz",
                             Figure(p.MinimumSwr, 2),
                             QString::fromStdString(KHzText(p.Swr2WidthKHz))));
        }
        return 0;
    }
    // JournalCommand has already refused names outside Commands, so this is reached when a name is
    // added there without a branch above.
    return Usage(QString("unknown journal command '%1'").arg(sub));
}

} // namespace

int JournalCommand(const QStringList& arguments)
{
    // The subcommand must be the word right after "journal". With "journal --json list" this holds
    // "--json", and the command is refused below as missing.
    const QString sub = arguments.value(1);
    QCommandLineParser parser;
    parser.addPositionalArgument("ARGS", "The command's arguments.", "[ARGS...]");
    // False keeps --no-journal and --antenna out of this set. The --antenna declared below has a
    // different meaning, and the parser does not accept one name twice.
    parser.addOptions(JournalOptions(false));
    parser.addOptions(
        {QCommandLineOption("config", "The settings file beside which the journal is.", "FILE"),
         QCommandLineOption("band", "Only this band's sweeps (its label, \"20 m\").", "B"),
         QCommandLineOption("antenna",
                            "Only this antenna's sweeps; for import, the antenna "
                            "the files are kept under.",
                            "NAME"),
         QCommandLineOption("since", "From this date (2026-03-01) or time on.", "DATE"),
         QCommandLineOption("until", "Up to this date (the whole day) or time.", "DATE"),
         QCommandLineOption("json", "JSON instead of text."),
         QCommandLineOption("raw", "export: the analyser's bytes as they came, not a sweep file "
                                   "(a .txt is written as the window's \"To file\" writes it)")});
    // The command's name first, as the parser wants it: "journal list", or "journal" alone
    // before an option (--help).
    QStringList rest = arguments.mid(1);
    if (rest.isEmpty() || rest[0].startsWith('-'))
        rest.prepend("journal");
    else
        rest[0] = "journal " + sub;
    if (const int status = Parse(parser, rest, Forms,
                                 "Every sweep kept: the window's, tavrik-cli sweep's, survey's "
                                 "and serve's, and the files imported.");
        status >= 0)
        return status;
    // Comes after Parse, so that "journal --help" prints its help instead of asking for a command.
    if (!Commands.contains(sub))
        return Usage(sub.isEmpty() || sub.startsWith('-')
                         ? QString("journal needs a command: %1").arg(Commands.join(", "))
                         : QString("unknown journal command '%1'").arg(sub));
    // ReadConfig looks the option up by name, so a fresh option object called "config" finds the
    // one declared above.
    std::string config;
    if (const QString bad = ReadConfig(parser, QCommandLineOption("config"), config);
        !bad.isEmpty())
        return Usage(bad);
    try {
        // With `keeping` false the --antenna filter is not taken for the name to keep under. Of
        // the choice, just the path is used here.
        const JournalChoice choice = ReadJournalChoice(parser, config, false);
        return Run(sub, parser, choice.Path, RegionInForce(config));
    } catch (const Failure& failure) {
        return Failed(failure.Message());
    }
}
