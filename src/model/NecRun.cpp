// QProcess and a temporary folder: nec2c writes only where we tell it, and is stopped when it
// takes too long or the user cancels.
#include "NecRun.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <mutex>

#include "Interpolate.h"
#include "Platform.h"
#include "RfMath.h"
#include "Texts.h"

namespace {

// Runs nec2c as a child process on a deck and turns its answer into points of a curve. ModelCurve
// builds the deck, checks it, passes it to RunNec and reads the output against the same list of
// frequencies; SampledModelCurve asks ModelCurve for fewer points and interpolates between them.
// Errors leave as Failure. A cancel leaves as ModelCancelled, which derives from Failure, so a
// caller that treats the two differently must catch ModelCancelled first. Each run works in its
// own temporary folder, so runs at the same time do not share files.
constexpr long long NecMostBytes = 2LL * 1024 * 1024 * 1024;
const char* const FolderPrefix = "tavrik-nec-";

// Folders left by a run of ours that was killed before it could remove them; once a process.
void RemoveStaleFolders()
{
    // A second thread arriving here waits until the first has finished the sweep.
    static std::once_flag once;
    std::call_once(once, [] {
        const QDir temp(QDir::tempPath());
        const QStringList left = temp.entryList({QString(FolderPrefix) + "*"}, QDir::Dirs);
        for (const QString& name : left) {
            bool ok = false;
            // In a name such as tavrik-nec-1234-AbCdEf the part up to the next dash is the owner's
            // id, 1234. A folder with no number there leaves ok false and is kept.
            const long long owner =
                name.mid(int(qstrlen(FolderPrefix))).section('-', 0, 0).toLongLong(&ok);
            // A live owner may be another running copy in the middle of its calculation, so its
            // folder stays.
            if (ok && owner != ProcessId() && !ProcessAlive(owner))
                QDir(temp.filePath(name)).removeRecursively();
        }
    });
}

} // namespace

ModelCancelled::ModelCancelled() : Failure(Tr("Model", "Расчет модели отменен").toStdString()) {}

std::string NecProgram()
{
    return QStandardPaths::findExecutable("nec2c").toStdString();
}

// Blocks the calling thread until nec2c ends, the limit passes or a stop is asked for.
std::string RunNec(const std::string& deck, int limitMs, const std::atomic<bool>* cancel)
{
    const QString program = QString::fromStdString(NecProgram());
    if (program.isEmpty())
        throw Failure(Tr("Model", "Нет программы nec2c для расчета модели: установите пакет "
                                  "nec2c (sudo apt install nec2c)")
                          .toStdString());
    RemoveStaleFolders();
    if (StopAsked())
        throw ModelCancelled();
    // The folder's name carries our process id, so that a later start knows whether it is stale.
    QTemporaryDir folder(QDir::tempPath() +
                         QString("/%1%2-XXXXXX").arg(FolderPrefix).arg(ProcessId()));
    if (!folder.isValid())
        throw Failure(Tr("Model", "Нет временной папки для расчета модели: %1")
                          .arg(folder.errorString())
                          .toStdString());
    // A short write counts as a failure as much as an error does, since nec2c would otherwise be
    // given part of a deck.
    QFile input(folder.filePath("model.nec"));
    if (!input.open(QIODevice::WriteOnly) ||
        input.write(deck.data(), static_cast<qint64>(deck.size())) !=
            static_cast<qint64>(deck.size()))
        throw Failure(
            Tr("Model", "Не записать колоду модели: %1").arg(input.errorString()).toStdString());
    // Closing flushes what QFile still holds in its buffer; nec2c opens the file by name and must
    // find the whole deck there.
    input.close();
    QProcess nec;
    // The file names given to nec2c below are relative, so this is what places them in the folder.
    nec.setWorkingDirectory(folder.path());
    // Both output streams come back in one readAll, ready for an error message.
    nec.setProcessChannelMode(QProcess::MergedChannels);
#ifdef Q_OS_UNIX
    // Taken before the fork: asked inside the modifier, which runs in the child, it would be the
    // child's own id.
    const long long parent = ProcessId();
    nec.setChildProcessModifier([parent] {
        // A deck too large for its matrix fails to allocate instead of taking the machine's
        // memory; and nec2c never outlives us, even killed.
        LimitAddressSpace(NecMostBytes);
        DieWithParent(parent);
    });
#endif
    nec.start(program, {"-imodel.nec", "-omodel.out"});
    if (!nec.waitForStarted(5000))
        throw Failure(Tr("Model", "nec2c не запустился: %1").arg(nec.errorString()).toStdString());
    // The id exists only once the process has started, hence after waitForStarted.
    EndWithThisProcess(nec.processId());
    // The limit counts from here, so the wait of up to 5 s for the start is not part of it.
    const QDeadlineTimer deadline(limitMs);
    // Short waits, so that a cancel or a signal stops it at once.
    while (!nec.waitForFinished(20)) {
        // Tested before the deadline: when both hold, the run ends as cancelled and not as too
        // slow.
        if ((cancel && cancel->load()) || StopAsked()) {
            nec.kill();
            // Gives the killed process time to end before the destructors run: `nec` goes first,
            // then `folder`, which was declared earlier, removes the files.
            nec.waitForFinished(2000);
            throw ModelCancelled();
        }
        if (deadline.hasExpired()) {
            nec.kill();
            nec.waitForFinished(2000);
            // Whole seconds, rounded down: 10000 gives 10 and 1500 gives 1.
            throw Failure(Tr("Model", "nec2c не закончил расчет за %1 с: модель слишком велика?")
                              .arg(limitMs / 1000)
                              .toStdString());
        }
    }
    QString said = QString::fromLocal8Bit(nec.readAll()).trimmed();
    QFile output(folder.filePath("model.out"));
    if (nec.exitStatus() != QProcess::NormalExit || nec.exitCode() != 0) {
        // nec2c writes its complaint ("GEOMETRY DATA ERROR ...") at the end of its output.
        if (output.open(QIODevice::ReadOnly)) {
            const QStringList lines =
                QString::fromLocal8Bit(output.readAll()).split('\n', Qt::SkipEmptyParts);
            QStringList last;
            // Walks back from the end for at most two lines that are not blank; prepend keeps them
            // in file order. With lines A, B, a line of spaces and C, it takes C, skips the
            // spaces, then takes B, giving "B C".
            for (int i = static_cast<int>(lines.size()) - 1; i >= 0 && last.size() < 2; --i)
                if (!lines[i].trimmed().isEmpty())
                    last.prepend(lines[i].simplified());
            said = (said + " " + last.join(" ")).trimmed();
        }
        // When neither the streams nor the file said anything, the exit code is shown instead.
        throw Failure(Tr("Model", "nec2c не рассчитал модель: %1")
                          .arg(said.isEmpty() ? QString::number(nec.exitCode()) : said.left(300))
                          .toStdString());
    }
    if (!output.open(QIODevice::ReadOnly))
        throw Failure(Tr("Model", "nec2c не оставил ответа: %1")
                          .arg(said.isEmpty() ? output.errorString() : said.left(300))
                          .toStdString());
    return output.readAll().toStdString();
}

