// The settings in config.ini: the five keys and the window's own sections.
#include "Settings.h"

#include "Language.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>

#include "Failure.h"
#include "PortNames.h"
#include "Survey.h"

namespace {

std::string Flag(bool on)
{
    return on ? "1" : "0";
}

// A place on the screen: numbers within reach of any screen, and a size, or nothing.
WindowPlace LoadPlace(const TIniFile& ini, const char* section)
{
    // Text that ProfileInteger refuses counts as 0. The clamp is done in long long, before the
    // cast, so a huge number cannot wrap round in int: left=250000 becomes 100000.
    auto number = [&](const char* key) {
        long long value = 0;
        return ProfileInteger(ini.ReadString(section, key, ""), value)
                   ? static_cast<int>(std::clamp(value, -100000LL, 100000LL))
                   : 0;
    };
    WindowPlace p{number("left"), number("top"), number("width"), number("height")};
    // One unusable dimension cancels both, so 800 by 0 becomes 0 by 0. Width alone can then tell
    // whether a place was saved, and that is all SavePlace looks at.
    if (p.Width <= 0 || p.Height <= 0)
        p.Width = p.Height = 0;
    return p;
}

void SavePlace(std::vector<TIniFile::Entry>& entries, const char* section, const WindowPlace& p)
{
    if (p.Width > 0)
        entries.insert(entries.end(), {{section, "left", std::to_string(p.Left)},
                                       {section, "top", std::to_string(p.Top)},
                                       {section, "width", std::to_string(p.Width)},
                                       {section, "height", std::to_string(p.Height)}});
}

} // namespace

void WindowSection::Load(const TIniFile& ini)
{
    Place = LoadPlace(ini, Name);
    // The text goes through the language type and back, so Language holds either a key the program
    // knows or nothing. An unknown word is treated like a missing one.
    const auto language = LanguageFromKey(ini.ReadString(Name, "language", ""));
    Language = language ? LanguageKey(*language) : "";
}

void WindowSection::Save(std::vector<TIniFile::Entry>& entries) const
{
    SavePlace(entries, Name, Place);
    if (!Language.empty())
        entries.push_back({Name, "language", Language});
}

void SmithSection::Load(const TIniFile& ini)
{
    Place = LoadPlace(ini, Name);
}

void SmithSection::Save(std::vector<TIniFile::Entry>& entries) const
{
    SavePlace(entries, Name, Place);
}

void ChartSection::Load(const TIniFile& ini)
{
    const ChartSection defaults;
    SwrAxis = ini.ReadBool(Name, "swr_axis", defaults.SwrAxis);
    Live = ini.ReadBool(Name, "live", defaults.Live);
    // The region is compared as text after trimming, so " 2 " is accepted while "02", "2.0" or "4"
    // gives the default. toInt then runs only on one of three known digits and cannot fail.
    const QString region = QString::fromStdString(ini.ReadString(Name, "region", "")).trimmed();
    Region = region == "1" || region == "2" || region == "3" ? region.toInt() : defaults.Region;
    MarkerPanel = ini.ReadBool(Name, "marker_panel", defaults.MarkerPanel);
}

void ChartSection::Save(std::vector<TIniFile::Entry>& entries) const
{
    entries.insert(entries.end(), {{Name, "swr_axis", Flag(SwrAxis)},
                                   {Name, "live", Flag(Live)},
                                   {Name, "region", std::to_string(Region)},
                                   {Name, "marker_panel", Flag(MarkerPanel)}});
}

void SweepSection::Load(const TIniFile& ini)
{
    Repeat = ini.ReadBool(Name, "repeat", SweepSection().Repeat);
}

void SweepSection::Save(std::vector<TIniFile::Entry>& entries) const
{
    entries.push_back({Name, "repeat", Flag(Repeat)});
}

namespace {

// Band labels as config.ini matches its keys: blanks around them and the letters' case do not
// count, so "40 M" typed in the list is the key "40 m" and never a second one.
bool SameBand(const std::string& a, const std::string& b)
{
    return QString::fromStdString(a).trimmed().compare(QString::fromStdString(b).trimmed(),
                                                       Qt::CaseInsensitive) == 0;
}

} // namespace

void PortChoiceSection::Load(const TIniFile&)
{
    // The port reads its line itself when it opens; a hand edit meanwhile is never overwritten.
    Device.clear();
}

