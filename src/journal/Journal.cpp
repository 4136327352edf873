/*
 * Keeps antenna sweeps in an SQLite file and gives them back as list rows, whole sweeps or trends.
 * Each sweep takes one row of figures in sweeps and one compressed blob in sweep_data, written
 * together in a transaction; lists read only the figures, while Load also reads the blob and
 * checks it against them. Opening probes the file, sets a bad one aside when writing is allowed,
 * and brings its schema up to date. Writers call Reopened first, because another program may have
 * replaced the file at the same path. Failures are thrown as Failure, and JournalDamage marks a
 * single unreadable sweep.
 */
#include "Journal.h"

#include "AtomicFile.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <tuple>

#include "BandPlan.h"
#include "Failure.h"
#include "Platform.h"
#include "Reports.h"
#include "SweepParser.h"
#include "Texts.h"

namespace {

// Numbers the Qt connections, whose names are shared by the whole process: two Journal objects
// with one name would take over each other's connection. Only uniqueness matters, so relaxed
// ordering is enough.
QAtomicInt connections;

// Stored in sweep_data.kind, so the numbers belong to the file format: renumbering them would make
// Load read old blobs the wrong way.
enum DataKind { AnalyserBytes = 0, FilePoints = 1 };

// Stands for a figure that is absent. NaN compares unequal even to itself, so it must be tested
// with std::isnan.
constexpr double None = std::numeric_limits<double>::quiet_NaN();

Phrase Said(const char* source, std::vector<Phrase> args)
{
    return Phrase(source, std::move(args));
}

// Never returns, which lets callers use a query's result right after the call without another
// check.
[[noreturn]] void Fail(const std::string& path, const QSqlError& error)
{
    throw Failure(Said(TAVRIK_TEXT("Journal", "Журнал %1: %2"),
                       {Phrase(path), Phrase(error.text().toStdString())}));
}

// An empty text bound as '' (a null QString binds as NULL).
QString Bound(const std::string& text)
{
    return text.empty() ? QString("") : QString::fromStdString(text);
}

// Covers the texts built below: FeedlineText gives a null QString for no feedline, and it must
// reach the table as '' too.
QString Bound(const QString& text)
{
    return text.isNull() ? QString("") : text;
}

// Tries once, beyond the wait the connection's busy timeout already gives. The query comes back
// before its first row, so the caller must call next() before reading a value.
QSqlQuery Run(QSqlDatabase& db, const std::string& path, const QString& sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql))
        Fail(path, query.lastError());
    return query;
}

// A statement of the opening, tried again while another program holds the lock it needs (the
// busy timeout does not cover a change of journal mode that races another's first write).
QSqlQuery RunWaiting(QSqlDatabase& db, const std::string& path, const QString& sql)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QSqlQuery query(db);
        if (query.exec(sql))
            return query;
        const QString code = query.lastError().nativeErrorCode();
        // 5 and 6 are SQLite's BUSY and LOCKED; any other error fails at once. The ten seconds are
        // checked only between tries, and a try may itself wait on the busy timeout, so the whole
        // wait can be longer.
        if ((code != "5" && code != "6") || waited.elapsed() > 10000)
            Fail(path, query.lastError());
        QThread::msleep(20);
    }
}

void Exec(QSqlQuery& query, const std::string& path)
{
    if (!query.exec())
        Fail(path, query.lastError());
}

// Figures as short text: a list reads thousands of rows, and JSON costs ten times more.
QString ResonancesText(const std::vector<double>& khz)
{
    QStringList parts;
    for (double f : khz)
        parts << QString::number(f, 'g', 17);
    return parts.join(' ');
}

// The inverse of ResonancesText. An empty text gives an empty list, and a part that is no number
// reads as 0.
std::vector<double> ResonancesOf(const QString& text)
{
    std::vector<double> khz;
    for (const QStringView part : QStringView(text).split(' ', Qt::SkipEmptyParts))
        khz.push_back(part.toDouble());
    return khz;
}

// Five fields to a range, ranges parted by '|': SWR up to 2 from 7000 to 7100 kHz, open at the low
// end, is "2 7000 7100 1 0". RangesOf relies on this order.
QString RangesText(const std::vector<SwrRange>& ranges)
{
    QStringList parts;
    for (const SwrRange& r : ranges)
        parts << QString("%1 %2 %3 %4 %5")
                     .arg(QString::number(r.SwrMax, 'g', 17), QString::number(r.FromKHz, 'g', 17),
                          QString::number(r.ToKHz, 'g', 17))
                     .arg(r.OpenLow ? 1 : 0)
                     .arg(r.OpenHigh ? 1 : 0);
    return parts.join('|');
}

std::vector<SwrRange> RangesOf(const QString& text)
{
    std::vector<SwrRange> ranges;
    for (const QStringView part : QStringView(text).split('|', Qt::SkipEmptyParts)) {
        const auto f = part.split(' ');
        // A piece without exactly five fields is dropped by itself; the other ranges are still
        // read.
        if (f.size() != 5)
            continue;
        ranges.push_back(
            {f[0].toDouble(), f[1].toDouble(), f[2].toDouble(), f[3] == u"1", f[4] == u"1"});
    }
    return ranges;
}

QString FeedlineText(const std::optional<Feedline>& line)
{
    if (!line)
        return {};
    return QString::fromUtf8(QJsonDocument(FeedlineJson(*line)).toJson(QJsonDocument::Compact));
}

// The keys must stay those FeedlineJson writes. A key that is absent gives an empty name or a
// zero, not a failure.
std::optional<Feedline> FeedlineOf(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
    Feedline line;
    line.Name = o.value("name").toString().toStdString();
    line.Z0 = o.value("z0_ohm").toDouble();
    line.VelocityFactor = o.value("vf").toDouble();
    line.LengthMetres = o.value("length_m").toDouble();
    line.LossDbPer100mAt10MHz = o.value("loss_db_per_100m_at_10mhz").toDouble();
    return line;
}

// Points as little-endian doubles: Hz, SWR, R, X.
QByteArray PointsBlob(const std::vector<FilePoint>& points)
{
    // 32 bytes a point, so 100 points take 3200. The buffer may start uninitialized because the
    // loops below fill every byte of it.
    QByteArray blob(static_cast<qsizetype>(points.size() * 4 * sizeof(double)), Qt::Uninitialized);
    char* out = blob.data();
    for (const FilePoint& p : points)
        for (double v : {p.FrequencyHz, p.Swr, p.R, p.X}) {
            quint64 bits;
            // The bits are copied into an integer and then put in little-endian order, so a
            // journal reads the same on a machine of either byte order.
            std::memcpy(&bits, &v, sizeof bits);
            qToLittleEndian(bits, out);
            out += sizeof bits;
        }
    return blob;
}

