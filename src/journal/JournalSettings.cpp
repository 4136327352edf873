/*
 * Carries the journal's on/off switch and antenna name between memory and one ini section.
 */
#include "JournalSettings.h"

void JournalSection::Load(const TIniFile& ini)
{
    Enabled = ini.ReadBool(Name, "enabled", true);
    Antenna = ini.ReadOwnString(Name, "antenna", "");
}

// Only appends: entries already in the list stay.
void JournalSection::Save(std::vector<TIniFile::Entry>& entries) const
{
    entries.push_back({Name, "enabled", Enabled ? "1" : "0"});
    entries.push_back({Name, "antenna", Antenna, true});
}