// Written under the port's own section and key, not a section of this struct. While Device is
// empty no entry is made at all, since an entry with an empty value would replace the line instead
// of leaving it alone.
void PortChoiceSection::Save(std::vector<TIniFile::Entry>& entries) const
{
    if (!Device.empty())
        entries.push_back({"ports", "COM0", Device});
}

// Returns the first entry whose label matches under SameBand. 0 can stand for "none" because Load
// accepts only values above 0.
double PerBandSection::For(const std::string& band) const
{
    for (const auto& [key, value] : Values)
        if (SameBand(key, band))
            return value;
    return 0;
}

// Overwrites a matching entry and keeps the label's first spelling, so a band has one entry
// however it is typed; a new band goes to the end. The value is not checked here. Setting 0 has
// the effect of removal: For gives 0, Save writes "0", and the next Load drops it.
void PerBandSection::Set(const std::string& band, double value)
{
    for (auto& entry : Values)
        if (SameBand(entry.first, band)) {
            entry.second = value;
            return;
        }
    Values.emplace_back(band, value);
}

void PerBandSection::Load(const TIniFile& ini)
{
    // Set merges into what is there, so without this a second Load would keep bands that the file
    // no longer has.
    Values.clear();
    for (const auto& [key, text] : ini.ReadSection(Name)) {
        bool ok = false;
        const double value = QString::fromStdString(text).trimmed().toDouble(&ok);
        if (ok && value > 0 && value < Most)
            Set(TIniFile::OwnKey(key), value);
    }
}

void PerBandSection::Save(std::vector<TIniFile::Entry>& entries) const
{
    for (const auto& [band, value] : Values)
        entries.push_back({Name, band, QString::number(value, 'g', 10).toStdString(), false, true});
}

void RemoteSection::Load(const TIniFile& ini)
{
    const RemoteSection defaults;
    On = ini.ReadBool(Name, "enabled", defaults.On);
    MayStart = ini.ReadBool(Name, "may_start", defaults.MayStart);
    long long port = 0;
    // The range is checked in long long before narrowing, so 70000 gives the default port and not
    // 4464, which a 16-bit port number would make of it.
    Port = ProfileInteger(ini.ReadString(Name, "port", ""), port) && port >= 1 && port <= 65535
               ? static_cast<int>(port)
               : defaults.Port;
    // A kept token is used as it stands only when it could be one of ours.
    const QString token = QString::fromStdString(ini.ReadString(Name, "token", "")).trimmed();
    // The anchors make the whole text count, so one foreign character or a length outside 16 to
    // 128 discards the token. Token is then empty, the state in which no address is kept. The
    // expression is static so that it is compiled once.
    static const QRegularExpression valid("^[A-Za-z0-9_-]{16,128}$");
    Token = valid.match(token).hasMatch() ? token.toStdString() : std::string();
}

void RemoteSection::Save(std::vector<TIniFile::Entry>& entries) const
{
    // The token is written even when empty, so that giving up a kept address also empties the
    // value saved earlier.
    entries.insert(entries.end(), {{Name, "enabled", Flag(On)},
                                   {Name, "port", std::to_string(Port)},
                                   {Name, "may_start", Flag(MayStart)},
                                   {Name, "token", Token}});
}

void SoundSection::Load(const TIniFile& ini)
{
    SwrTone = ini.ReadBool(Name, "swr_tone", false);
}

void SoundSection::Save(std::vector<TIniFile::Entry>& entries) const
{
    entries.push_back({Name, "swr_tone", Flag(SwrTone)});
}