// Expects whole 32-byte points: the division drops a remainder, so Load checks the size itself and
// rejects a blob with one.
std::vector<FilePoint> PointsOfBlob(const QByteArray& blob)
{
    std::vector<FilePoint> points(static_cast<size_t>(blob.size()) / (4 * sizeof(double)));
    const char* in = blob.constData();
    for (FilePoint& p : points)
        for (double* v : {&p.FrequencyHz, &p.Swr, &p.R, &p.X}) {
            const quint64 bits = qFromLittleEndian<quint64>(in);
            std::memcpy(v, &bits, sizeof bits);
            in += sizeof bits;
        }
    return points;
}

// The order is a contract: RowOf reads by these positions, 0 to 16, Insert binds its values in the
// same order, and Load finds the kind and data it appends at 17 and 18. A new column means
// changing all of them.
const char* const RowColumns =
    "id, time_ms, utc_offset_s, band, antenna, note, source, cut, file_name, points, start_khz, "
    "stop_khz, min_swr, min_swr_khz, resonances_khz, ranges, feedline";
// A line of a text list: no more columns than it prints (Qt's driver makes every value read a
// QVariant, which costs ten times SQLite's own reading).
const char* const BriefColumns = "id, time_ms, utc_offset_s, band, antenna, note, cut, points, "
                                 "min_swr, resonances_khz, swr2_width_khz";

// A column's text as UTF-8; the same text as the row before (a band, an antenna) converted once.
class TextColumn
{
public:
    // The reference is to the cached text and changes with the next call, so the caller must copy
    // it before reading another row.
    const std::string& Of(const QVariant& value)
    {
        const QString text = value.toString();
        if (text != last_) {
            last_ = text;
            utf8_ = text.toStdString();
        }
        return utf8_;
    }

private:
    QString last_;
    std::string utf8_;
};

// One cache for each column: a single one would be overwritten by the antenna after every band and
// would never find the row before.
struct BriefColumnsRead
{
    TextColumn Band, Antenna;
};

// Positions follow BriefColumns. What that list leaves out, such as the source, the file name, the
// ranges and the feedline, keeps its default in the row, so a brief row must not be taken for a
// full one.
JournalRow BriefRowOf(const QSqlQuery& q, BriefColumnsRead& read)
{
    JournalRow row;
    row.Id = q.value(0).toLongLong();
    row.TimeMs = q.value(1).toLongLong();
    row.UtcOffsetS = q.value(2).toInt();
    row.Band = read.Band.Of(q.value(3));
    row.Antenna = read.Antenna.Of(q.value(4));
    row.Note = q.value(5).toString().toStdString();
    row.Cut = q.value(6).toBool();
    SweepAnalysis& a = row.Figures;
    a.Points = static_cast<size_t>(q.value(7).toLongLong());
    // NULL means the sweep had no minimum, as Insert writes it. The index 0 only says that there
    // is one; the brief list does not carry its frequency.
    if (!q.value(8).isNull()) {
        a.MinimumIndex = 0;
        a.MinimumSwr = q.value(8).toDouble();
    }
    a.ResonancesKHz = ResonancesOf(q.value(9).toString());
    // The width is taken as kept in its own column, since a brief row has no ranges to work it out
    // from.
    row.KeptSwr2WidthKHz = q.value(10).toDouble();
    return row;
}

// Positions follow RowColumns, and columns after the seventeenth are left to the caller, which
// lets Load use this for its longer SELECT. Only the figures are filled in, never the points.
JournalRow RowOf(const QSqlQuery& q)
{
    JournalRow row;
    row.Id = q.value(0).toLongLong();
    row.TimeMs = q.value(1).toLongLong();
    row.UtcOffsetS = q.value(2).toInt();
    row.Band = q.value(3).toString().toStdString();
    row.Antenna = q.value(4).toString().toStdString();
    row.Note = q.value(5).toString().toStdString();
    row.Source = SourceOfKey(q.value(6).toString().toStdString());
    row.Cut = q.value(7).toBool();
    row.FileName = q.value(8).toString().toStdString();
    SweepAnalysis& a = row.Figures;
    a.Points = static_cast<size_t>(q.value(9).toLongLong());
    a.StartKHz = q.value(10).toDouble();
    a.StopKHz = q.value(11).toDouble();
    if (!q.value(12).isNull()) {
        a.MinimumIndex = 0; // a minimum there is; its index is the points' business
        a.MinimumSwr = q.value(12).toDouble();
        a.MinimumKHz = q.value(13).toDouble();
    }
    a.ResonancesKHz = ResonancesOf(q.value(14).toString());
    a.Ranges = RangesOf(q.value(15).toString());
    row.Line = FeedlineOf(q.value(16).toString());
    return row;
}

// Local time to the second, with no characters a file name could not hold.
QString Stamp()
{
    return QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
}

} // namespace

// A type of its own, so that SameMeasurement and Latest can pass over one unreadable sweep while
// other failures still go up to their callers.
JournalDamage::JournalDamage(qint64 id)
    : Failure(Phrase(TAVRIK_TEXT("Journal", "Сканирование %1 в журнале повреждено: его точки "
                                            "не читаются"),
                     {Phrase(std::to_string(id))})),
      id_(id)
{
}

// The directory is made absolute first, so a bare config name gives a journal in the current
// directory.
std::string JournalPathBeside(const std::string& configPath)
{
    return QFileInfo(QString::fromStdString(configPath))
        .absoluteDir()
        .filePath("journal.sqlite")
        .toStdString();
}

namespace {

// SQLITE_CORRUPT and SQLITE_NOTADB: the file itself is bad. Anything else (a full disk, a lock,
// no right to the folder) says nothing of the file, which stays where it is.
bool Damaged(const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    return code == "11" || code == "26";
}

} // namespace

// A constructor that throws gets no destructor call, so the connection is closed and its name
// removed here before the failure goes on.
Journal::Journal(const std::string& path, JournalAccess access)
    : path_(path), connection_(QString("journal-%1").arg(connections.fetchAndAddRelaxed(1)))
{
    KeepFromOutputs(path_);
    try {
        Open(access);
    } catch (...) {
        Close();
        throw;
    }
}

