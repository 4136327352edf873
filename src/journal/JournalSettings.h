// The journal's section of config.ini, read by the window and tavrik-cli alike.
#pragma once

#include <string>
#include <vector>

#include "TIniFile.h"

struct JournalSection
{
    static constexpr const char* Name = "journal";
    bool Enabled = true;
    // The antenna new sweeps carry ("" : none named).
    std::string Antenna;
    void Load(const TIniFile& ini);
    void Save(std::vector<TIniFile::Entry>& entries) const;
};