// Puts the defaults back first, then builds Line through ParseFeedline, so hand-edited figures
// pass the same checks as any other line. Either a whole line is accepted or the default one is
// taken; figures from the two are never mixed.
void FeedlineSection::Load(const TIniFile& ini)
{
    *this = FeedlineSection();
    AntennaSide = ini.ReadBool(Name, "antenna_side", false);
    auto read = [&](const char* key) {
        return QString::fromStdString(ini.ReadString(Name, key, "")).trimmed().toStdString();
    };
    // The name is matched without regard to case but must end up in one spelling: the test below
    // compares with "custom" exactly, and a measured line is renamed for the same reason.
    std::string cable = read("cable");
    if (QString::fromStdString(cable).compare("custom", Qt::CaseInsensitive) == 0)
        cable = "custom";
    // A measured line keeps its figures as a custom one does, and its name.
    const bool measured =
        QString::fromStdString(cable).compare("measured", Qt::CaseInsensitive) == 0;
    // The cable's own figures come from the table; only a custom line keeps its three.
    try {
        // A custom or measured line is parsed from its four figures, as in
        // "z0=50,vf=0.66,length=25,loss=2". Any other name is joined to the length alone, as in
        // "RG-213:25", and the z0, vf and loss keys in the file are ignored.
        Line = cable == "custom" || measured
                   ? ParseFeedline("z0=" + read("z0") + ",vf=" + read("vf") +
                                   ",length=" + read("length") + ",loss=" + read("loss"))
                   : ParseFeedline(cable + ":" + read("length"));
        // The four figures carry no name, so it is put back here. Save writes it as the cable key,
        // and ReportTool::Gather looks for exactly this spelling before it quotes the cable
        // window's uncertainties.
        if (measured)
            Line.Name = "measured";
    } catch (const Failure&) {
        // Figures that do not make a line: never a correction for a cable nobody chose.
        Line = DefaultLine();
        // The flag was read before the parsing, so it has to be cleared by hand; otherwise the
        // chart would be corrected for the default cable.
        AntennaSide = false;
    }
}

void FeedlineSection::Save(std::vector<TIniFile::Entry>& entries) const
{
    auto number = [](double v) { return QString::number(v, 'g', 10).toStdString(); };
    // All the figures are written even for a cable from the table, where Load will use only its
    // name and length.
    entries.insert(entries.end(), {{Name, "cable", Line.Name},
                                   {Name, "length", number(Line.LengthMetres)},
                                   {Name, "z0", number(Line.Z0)},
                                   {Name, "vf", number(Line.VelocityFactor)},
                                   {Name, "loss", number(Line.LossDbPer100mAt10MHz)},
                                   {Name, "antenna_side", Flag(AntennaSide)}});
}

std::vector<std::string> SurveySection::AllBands()
{
    return SurveyBands();
}

void SurveySection::Load(const TIniFile& ini)
{
    // ReadString gives "" both for a missing key and for an empty one, and the two differ here: no
    // key leaves the default of all bands, while an empty key means that none was chosen. Hence
    // the search through the section's keys first.
    bool chosenBefore = false;
    for (const auto& [key, value] : ini.ReadSection(Name))
        chosenBefore = chosenBefore || key == "bands";
    if (!chosenBefore)
        return; // all of them
    const std::string text = ini.ReadString(Name, "bands", "");
    Bands.clear();
    const QStringList chosen = QString::fromStdString(text).split(';');
    // The outer loop runs over the known bands, so the result has their order and spelling, and
    // unknown names fall out. The break adds a band once even if the file names it twice, as in
    // "40 M; 40 m".
    for (const std::string& band : AllBands())
        for (const QString& c : chosen)
            if (c.trimmed().compare(QString::fromStdString(band), Qt::CaseInsensitive) == 0) {
                Bands.push_back(band);
                break;
            }
}

void SurveySection::Save(std::vector<TIniFile::Entry>& entries) const
{
    QStringList bands;
    for (const std::string& b : Bands)
        bands << QString::fromStdString(b);
    // Written even when no band is chosen; leaving the key out would bring all of them back at the
    // next start.
    entries.push_back({Name, "bands", bands.join(';').toStdString()});
}

std::vector<double> MarkersSection::For(const std::string& band) const
{
    for (const auto& [key, khz] : Values)
        if (SameBand(key, band))
            return khz;
    return {};
}

void MarkersSection::Set(const std::string& band, const std::vector<double>& khz)
{
    // A band whose markers were all removed stays, empty: its key in the file is emptied too.
    for (auto& entry : Values)
        if (SameBand(entry.first, band)) {
            entry.second = khz;
            return;
        }
    // Only a band that was never stored is skipped when its list is empty. A stored one was
    // emptied above and stays in Values, so that Save can empty its key.
    if (!khz.empty())
        Values.emplace_back(band, khz);
}

void MarkersSection::Load(const TIniFile& ini)
{
    Values.clear();
    for (const auto& [key, text] : ini.ReadSection(Name)) {
        // Unusable parts are passed over without counting towards the limit, so "7030;x;7074"
        // gives two markers. Past MostMarkers the remaining ones are dropped, in the order they
        // are written.
        std::vector<double> khz;
        for (const QString& part : QString::fromStdString(text).split(';', Qt::SkipEmptyParts)) {
            bool ok = false;
            const double value = part.trimmed().toDouble(&ok);
            if (ok && value > 0 && value < 1e7 && khz.size() < MostMarkers)
                khz.push_back(value);
        }
        Set(TIniFile::OwnKey(key), khz);
    }
}