Journal::~Journal()
{
    Close();
}

// The handle lives in an inner block because removeDatabase must run when no QSqlDatabase copy of
// the connection is left. Queries of the caller must be gone by then too. Closing twice does no
// harm, and Open may follow, since TryOpen adds the connection anew.
void Journal::Close()
{
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

// For reading, a missing file is a failure, because SQLite would otherwise create an empty one. A
// bad file is set aside only when writing is allowed.
void Journal::Open(JournalAccess access)
{
    access_ = access;
    if (access == JournalAccess::Read && !QFileInfo::exists(QString::fromStdString(path_)))
        throw Failure(Said(TAVRIK_TEXT("Journal", "Журнала %1 нет: в нем еще нет ни одного "
                                                  "сканирования"),
                           {Phrase(path_)}));
    // A bad file is set aside at most once: a new one made in its place is never bad.
    for (int attempt = 0;; ++attempt) {
        // Three outcomes: an empty text for an open journal, a text saying why the file is no
        // journal, or a Failure for troubles such as a lock, which must not get the file moved.
        const QString why = TryOpen();
        if (why.isEmpty())
            return;
        if (access == JournalAccess::Read || attempt > 0)
            throw Failure(Said(TAVRIK_TEXT("Journal", "Файл %1 не журнал или поврежден: %2"),
                               {Phrase(path_), Phrase(why.toStdString())}));
        // Our own connection lets go of the file before it is renamed.
        Close();
        MoveAside(why);
    }
}

// Probes the file before changing anything in it, then sets up the connection and migrates. A
// returned text makes Open treat the file as bad, so only damage or a foreign database may give
// one.
QString Journal::TryOpen()
{
    QSqlDatabase db = QSqlDatabase::contains(connection_)
                          ? QSqlDatabase::database(connection_, false)
                          : QSqlDatabase::addDatabase("QSQLITE", connection_);
    if (!db.isValid())
        throw Failure(Said(TAVRIK_TEXT("Journal", "Журнал недоступен: нет драйвера SQLite "
                                                  "(установите пакет libqt6sql6-sqlite)"),
                           {}));
    db.setDatabaseName(QString::fromStdString(path_));
    // Two programs at once (the window and serve) wait for each other's writes.
    db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=10000");
    if (!db.open())
        Fail(path_, db.lastError());
    {
        // A file that is no database fails here, and one of another program has tables but no
        // version of ours: both read in one snapshot, before anything is written to the file.
        QSqlQuery probe(db);
        QString why;
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            // The calls stop at the first that fails, so lastError below belongs to that step.
            // BEGIN ties the version and the table count to one snapshot; read apart, they could
            // straddle another program's migration and show tables with version 0.
            bool read = probe.exec("BEGIN") && probe.exec("PRAGMA user_version") && probe.next();
            const int version = read ? probe.value(0).toInt() : 0;
            read = read && probe.exec("SELECT count(*) FROM sqlite_master") && probe.next();
            if (read) {
                // Version 0 without tables is a new, empty file and is accepted; version 0 with
                // tables belongs to something else.
                if (version == 0 && probe.value(0).toInt() > 0)
                    why = QStringLiteral("no journal's tables");
                probe.exec("COMMIT");
                break;
            }
            const QSqlError error = probe.lastError();
            // Ends the transaction if BEGIN had succeeded, since a second BEGIN inside it would
            // fail on the next try.
            probe.exec("ROLLBACK");
            if (Damaged(error))
                return error.text();
            // Another program changing the file's journal mode: its lock is waited for.
            const QString code = error.nativeErrorCode();
            if ((code != "5" && code != "6") || waited.elapsed() > 10000)
                Fail(path_, error);
            QThread::msleep(20);
        }
        if (!why.isEmpty())
            return why;
    }
    // Noted at each open, so that StillThere later compares the path with the very file this
    // connection holds.
    identity_ = FileIdentity(path_);
    RunWaiting(db, path_, "PRAGMA journal_mode=WAL");
    // With WAL, FULL syncs the log at every commit, so a sweep reported as kept outlasts a power
    // cut; NORMAL could lose the last commits.
    Run(db, path_, "PRAGMA synchronous=FULL");
    // SQLite enforces foreign keys only on connections that ask for it, so this is repeated at
    // every open.
    Run(db, path_, "PRAGMA foreign_keys=ON");
    return Migrate();
}

// The connection must be closed already. Failing to move the main file is an error, because a new
// journal cannot be started over it.
void Journal::MoveAside(const QString& why)
{
    const QString from = QString::fromStdString(path_);
    const QString aside = from + ".damaged-" + Stamp();
    if (!QFile::rename(from, aside))
        throw Failure(Said(TAVRIK_TEXT("Journal", "Журнал %1 поврежден (%2), и его не удалось "
                                                  "отложить в сторону"),
                           {Phrase(path_), Phrase(why.toStdString())}));
    // The log and its index go along with their database: left behind, they would lie beside the
    // new file under its name. Either may be absent, so the result is not checked.
    for (const char* side : {"-wal", "-shm"})
        QFile::rename(from + side, aside + side);
    notice_ = Shown(Said(TAVRIK_TEXT("Journal", "Журнал %1 поврежден или не является журналом "
                                                "(%2): он отложен как %3, начат новый"),
                         {Phrase(path_), Phrase(why.toStdString()), Phrase(aside.toStdString())}));
}