DeckGeometry ReadDeckFile(const std::string& path)
{
    const QString name = QString::fromStdString(path);
    QFile file(name);
    // A device or a pipe says no size: only a file is read, and no more of it than a deck has.
    if (!QFileInfo(name).isFile())
        throw Failure(Tr("Model", "%1 — не файл колоды NEC").arg(name).toStdString());
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(Tr("Model", "Не открыть файл модели %1: %2")
                          .arg(name, file.errorString())
                          .toStdString());
    // One byte more than the limit is read so that DeckGeometryOf can tell an oversized deck from
    // one that just fits: a file of 300000 bytes arrives as 262145, which is over 262144.
    const QByteArray text = file.read(MostDeckBytes + 1);
    return DeckGeometryOf(text.toStdString());
}

std::vector<AnalysisPoint> SampledModelCurve(const AntennaModel& model, double fromKHz,
                                             double toKHz, int count, int necPoints,
                                             const std::atomic<bool>* cancel)
{
    // Nothing is saved when nec2c may compute as many points as are wanted. This also keeps a
    // count of 1 away from the division by count - 1 below.
    if (necPoints >= count || count < 3)
        return ModelCurve(model, fromKHz, toKHz, count, cancel);
    // At least two points, so that both ends of the range are computed and each frequency below
    // lies between them. For 201 points over 7000 to 7200 kHz with necPoints 41, nec2c computes
    // every 5 kHz and the four between are interpolated.
    const std::vector<AnalysisPoint> coarse =
        ModelCurve(model, fromKHz, toKHz, std::max(2, necPoints), cancel);
    std::vector<AnalysisPoint> out;
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double khz = fromKHz + (toKHz - fromKHz) * i / (count - 1);
        const ValuesAt v = InterpolateAt(coarse, khz);
        // The SWR is worked out again from the interpolated R and X. The coarse points have
        // already been through ModelAnalysisPoints, so no transformer is applied here.
        out.push_back(ModelPointAt(khz, {v.R, v.X}));
    }
    return out;
}

int NecPointsFor(ModelGround ground, int count)
{
    // Over these grounds a curve of 201 points takes 41 from nec2c and one of 21 takes all 21;
    // free space and perfect ground are not capped.
    const bool real =
        ground == ModelGround::Average || ground == ModelGround::Poor || ground == ModelGround::Sea;
    return real ? std::min(count, 41) : count;
}

std::vector<AnalysisPoint> ModelCurve(const AntennaModel& model, double fromKHz, double toKHz,
                                      int count, const std::atomic<bool>* cancel)
{
    // A single frequency has no step, and dividing by count - 1 would divide by zero.
    const double step = count > 1 ? (toKHz - fromKHz) / (count - 1) : 0;
    std::vector<double> asked;
    // The last frequency is toKHz itself, free of the rounding in fromKHz + step * i. Three points
    // from 7000 to 7200 ask for 7000, 7100 and 7200.
    for (int i = 0; i < count; ++i)
        asked.push_back(i + 1 == count && count > 1 ? toKHz : fromKHz + step * i);
    const std::string deck = NecDeck(model, fromKHz, step, count);
    // Must come before RunNec, as it refuses decks that would hang nec2c; the higher end is passed
    // even when the range runs downwards.
    CheckDeck(deck, std::max(fromKHz, toKHz));
    const std::string output = RunNec(deck, 10000, cancel);
    return ModelAnalysisPoints(model, ParseNecOutput(output, asked));
}