void MarkersSection::Save(std::vector<TIniFile::Entry>& entries) const
{
    for (const auto& [band, khz] : Values) {
        QStringList parts;
        for (double value : khz)
            parts << QString::number(value, 'g', 10);
        // For a band without markers the join gives "", and that empties the key in the file.
        entries.push_back({Name, band, parts.join(';').toStdString(), false, true});
    }
}

void FilesSection::Load(const TIniFile& ini)
{
    Folder = ini.ReadOwnString(Name, "folder", "");
    ReportPdf = ini.ReadBool(Name, "report_pdf", false);
}

void FilesSection::Save(std::vector<TIniFile::Entry>& entries) const
{
    if (!Folder.empty())
        entries.push_back({Name, "folder", Folder, true});
    entries.push_back({Name, "report_pdf", Flag(ReportPdf)});
}

std::string ConfigPath()
{
    return SettingsFilePath();
}

Settings LoadSettings(const TIniFile& ini)
{
    const Settings defaults;
    Settings s;
    s.Swr = ini.ReadBool("show", "swr", defaults.Swr);
    s.Akt = ini.ReadBool("show", "akt", defaults.Akt);
    s.Reakt = ini.ReadBool("show", "reakt", defaults.Reakt);
    s.Numb = ini.ReadString("com", "numb", defaults.Numb);
    s.Line = ini.ReadString("band", "line", defaults.Line);
    return s;
}

// Each section reads its own part of the same opened file. A new section needs a line here and one
// in SaveSettings; with only one of them its values would not survive a restart.
OwnSettings LoadOwnSettings(const TIniFile& ini)
{
    OwnSettings own;
    own.Window.Load(ini);
    own.Smith.Load(ini);
    own.Chart.Load(ini);
    own.Sweep.Load(ini);
    own.Targets.Load(ini);
    own.Elements.Load(ini);
    own.ElementLegs.Load(ini);
    own.Markers.Load(ini);
    own.Files.Load(ini);
    own.Feedline.Load(ini);
    own.Survey.Load(ini);
    own.PortChoice.Load(ini);
    own.Remote.Load(ini);
    own.Sound.Load(ini);
    own.Journal.Load(ini);
    return own;
}

Settings LoadSettings(const std::string& path)
{
    return LoadSettings(TIniFile(path));
}

OwnSettings LoadOwnSettings(const std::string& path)
{
    return LoadOwnSettings(TIniFile(path));
}

// Collects all entries first and writes them in one call at the end, so a Save that throws leaves
// the file untouched. Without `own` only the five keys are handed over.
void SaveSettings(const std::string& path, const Settings& settings, const OwnSettings* own)
{
    std::vector<TIniFile::Entry> entries = {{"show", "swr", Flag(settings.Swr)},
                                            {"show", "akt", Flag(settings.Akt)},
                                            {"show", "reakt", Flag(settings.Reakt)},
                                            {"com", "numb", settings.Numb},
                                            {"band", "line", settings.Line}};
    if (own) {
        own->Window.Save(entries);
        own->Smith.Save(entries);
        own->Chart.Save(entries);
        own->Sweep.Save(entries);
        own->Targets.Save(entries);
        own->Elements.Save(entries);
        own->ElementLegs.Save(entries);
        own->Markers.Save(entries);
        own->Files.Save(entries);
        own->Feedline.Save(entries);
        own->Survey.Save(entries);
        own->PortChoice.Save(entries);
        own->Remote.Save(entries);
        own->Sound.Save(entries);
        own->Journal.Save(entries);
    }
    // The user's configuration folder may not exist before the first close.
    const size_t slash = path.rfind('/');
    // A bare "config.ini" has no slash and "/config.ini" has it at 0, so neither has a folder to
    // make. "conf/app/config.ini" makes "conf/app" with any missing parents; mkpath also succeeds
    // when the folder is already there.
    if (slash != std::string::npos && slash > 0)
        QDir().mkpath(QString::fromStdString(path.substr(0, slash)));
    TIniFile file(path);
    // A page's address kept for good is a key to the sweep and the Start button.
    file.SetOwnerOnly(own && !own->Remote.Token.empty());
    // Has to stay after SetOwnerOnly, so that the restriction is already set when the token
    // reaches the disk.
    file.WriteValues(entries);
}