// Gives an empty text when the schema is usable, a text when the file proves foreign, and throws
// when it is newer than this program or a step fails.
QString Journal::Migrate()
{
    QSqlDatabase db = QSqlDatabase::database(connection_);
    auto version = [&] {
        QSqlQuery q = Run(db, path_, "PRAGMA user_version");
        return q.next() ? q.value(0).toInt() : 0;
    };
    // Read without the lock, only to choose between reading as it is and making a copy; the loop
    // below decides by its own reading.
    const int had = version();
    // A reading command changes no file: an older journal is read in its own form.
    if (access_ == JournalAccess::Read && had > 0 && had <= SchemaVersion)
        return {};
    if (had > 0 && had < SchemaVersion) {
        // The journal as it was, before the first change of its form; a name of its own, so that
        // a copy left by an upgrade cut short, or made by another program, stops nothing.
        QString copy = QString::fromStdString(path_) + QString(".v%1.bak").arg(had);
        // For version 2 the names tried are ".v2.bak", ".v2-2.bak", ".v2-3.bak" and so on, since
        // VACUUM INTO refuses a target that already has content.
        for (int n = 2; QFileInfo::exists(copy); ++n)
            copy = QString::fromStdString(path_) + QString(".v%1-%2.bak").arg(had).arg(n);
        // Runs before BEGIN IMMEDIATE because VACUUM cannot run inside a transaction. The path
        // stands in an SQL literal, so each quote in it is doubled.
        Run(db, path_, QString("VACUUM INTO '%1'").arg(QString(copy).replace('\'', "''")));
    }
    // Each step under the writer's lock, its version read again under it: two programs making
    // one journal at once make it once, and neither takes the other's for a foreign file.
    for (;;) {
        // Outside the try: if the lock is not obtained, there is no transaction to roll back.
        // IMMEDIATE takes the writer's lock before the version is read, so the version cannot
        // change between the reading and the steps.
        RunWaiting(db, path_, "BEGIN IMMEDIATE");
        try {
            const int now = version();
            if (now > SchemaVersion)
                throw Failure(Said(TAVRIK_TEXT("Journal", "Журнал %1 записан более новой версией "
                                                          "программы (схема %2, эта знает до %3): "
                                                          "обновите программу"),
                                   {Phrase(path_), Phrase(std::to_string(now)),
                                    Phrase(std::to_string(SchemaVersion))}));
            if (now == SchemaVersion) {
                // Nothing was written on this turn; the commit only gives back the lock. After a
                // migration the loop comes here on its second turn.
                Run(db, path_, "COMMIT");
                return {};
            }
            if (now == 0) {
                QSqlQuery tables = Run(db, path_, "SELECT count(*) FROM sqlite_master");
                if (tables.next() && tables.value(0).toInt() > 0) {
                    // Lets go of the SELECT before the transaction it reads in is ended.
                    tables = QSqlQuery();
                    Run(db, path_, "ROLLBACK");
                    return QStringLiteral("no journal's tables");
                }
            }
            // Every step still to take in this one transaction: another program opening the
            // journal meanwhile finds it as it was or as it is now, never half-way.
            for (int next = now + 1; next <= SchemaVersion; ++next) {
                // The number is padded to three digits: a journal at version 1 starts with
                // migration_002.sql and goes on up to SchemaVersion.
                QFile file(QString(":/journal/migration_%1.sql").arg(next, 3, 10, QChar('0')));
                if (!file.open(QIODevice::ReadOnly))
                    throw Failure(Said(TAVRIK_TEXT("Journal", "Журнал: нет перехода к схеме %1"),
                                       {Phrase(std::to_string(next))}));
                // Line ends as a checkout may have made them.
                const QString script = QString::fromUtf8(file.readAll()).remove('\r');
                // Statements are parted only by a semicolon at the very end of a line, so a script
                // needs a line break after each one and must not break a line after a semicolon
                // within a statement, as a trigger's body would.
                for (const QString& statement : script.split(";\n", Qt::SkipEmptyParts)) {
                    QString sql;
                    for (const QString& line : statement.split('\n'))
                        if (!line.trimmed().startsWith("--"))
                            sql += line + '\n';
                    if (!sql.trimmed().isEmpty())
                        Run(db, path_, sql);
                }
                // The version is part of the database and rolls back with the tables, so a failed
                // step leaves both as they were.
                Run(db, path_, QString("PRAGMA user_version = %1").arg(next));
            }
            Run(db, path_, "COMMIT");
        } catch (...) {
            QSqlQuery(db).exec("ROLLBACK");
            throw;
        }
    }
}

