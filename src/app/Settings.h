// The settings in config.ini: the five keys and the window's own sections.
#pragma once

#include <string>
#include <vector>

#include "Feedline.h"
#include "JournalSettings.h"
#include "TIniFile.h"

// What survives a restart, in config.ini beside the executable.
struct Settings
{
    bool Swr = true;
    bool Akt = true;
    bool Reakt = true;
    std::string Numb = "2";
    std::string Line = "1-10 MHz";
};

// A window's place and size; Width 0 when none was saved.
struct WindowPlace
{
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

// The window's own sections, each with its defaults, its name and a load that takes only
// values it can use (anything else gives the default). The five keys above stay as they are.
struct WindowSection
{
    static constexpr const char* Name = "window";
    WindowPlace Place;
    // "ru" or "en" once chosen in the menu; empty: the system's language decides.
    std::string Language;
    void Load(const TIniFile& ini);
    void Save(std::vector<TIniFile::Entry>& entries) const;
};

struct SmithSection
{
    static constexpr const char* Name = "smith";
    WindowPlace Place;
    void Load(const TIniFile& ini);
    void Save(std::vector<TIniFile::Entry>& entries) const;
};

struct ChartSection
{
    static constexpr const char* Name = "chart";
    // SWR on a right-hand scale of its own.
    bool SwrAxis = false;
    // The sweep drawn while it arrives.
    bool Live = true;
    // The IARU region whose band plan the chart and the summary use (1..3).
    int Region = 1;
    // The marker panel under the chart (it shows only while there are markers).
    bool MarkerPanel = true;
    void Load(const TIniFile& ini);
    void Save(std::vector<TIniFile::Entry>& entries) const;
};

struct SweepSection
{
    static constexpr const char* Name = "sweep";
    // "Старт" begins a run of sweeps, each built and followed by the next.
    bool Repeat = false;
    void Load(const TIniFile& ini);
    void Save(std::vector<TIniFile::Entry>& entries) const;
};

// A number per band label: the tuning target in kHz ([targets]) or the element's length in
// metres ([elements]); values outside (0, Most) are dropped.
struct PerBandSection
{
    const char* Name;
    double Most;
    std::vector<std::pair<std::string, double>> Values;
    // The band's value, or 0.
    double For(const std::string& band) const;
    void Set(const std::string& band, double value);
    void Load(const TIniFile& ini);
    void Save(std::vector<TIniFile::Entry>& entries) const;
};

// Up to MostMarkers marker frequencies in kHz per band label, "7030;7074".
struct MarkersSection
{
    static constexpr const char* Name = "markers";
    static constexpr size_t MostMarkers = 8;
    std::vector<std::pair<std::string, std::vector<double>>> Values;
    // The band's markers, or none.
    std::vector<double> For(const std::string& band) const;
    // Replaces the band's markers (none: its key is kept, empty).
    void Set(const std::string& band, const std::vector<double>& khz);
    void Load(const TIniFile& ini);
    void Save(std::vector<TIniFile::Entry>& entries) const;
};

struct FilesSection
{
    static constexpr const char* Name = "files";
    // The folder the file dialogs used last; empty: none yet.
    std::string Folder;
    // "Отчёт..." writes a PDF beside the HTML.
    bool ReportPdf = false;
    void Load(const TIniFile& ini);
    void Save(std::vector<TIniFile::Entry>& entries) const;
};

// The feedline from the analyser to the antenna, and whether the chart shows the antenna end.
struct FeedlineSection
{
    static constexpr const char* Name = "feedline";
    Feedline Line = DefaultLine();
    bool AntennaSide = false;
    static Feedline DefaultLine() { return ParseFeedline("RG-213:25"); }
    void Load(const TIniFile& ini);
    void Save(std::vector<TIniFile::Entry>& entries) const;
};

// The bands a survey sweeps, as their labels in the band list.
struct SurveySection
{
    static constexpr const char* Name = "survey";
    std::vector<std::string> Bands = AllBands();
    static std::vector<std::string> AllBands();
    void Load(const TIniFile& ini);
    void Save(std::vector<TIniFile::Entry>& entries) const;
};

// Port 0's device, chosen once from the list ("COM0" in "ports", as a hand edit writes it).
struct PortChoiceSection
{
    // Chosen in this run: written at close; "" leaves the line as it stands.
    std::string Device;
    void Load(const TIniFile& ini);
    void Save(std::vector<TIniFile::Entry>& entries) const;
};

// The page for a phone: off by default; the token kept only when the user keeps the address.
struct RemoteSection
{
    static constexpr const char* Name = "remote";
    bool On = false;
    int Port = 8733;
    bool MayStart = false;
    std::string Token; // "": a new one at each start
    void Load(const TIniFile& ini);
    void Save(std::vector<TIniFile::Entry>& entries) const;
};

// The SWR tone after each build.
struct SoundSection
{
    static constexpr const char* Name = "sound";
    bool SwrTone = false;
    void Load(const TIniFile& ini);
    void Save(std::vector<TIniFile::Entry>& entries) const;
};

struct OwnSettings
{
    WindowSection Window;
    SmithSection Smith;
    ChartSection Chart;
    SweepSection Sweep;
    PerBandSection Targets{"targets", 1e7, {}};
    PerBandSection Elements{"elements", 1e4, {}};
    // 1 where the band's element length is one leg of a dipole; else the whole element.
    PerBandSection ElementLegs{"element_legs", 2, {}};
    MarkersSection Markers;
    FilesSection Files;
    FeedlineSection Feedline;
    SurveySection Survey;
    PortChoiceSection PortChoice;
    RemoteSection Remote;
    SoundSection Sound;
    JournalSection Journal;
};

std::string ConfigPath();
// Missing or malformed values take their defaults.
Settings LoadSettings(const TIniFile& ini);
OwnSettings LoadOwnSettings(const TIniFile& ini);
// The same from the file at `path`; a file that exists but cannot be read fails with the
// reason.
Settings LoadSettings(const std::string& path);
OwnSettings LoadOwnSettings(const std::string& path);
// The five keys, and the window's own sections when given, as one atomic change of the file.
void SaveSettings(const std::string& path, const Settings& settings,
                  const OwnSettings* own = nullptr);
