// Every sweep kept: one SQLite file, a sweep a transaction, read by the window and tavrik-cli.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <string>
#include <vector>

#include "Failure.h"
#include "JournalSweep.h"

// The journal beside the settings file: the same folder, whichever rule placed that.
std::string JournalPathBeside(const std::string& configPath);

struct JournalFilter
{
    std::string Band;    // "": every band
    std::string Antenna; // "": every antenna
    qint64 SinceMs = 0;  // 0: from the first
    qint64 UntilMs = 0;  // 0: to the last
    bool WithCut = true;
    qint64 Id = 0; // 0: any; else that sweep alone
    // What a line of `journal list` prints and no more: no ranges (their width under SWR 2 as
    // kept), feedline, source, file, band edges or minimum's frequency.
    bool Brief = false;
};

// One sweep's point on the antenna's course over time.
struct JournalTrendPoint
{
    qint64 Id = 0, TimeMs = 0;
    int UtcOffsetS = 0;
    double ResonanceKHz = 0; // NaN: none in the sweep
    double MinimumSwr = 0, MinimumKHz = 0;
    double Swr2WidthKHz = 0;
};

// Keep: a missing journal is made, a bad file moved aside for a new one. Read: the journal must
// be there and sound; nothing is made or moved.
enum class JournalAccess { Keep, Read };

// A sweep whose stored points or bytes cannot be read back (cut, missing, garbled): said by its
// id, so that nothing empty is ever written or drawn in its place.
class JournalDamage : public Failure
{
public:
    explicit JournalDamage(qint64 id);
    qint64 Id() const { return id_; }

private:
    qint64 id_;
};

// The journal's own connection, used on the thread that made it. Opening a file that is no
// journal or is damaged moves it aside (journal.sqlite.damaged-YYYYMMDD-HHMMSS) and begins a new
// one, said once by Notice(); a journal of a newer program fails and is left as it is.
class Journal
{
public:
    static constexpr int SchemaVersion = 2;

    explicit Journal(const std::string& path, JournalAccess access = JournalAccess::Keep);
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    const std::string& Path() const { return path_; }
    // What opening it did that the user should know ("" mostly).
    const QString& Notice() const { return notice_; }

    // Keeps the sweep in one transaction; its new id.
    qint64 Keep(const JournalSweep& sweep);
    // Keeps them all in one transaction (none where one fails); their new ids.
    std::vector<qint64> KeepAll(const std::vector<JournalSweep>& sweeps);
    // Keeps a removed sweep again under its own id (undo).
    void Restore(const JournalSweep& sweep);
    // Newest first.
    std::vector<JournalRow> List(const JournalFilter& filter = {}) const;
    // The ids of the sweeps `filter` lets through, ordered by `orderBy` (SQL over the sweeps'
    // columns, "time_ms DESC"), then by time in the same sense: what a table scrolls through.
    std::vector<qint64> ListIds(const JournalFilter& filter, const QString& orderBy) const;
    // The rows of those ids, in that order (an id removed since is left out).
    std::vector<JournalRow> Rows(const std::vector<qint64>& ids) const;
    // The sweep with its points; fails when there is none of that id, and with JournalDamage
    // when its points cannot be read.
    JournalSweep Load(qint64 id) const;
    void SetNote(qint64 id, const std::string& note);
    void Remove(qint64 id);
    // The id of a sweep kept already whose measurement and measured time (to the second) are
    // `sweep`'s; 0 when there is none.
    qint64 SameMeasurement(const JournalSweep& sweep) const;
    // Keeps the sweep unless the same measurement is kept already, both under one writer's
    // lock, so that two programs importing one file keep it once: {its new id, 0} or {0, the
    // id of the one kept}.
    std::pair<qint64, qint64> KeepUnlessKept(const JournalSweep& sweep);
    // The names in use, sorted.
    std::vector<std::string> Antennas() const;
    std::vector<std::string> Bands() const;
    // The band's whole sweeps of `antenna` ("": any) in time order; the resonance followed
    // from sweep to sweep (the one nearest the last; the first nearest `aimKHz`, or the
    // sweep's middle where that is 0).
    // A sweep wider than the ham band of that name in `region`'s plan is left out: its lowest
    // SWR and resonance may lie outside the band.
    std::vector<JournalTrendPoint> Trend(const std::string& band, const std::string& antenna,
                                         double aimKHz = 0, int region = 1) const;
    // The newest `count` whole sweeps of a band that read, with their points, oldest first.
    std::vector<JournalSweep> Latest(const std::string& band, int count) const;
    // The same as curves, leaving out the sweep whose last byte came at `exceptMs`.
    std::vector<std::pair<qint64, std::vector<AnalysisPoint>>>
    Recent(const std::string& band, int count, qint64 exceptMs) const;

    // SQLite's quick check of the whole file: "" when sound, else what it found. Slow on a
    // large journal: run it on a worker thread, after the list shows, and before a write.
    QString Check() const;
    // After a failed check: every sweep that still reads is kept, row by row, in a new journal
    // that takes this one's place; the damaged file is moved aside with its -wal and -shm. What
    // was done, to be said (saved and lost counted). Fails, moving nothing, when the sweeps
    // that read cannot be kept.
    QString Salvage(const QString& why);
    // The file at the journal's path is still the one this connection has open (no other
    // program has moved it aside since).
    bool StillThere() const;

private:
    void Open(JournalAccess access);
    // Opens and brings the schema up to date; why the file is bad, or "" when it is sound.
    QString TryOpen();
    QString Migrate();
    void MoveAside(const QString& why);
    void Close();
    // Before a write: opened anew when the file at the path is no longer this one.
    void Reopened();
    // Inserts within the transaction open.
    qint64 Insert(const JournalSweep& sweep, qint64 id);
    // Runs `work` in one transaction, rolled back when it throws.
    template <class Work> void InTransaction(Work&& work);

    std::string path_;
    QString connection_;
    QString notice_;
    std::string identity_; // of the file opened
    JournalAccess access_ = JournalAccess::Keep;
};

// One file of an import: kept under its new id, or the same measurement kept already, or not
// read (the reason said).
struct ImportedFile
{
    std::string File;
    qint64 Id = 0;
    qint64 SameAs = 0;
    bool Failed = false;
    Phrase Reason{""}; // why it was not read
};
// Each file in turn, a bad one never stopping the rest; a file that holds a sweep kept already
// is not kept again. The band is filed by `region`'s plan. `each` hears of every file as soon
// as it is done, so that what was kept is said even if the program is then killed.
std::vector<ImportedFile> ImportFiles(Journal& journal, const std::vector<std::string>& files,
                                      const std::string& antenna, int region,
                                      const std::function<void(const ImportedFile&)>& each = {});