// Writes two rows, so the caller must hold a transaction; otherwise a failure at the second would
// leave figures without data. An id above 0 is kept as given, while 0 lets SQLite choose.
qint64 Journal::Insert(const JournalSweep& s, qint64 id)
{
    QSqlDatabase db = QSqlDatabase::database(connection_);
    {
        QSqlQuery q(db);
        q.prepare(QString("INSERT INTO sweeps (%1, swr2_width_khz) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                          "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                      .arg(RowColumns));
        const SweepAnalysis& a = s.Figures;
        // A negative index means that the analysis found no minimum; SWR and frequency are then
        // both NULL, which the readers test for.
        const bool minimum = a.MinimumIndex >= 0;
        q.addBindValue(id > 0 ? QVariant(id) : QVariant(QMetaType(QMetaType::LongLong)));
        q.addBindValue(s.TimeMs);
        q.addBindValue(s.UtcOffsetS);
        q.addBindValue(Bound(s.Band));
        q.addBindValue(Bound(s.Antenna));
        q.addBindValue(Bound(s.Note));
        q.addBindValue(QString(SourceKey(s.Source)));
        q.addBindValue(s.Cut ? 1 : 0);
        q.addBindValue(Bound(s.FileName));
        // Load compares this count with the points it gets back, so it must equal the number in
        // the blob or the sweep will be reported as damaged.
        q.addBindValue(static_cast<qint64>(a.Points));
        q.addBindValue(a.StartKHz);
        q.addBindValue(a.StopKHz);
        q.addBindValue(minimum ? QVariant(a.MinimumSwr) : QVariant(QMetaType(QMetaType::Double)));
        q.addBindValue(minimum ? QVariant(a.MinimumKHz) : QVariant(QMetaType(QMetaType::Double)));
        q.addBindValue(Bound(ResonancesText(a.ResonancesKHz)));
        q.addBindValue(Bound(RangesText(a.Ranges)));
        q.addBindValue(Bound(FeedlineText(s.Line)));
        // Kept beside the ranges so that brief lists and Trend need not parse them.
        q.addBindValue(s.Swr2WidthKHz());
        Exec(q, path_);
        // The same number as the row's id in either case, given or chosen; it ties the data row to
        // the figures.
        const qint64 kept = q.lastInsertId().toLongLong();
        QSqlQuery data(db);
        data.prepare("INSERT INTO sweep_data (id, kind, data) VALUES (?, ?, ?)");
        data.addBindValue(kept);
        // The analyser's own bytes are preferred and the points parsed from them again at Load;
        // without bytes the points themselves are stored.
        const bool bytes = !s.Bytes.empty();
        data.addBindValue(bytes ? AnalyserBytes : FilePoints);
        data.addBindValue(
            qCompress(bytes ? QByteArray::fromStdString(s.Bytes) : PointsBlob(s.Points), 6));
        Exec(data, path_);
        return kept;
    }
}

// Called before a write and outside any transaction. It may remove the connection and make a new
// one, so a caller must fetch its QSqlDatabase handle after this call, not before.
void Journal::Reopened()
{
    // Another program set this file aside, a damaged one, and put a new one in its place: the
    // write goes to that one, never to the file aside.
    if (!StillThere()) {
        Close();
        Open(JournalAccess::Keep);
    }
}

// All or nothing: a throw from the work or a failed commit rolls back and goes on to the caller.
// The work must use this journal's connection and begin no transaction of its own.
template <class Work> void Journal::InTransaction(Work&& work)
{
    Reopened();
    QSqlDatabase db = QSqlDatabase::database(connection_);
    if (!db.transaction())
        Fail(path_, db.lastError());
    try {
        work();
        if (!db.commit())
            Fail(path_, db.lastError());
    } catch (...) {
        db.rollback();
        throw;
    }
}

qint64 Journal::Keep(const JournalSweep& sweep)
{
    qint64 id = 0;
    InTransaction([&] { id = Insert(sweep, 0); });
    return id;
}

// One transaction for the lot: a failure at the last sweep keeps none of them. The ids come in the
// order of the sweeps.
std::vector<qint64> Journal::KeepAll(const std::vector<JournalSweep>& sweeps)
{
    std::vector<qint64> ids;
    InTransaction([&] {
        for (const JournalSweep& sweep : sweeps)
            ids.push_back(Insert(sweep, 0));
    });
    return ids;
}

// Gives {new id, 0} when the sweep was added and {0, id} of the one already kept otherwise.
std::pair<qint64, qint64> Journal::KeepUnlessKept(const JournalSweep& sweep)
{
    Reopened();
    QSqlDatabase db = QSqlDatabase::database(connection_);
    // The lock is taken before the search, not at the insert: two programs importing the same file
    // could otherwise both find nothing and both add it.
    RunWaiting(db, path_, "BEGIN IMMEDIATE");
    try {
        std::pair<qint64, qint64> kept{0, SameMeasurement(sweep)};
        if (kept.second == 0)
            kept.first = Insert(sweep, 0);
        Run(db, path_, "COMMIT");
        return kept;
    } catch (...) {
        QSqlQuery(db).exec("ROLLBACK");
        throw;
    }
}

// Puts a removed sweep back under its former id, so whatever remembers that id finds it again. An
// Id of 0 would get a new one.
void Journal::Restore(const JournalSweep& sweep)
{
    InTransaction([&] { Insert(sweep, sweep.Id); });
}

namespace {

// The WHERE of a filter and the values it binds.
QString WhereOf(const JournalFilter& f, QVariantList& values)
{
    QString where = "1";
    if (!f.Band.empty()) {
        where += " AND band = ?";
        values << QString::fromStdString(f.Band);
    }
    if (!f.Antenna.empty()) {
        where += " AND antenna = ?";
        values << QString::fromStdString(f.Antenna);
    }
    if (f.SinceMs > 0) {
        where += " AND time_ms >= ?";
        values << f.SinceMs;
    }
    if (f.UntilMs > 0) {
        where += " AND time_ms <= ?";
        values << f.UntilMs;
    }
    if (!f.WithCut)
        where += " AND cut = 0";
    if (f.Id > 0) {
        where += " AND id = ?";
        values << f.Id;
    }
    return where;
}

} // namespace

// The order goes into the SQL as it stands, so it must be a column or an expression, not a bound
// value. Ties follow its direction: "min_swr DESC" becomes "min_swr DESC, time_ms DESC, id DESC".
// The id makes the order complete, so equal figures do not change places between calls.
std::vector<qint64> Journal::ListIds(const JournalFilter& f, const QString& orderBy) const
{
    QSqlDatabase db = QSqlDatabase::database(connection_);
    QVariantList values;
    const QString where = WhereOf(f, values);
    const bool descending = orderBy.endsWith(" DESC");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QString("SELECT id FROM sweeps WHERE %1 ORDER BY %2, time_ms %3, id %3")
                  .arg(where, orderBy, descending ? "DESC" : "ASC"));
    for (const QVariant& v : values)
        q.addBindValue(v);
    Exec(q, path_);
    std::vector<qint64> ids;
    while (q.next())
        ids.push_back(q.value(0).toLongLong());
    // next() returns false both at the end and on an error; only lastError tells a short list from
    // a whole one.
    if (q.lastError().isValid())
        Fail(path_, q.lastError());
    return ids;
}

// IN promises no order, so the rows are gathered by id and then given out in the order asked. Ids
// no longer in the table are left out, so the result may be shorter. Rows are moved out of the
// map, so the ids must be distinct.
std::vector<JournalRow> Journal::Rows(const std::vector<qint64>& ids) const
{
    std::vector<JournalRow> rows;
    if (ids.empty())
        return rows;
    QSqlDatabase db = QSqlDatabase::database(connection_);
    QStringList marks;
    for (size_t i = 0; i < ids.size(); ++i)
        marks << "?";
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QString("SELECT %1 FROM sweeps WHERE id IN (%2)").arg(RowColumns, marks.join(',')));
    for (qint64 id : ids)
        q.addBindValue(id);
    Exec(q, path_);
    std::map<qint64, JournalRow> found;
    while (q.next()) {
        JournalRow row = RowOf(q);
        found.emplace(row.Id, std::move(row));
    }
    for (qint64 id : ids)
        if (auto it = found.find(id); it != found.end())
            rows.push_back(std::move(it->second));
    return rows;
}

// Newest first, with the id deciding between equal times. Brief must choose the column list and
// the row reader together, since their positions differ.
std::vector<JournalRow> Journal::List(const JournalFilter& f) const
{
    QSqlDatabase db = QSqlDatabase::database(connection_);
    QVariantList values;
    const QString where = WhereOf(f, values);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QString("SELECT %1 FROM sweeps WHERE %2 ORDER BY time_ms DESC, id DESC")
                  .arg(f.Brief ? BriefColumns : RowColumns, where));
    for (const QVariant& v : values)
        q.addBindValue(v);
    Exec(q, path_);
    std::vector<JournalRow> rows;
    BriefColumnsRead read;
    while (q.next())
        rows.push_back(f.Brief ? BriefRowOf(q, read) : RowOf(q));
    // A damaged page ends the rows early: said, never a shorter list taken for the whole.
    if (q.lastError().isValid())
        Fail(path_, q.lastError());
    return rows;
}

// Rebuilds a whole sweep and throws JournalDamage unless its points are exactly as many as the
// figures say. An id without a row is an ordinary Failure.
JournalSweep Journal::Load(qint64 id) const
{
    QSqlDatabase db = QSqlDatabase::database(connection_);
    QSqlQuery q(db);
    // A LEFT JOIN keeps the row of a sweep whose data are gone, so it is told as damaged rather
    // than as absent. USING leaves a single id column, which lets RowColumns name it without a
    // table.
    q.prepare(QString("SELECT %1, d.kind, d.data FROM sweeps LEFT JOIN sweep_data d USING (id) "
                      "WHERE id = ?")
                  .arg(RowColumns));
    q.addBindValue(id);
    Exec(q, path_);
    if (!q.next())
        throw Failure(Said(TAVRIK_TEXT("Journal", "В журнале нет сканирования %1"),
                           {Phrase(std::to_string(id))}));
    JournalSweep sweep;
    static_cast<JournalRow&>(sweep) = RowOf(q);
    // No data row, data that do not uncompress, or fewer points than were kept: damaged.
    const QByteArray stored = q.value(18).toByteArray();
    const QByteArray data = stored.isEmpty() ? QByteArray() : qUncompress(stored);
    // Empty data are right only for a sweep kept with no points; otherwise they mean that the
    // uncompressing failed.
    bool readable = !q.value(17).isNull() && (!data.isEmpty() || sweep.Figures.Points == 0);
    if (readable && q.value(17).toInt() == AnalyserBytes) {
        sweep.Bytes = data.toStdString();
        // The points are parsed again from the bytes, so a change in the parser that alters their
        // number would make older sweeps count as damaged.
        sweep.Points = PointsOfAnalyserText(sweep.Bytes);
    } else if (readable) {
        readable = data.size() % (4 * sizeof(double)) == 0;
        sweep.Points = PointsOfBlob(data);
    }
    if (!readable || sweep.Points.size() != sweep.Figures.Points)
        throw JournalDamage(id);
    // The index of the minimum among the points, as a fresh analysis gives it.
    sweep.Figures.MinimumIndex = Analyse(AnalysisPointsOf(sweep.Points)).MinimumIndex;
    return sweep;
}

// An empty text means that SQLite found nothing wrong; otherwise up to three of its messages are
// given. Damage that stops the check itself also comes back as text, while a lock or another
// trouble throws.
QString Journal::Check() const
{
    QSqlDatabase db = QSqlDatabase::database(connection_);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec("PRAGMA quick_check")) {
        if (Damaged(q.lastError()))
            return q.lastError().text();
        Fail(path_, q.lastError());
    }
    QStringList found;
    while (q.next() && found.size() < 3)
        found << q.value(0).toString().remove("*** in database main ***").simplified();
    return found == QStringList{"ok"} ? QString() : found.join("; ");
}

// False too when the file has gone or no identity was ever noted, so callers then open the path
// again.
bool Journal::StillThere() const
{
    return !identity_.empty() && FileIdentity(path_) == identity_;
}

// Copies every sweep that still reads into a new file, then swaps the files under the lock. The
// damaged file is renamed, not deleted. The text returned for the user is also kept as the notice.
QString Journal::Salvage(const QString& why)
{
    // The ids there may have been: the table's counter, else its largest id.
    qint64 most = 0;
    {
        QSqlDatabase db = QSqlDatabase::database(connection_);
        // Both are asked and the larger wins; a query that fails on a damaged page simply adds
        // nothing. The loop below goes up to this id.
        for (const char* sql : {"SELECT seq FROM sqlite_sequence WHERE name = 'sweeps'",
                                "SELECT max(id) FROM sweeps"}) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                most = std::max(most, q.value(0).toLongLong());
        }
    }
    const QString from = QString::fromStdString(path_);
    // No other program writes while the sweeps are copied and the files change places; one that
    // salvaged first leaves another file here, which is not salvaged again.
    {
        QSqlDatabase db = QSqlDatabase::database(connection_);
        RunWaiting(db, path_, "BEGIN EXCLUSIVE");
    }
    // Gives the lock back on every way out, throws included. It holds the connection's name, not a
    // handle, so that Close can remove the connection; after a reopening there is no transaction
    // left and the ROLLBACK has no effect.
    struct Unlock
    {
        QString connection;
        ~Unlock()
        {
            QSqlDatabase db = QSqlDatabase::database(connection, false);
            if (db.isOpen())
                QSqlQuery(db).exec("ROLLBACK");
        }
    } unlock{connection_};
    if (!StillThere()) {
        Close();
        Open(access_);
        return notice_ =
                   Shown(Said(TAVRIK_TEXT("Journal", "Журнал %1 уже сохранен другой программой"),
                              {Phrase(path_)}));
    }
    // A copy begun by a program killed half-way is no one's under this lock: it goes.
    {
        const QFileInfo journal(from);
        for (const QString& left :
             journal.dir().entryList({journal.fileName() + ".salvage-*"}, QDir::Files))
            QFile::remove(journal.dir().filePath(left));
    }
    const QString fresh = from + ".salvage-" + Stamp();
    for (const char* side : {"", "-wal", "-shm"})
        QFile::remove(fresh + side);
    long long saved = 0, lost = 0;
    try {
        // Opened as any journal, so it gets the current schema. It is destroyed at the end of the
        // try block, before the renames, and closing the last connection makes SQLite bring the
        // log into the file itself.
        Journal into(fresh.toStdString());
        std::vector<JournalSweep> batch;
        // Sweeps keep their ids. The count grows only after the commit, so it never includes
        // sweeps that were not written; a failure here ends the whole salvage.
        auto flush = [&] {
            into.InTransaction([&] {
                for (const JournalSweep& s : batch)
                    into.Insert(s, s.Id);
            });
            saved += static_cast<long long>(batch.size());
            batch.clear();
        };
        QSqlDatabase db = QSqlDatabase::database(connection_);
        for (qint64 id = 1; id <= most; ++id) {
            // Row by row: a damaged page fails only the rows on it.
            QSqlQuery q(db);
            q.prepare("SELECT count(*) FROM sweeps WHERE id = ?");
            q.addBindValue(id);
            // A query that ran and counted 0 means a removed sweep, which is no loss. One that
            // failed leaves the question open, so Load is tried and its failure counted. With ids
            // 1 to 5, 3 removed and 4 unreadable, 3 are saved and 1 lost.
            const bool there = q.exec() && q.next() && q.value(0).toInt() > 0;
            const bool unread = !q.isActive() || (q.lastError().isValid() && !there);
            if (!there && !unread)
                continue; // removed before the damage
            try {
                batch.push_back(Load(id));
            } catch (const Failure&) {
                // Any Failure of Load counts the sweep as lost and goes on to the next, not only
                // JournalDamage.
                ++lost;
                continue;
            }
            // Batches of 200 limit the sweeps held in memory while sparing a synced commit for
            // each one.
            if (batch.size() >= 200)
                flush();
        }
        if (!batch.empty())
            flush();
    } catch (const Failure& failure) {
        for (const char* side : {"", "-wal", "-shm"})
            QFile::remove(fresh + side);
        throw Failure(Said(TAVRIK_TEXT("Journal", "Журнал %1 поврежден (%2), и его сканирования "
                                                  "не удалось сохранить: %3"),
                           {Phrase(path_), Phrase(why.toStdString()), failure.Said()}));
    }
    // Still under the lock: the damaged file aside, the saved one into its place at once.
    const QString aside = from + ".damaged-" + Stamp();
    std::error_code error;
    std::filesystem::rename(std::filesystem::u8path(path_),
                            std::filesystem::u8path(aside.toStdString()), error);
    if (error) {
        for (const char* side : {"", "-wal", "-shm"})
            QFile::remove(fresh + side);
        throw Failure(Said(TAVRIK_TEXT("Journal", "Журнал %1 поврежден (%2), и его не удалось "
                                                  "отложить в сторону"),
                           {Phrase(path_), Phrase(why.toStdString())}));
    }
    // Its error is looked at only after the old log files have been moved, so even when this fails
    // the damaged database stays together with its log.
    std::filesystem::rename(std::filesystem::u8path(fresh.toStdString()),
                            std::filesystem::u8path(path_), error);
    for (const char* side : {"-wal", "-shm"})
        QFile::rename(from + side, aside + side);
    if (error)
        throw Failure(
            Said(TAVRIK_TEXT("Journal", "Журнал %1 поврежден и отложен как %2; его "
                                        "сохраненные сканирования — в %3"),
                 {Phrase(path_), Phrase(aside.toStdString()), Phrase(fresh.toStdString())}));
    for (const char* side : {"-wal", "-shm"})
        QFile::remove(fresh + side);
    // The old connection still holds the file now set aside; reopening turns this object to the
    // saved one and notes its identity.
    Close();
    Open(JournalAccess::Keep);
    notice_ = Shown(
        Said(TAVRIK_TEXT("Journal", "Журнал %1 был поврежден (%2): сохранено "
                                    "сканирований: %3, потеряно: %4; поврежденный "
                                    "файл отложен как %5"),
             {Phrase(path_), Phrase(why.left(200).toStdString()), Phrase(std::to_string(saved)),
              Phrase(std::to_string(lost)), Phrase(aside.toStdString())}));
    return notice_;
}

// Gives the id of a kept sweep with the same readings, or 0. A candidate that cannot be read is
// passed over, so the new sweep may then be kept.
qint64 Journal::SameMeasurement(const JournalSweep& sweep) const
{
    QSqlDatabase db = QSqlDatabase::database(connection_);
    QSqlQuery q(db);
    // Rounds down to the whole second, also for times before 1970: 1234567 gives 1234000 and -1
    // gives -1000, where a bare remainder would leave -1 rounded to 0. A file's header gives whole
    // seconds, so the milliseconds cannot be compared.
    const qint64 second = sweep.TimeMs - ((sweep.TimeMs % 1000) + 1000) % 1000;
    q.prepare("SELECT id FROM sweeps WHERE time_ms >= ? AND time_ms < ? AND points = ?");
    q.addBindValue(second);
    q.addBindValue(second + 1000);
    q.addBindValue(static_cast<qint64>(sweep.Points.size()));
    Exec(q, path_);
    std::vector<qint64> candidates;
    while (q.next())
        candidates.push_back(q.value(0).toLongLong());
    // Through a file a figure keeps some ten digits: alike to a millionth is the same reading.
    auto near = [](double a, double b) {
        // The added millionth serves values about zero, where a relative limit alone shrinks to
        // nothing. For 50 ohms the limit is about 0.000051, so 50.00004 is alike and 50.0001 is
        // not.
        return std::fabs(a - b) <= 1e-6 * std::max(std::fabs(a), std::fabs(b)) + 1e-6;
    };
    for (const qint64 id : candidates) {
        JournalSweep kept;
        try {
            kept = Load(id);
        } catch (const JournalDamage&) {
            continue;
        }
        bool same = kept.Points.size() == sweep.Points.size();
        for (size_t i = 0; same && i < kept.Points.size(); ++i) {
            const FilePoint &a = kept.Points[i], &b = sweep.Points[i];
            // R and X are the measurement; a .s1p's SWR is worked out from them, not read.
            same =
                std::fabs(a.FrequencyHz - b.FrequencyHz) < 0.5 && near(a.R, b.R) && near(a.X, b.X);
        }
        if (same)
            return id;
    }
    return 0;
}

void Journal::SetNote(qint64 id, const std::string& note)
{
    Reopened();
    QSqlDatabase db = QSqlDatabase::database(connection_);
    QSqlQuery q(db);
    q.prepare("UPDATE sweeps SET note = ? WHERE id = ?");
    q.addBindValue(Bound(note));
    q.addBindValue(id);
    Exec(q, path_);
    // SQLite counts a matched row even when the note is unchanged, so zero means that there is no
    // such id.
    if (q.numRowsAffected() == 0)
        throw Failure(Said(TAVRIK_TEXT("Journal", "В журнале нет сканирования %1"),
                           {Phrase(std::to_string(id))}));
}

void Journal::Remove(qint64 id)
{
    Reopened();
    QSqlDatabase db = QSqlDatabase::database(connection_);
    QSqlQuery q(db);
    q.prepare("DELETE FROM sweeps WHERE id = ?");
    q.addBindValue(id);
    Exec(q, path_);
    if (q.numRowsAffected() == 0)
        throw Failure(Said(TAVRIK_TEXT("Journal", "В журнале нет сканирования %1"),
                           {Phrase(std::to_string(id))}));
}

namespace {

// The column's name is put into the SQL three times and must be a real column. Empty names are
// left out, because Insert stores '' when there is none.
std::vector<std::string> Distinct(QSqlDatabase db, const std::string& path, const char* column)
{
    QSqlQuery q = Run(
        db, path, QString("SELECT DISTINCT %1 FROM sweeps WHERE %1 <> '' ORDER BY %1").arg(column));
    std::vector<std::string> names;
    while (q.next())
        names.push_back(q.value(0).toString().toStdString());
    return names;
}

} // namespace

std::vector<std::string> Journal::Antennas() const
{
    return Distinct(QSqlDatabase::database(connection_), path_, "antenna");
}

std::vector<std::string> Journal::Bands() const
{
    return Distinct(QSqlDatabase::database(connection_), path_, "band");
}

// One point a sweep, oldest first, each with the resonance that best continues the one before. Cut
// sweeps are left out, and so are those reaching beyond the band when the region's plan knows it;
// an unknown band sets no limits. An empty antenna means all antennas.
std::vector<JournalTrendPoint> Journal::Trend(const std::string& band, const std::string& antenna,
                                              double aimKHz, int region) const
{
    QSqlDatabase db = QSqlDatabase::database(connection_);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Points into plan, so plan must live until the edges are bound below.
    const HamBand* ham = nullptr;
    const std::vector<HamBand> plan = HamBands(region);
    for (const HamBand& b : plan)
        if (b.Name == band)
            ham = &b;
    q.prepare(
        QString("SELECT id, time_ms, min_swr, min_swr_khz, swr2_width_khz, resonances_khz, "
                "start_khz, stop_khz, utc_offset_s FROM sweeps WHERE band = ? AND cut = 0%1%2 "
                "ORDER BY time_ms, id")
            .arg(antenna.empty() ? "" : " AND antenna = ?",
                 ham ? " AND start_khz >= ? AND stop_khz <= ?" : ""));
    // Bound in the order of the placeholders: band, antenna if asked for, then the two edges.
    q.addBindValue(QString::fromStdString(band));
    if (!antenna.empty())
        q.addBindValue(QString::fromStdString(antenna));
    if (ham) { // half a kHz over an edge is a file's rounding
        q.addBindValue(ham->FromKHz - 0.5);
        q.addBindValue(ham->ToKHz + 0.5);
    }
    Exec(q, path_);
    std::vector<JournalTrendPoint> points;
    double last = None;
    while (q.next()) {
        JournalTrendPoint p;
        p.Id = q.value(0).toLongLong();
        p.TimeMs = q.value(1).toLongLong();
        p.MinimumSwr = q.value(2).isNull() ? None : q.value(2).toDouble();
        p.MinimumKHz = q.value(3).isNull() ? None : q.value(3).toDouble();
        p.Swr2WidthKHz = q.value(4).toDouble();
        p.UtcOffsetS = q.value(8).toInt();
        const std::vector<double> resonances = ResonancesOf(q.value(5).toString());
        // The resonance to stay near: the last one found, else the caller's aim, else the middle
        // of this sweep. With an aim of 14150 and resonances at 14100 and 14300, 14100 is nearer
        // (50 against 150) and becomes the aim for the next sweep.
        const double aim = !std::isnan(last) ? last
                           : aimKHz > 0      ? aimKHz
                                             : (q.value(6).toDouble() + q.value(7).toDouble()) / 2;
        p.ResonanceKHz = None;
        for (double f : resonances)
            if (std::isnan(p.ResonanceKHz) || std::abs(f - aim) < std::abs(p.ResonanceKHz - aim))
                p.ResonanceKHz = f;
        // A sweep without a resonance leaves the aim as it was, so the line goes on from the last
        // one known.
        if (!std::isnan(p.ResonanceKHz))
            last = p.ResonanceKHz;
        points.push_back(p);
    }
    return points;
}

// Picks the newest by time but returns them oldest first. Damaged ones are dropped after the limit
// is applied, so fewer than count may come back.
std::vector<JournalSweep> Journal::Latest(const std::string& band, int count) const
{
    QSqlDatabase db = QSqlDatabase::database(connection_);
    QSqlQuery q(db);
    q.prepare("SELECT id FROM sweeps WHERE band = ? AND cut = 0 ORDER BY time_ms DESC, id DESC "
              "LIMIT ?");
    q.addBindValue(QString::fromStdString(band));
    q.addBindValue(count);
    Exec(q, path_);
    std::vector<qint64> ids;
    while (q.next())
        ids.push_back(q.value(0).toLongLong());
    std::vector<JournalSweep> sweeps;
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        try {
            sweeps.push_back(Load(*it));
        } catch (const JournalDamage&) {
            // A trace behind the live sweep is not worth a failure: the journal says it elsewhere.
        }
    }
    return sweeps;
}

std::vector<std::pair<qint64, std::vector<AnalysisPoint>>>
Journal::Recent(const std::string& band, int count, qint64 exceptMs) const
{
    // Asks for one sweep more than wanted, as the excepted one may be among them. For a count of
    // 3, four are read: if one has the excepted time, three remain; if not, the oldest, which is
    // first, is dropped.
    std::vector<std::pair<qint64, std::vector<AnalysisPoint>>> curves;
    for (const JournalSweep& s : Latest(band, count + 1))
        if (s.TimeMs != exceptMs)
            curves.emplace_back(s.TimeMs, AnalysisPointsOf(s.Points));
    if (curves.size() > static_cast<size_t>(count))
        curves.erase(curves.begin());
    return curves;
}

// Each file is kept by its own transaction, so a bad one is recorded in its result and the others
// still go in. There is one result a file, in the order given, and the callback, if set, hears of
// each as it is finished.
std::vector<ImportedFile> ImportFiles(Journal& journal, const std::vector<std::string>& files,
                                      const std::string& antenna, int region,
                                      const std::function<void(const ImportedFile&)>& each)
{
    std::vector<ImportedFile> done;
    for (const std::string& file : files) {
        ImportedFile result;
        result.File = file;
        try {
            JournalSweep s = SweepFromFile(file, region);
            s.Antenna = antenna;
            // Just one of the two ids is set: the new sweep's, or that of the same measurement
            // already kept. Importing a file again therefore adds nothing while the kept sweep can
            // be read.
            std::tie(result.Id, result.SameAs) = journal.KeepUnlessKept(s);
        } catch (const Failure& failure) {
            result.Failed = true;
            result.Reason = failure.Said();
        }
        if (each)
            each(result);
        done.push_back(result);
    }
    return done;
}
