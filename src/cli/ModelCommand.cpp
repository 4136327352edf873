// tavrik-cli model: an antenna's NEC model over a band through nec2c, fitted to a sweep and
// asked for the cut.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "BandPlan.h"
#include "CliCommon.h"
#include "Commands.h"
#include "Failure.h"
#include "ModelFit.h"
#include "NecRun.h"
#include "Platform.h"
#include "Reports.h"
#include "SweepFiles.h"
#include "Version.h"

namespace {

// Ties an option's spelling to its shape. The table serves both ways: ModelCommand walks it to
// find which shape option was given, and ShapeKey walks it to name the shape in the JSON. A shape
// added here must also be declared as an option in ModelCommand, because isSet and value are asked
// for by this name.
struct ShapeOption
{
    const char* Name;
    ModelShape Shape;
};
const ShapeOption Shapes[] = {{"dipole", ModelShape::Dipole},
                              {"inverted-v", ModelShape::InvertedV},
                              {"vertical", ModelShape::Vertical},
                              {"loop", ModelShape::Loop},
                              {"end-fed", ModelShape::EndFed}};

// Deck is deliberately absent from the table, since its option takes a file and not a length, so
// it is the shape that falls through to the last return.
const char* ShapeKey(ModelShape shape)
{
    for (const ShapeOption& s : Shapes)
        if (s.Shape == shape)
            return s.Name;
    return "deck";
}

// Returns an empty string when the number is good and the usage message otherwise. Both limits are
// allowed values: with 1 to 180 for apex, 180 passes, and 200 gives "--apex takes a number from 1
// to 180, not '200'".
QString ReadNumber(const QCommandLineParser& parser, const QString& name, double least, double most,
                   double& value)
{
    bool ok = false;
    // The target is written before the check, so after a refusal it holds the rejected number, or
    // 0 for text that is no number. Callers must return on a message and not go on with the value.
    value = parser.value(name).toDouble(&ok);
    if (ok && std::isfinite(value) && value >= least && value <= most)
        return {};
    return QString("--%1 takes a number from %2 to %3, not '%4'")
        .arg(name)
        .arg(least)
        .arg(most)
        .arg(parser.value(name));
}

// A ham band by its name: "20 m", "20m" or "20".
bool HamBandNamed(const QString& spelling, HamBand& band)
{
    // Both the user's spelling and the plan's names go through BandKey, so they are compared in
    // one form. On no match the caller's band is left untouched. The edges come from
    // DefaultRegion's plan, as this command has no region option.
    const QString key = BandKey(spelling);
    for (const HamBand& b : HamBands(DefaultRegion))
        if (BandKey(QString::fromStdString(b.Name)) == key) {
            band = b;
            return true;
        }
    return false;
}

// As the text says it: half a centimetre of wire, or for a deck a twentieth of a per cent.
const char* Direction(ModelShape shape, const ModelCut& cut)
{
    // The change is counted in units of the smallest step worth telling, and positive means too
    // long. A wire 0.12 m too long gives 0.12 * 100 / 0.5 = 24, so "shorten"; 0.004 m gives 0.8,
    // so "none". A deck has no single length, so its factor is used: 0.998 gives 0.2 / 0.05 = 4,
    // "shorten", while 0.9996 gives 0.8, "none".
    const double change =
        shape == ModelShape::Deck ? (1 - cut.Factor) * 100 / 0.05 : cut.ChangeMetres * 100 / 0.5;
    return change >= 1 ? "shorten" : change <= -1 ? "lengthen" : "none";
}

QJsonArray PointsJson(const std::vector<AnalysisPoint>& points)
{
    QJsonArray array;
    for (const AnalysisPoint& p : points)
        array.append(QJsonObject{{"frequency_khz", JsonNumber(p.KHz)},
                                 {"r_ohm", JsonNumber(p.R)},
                                 {"x_ohm", JsonNumber(p.X)},
                                 {"swr", JsonNumber(p.Swr)}});
    return array;
}

} // namespace

// Works in two stages. First every option is checked and gathered into one AntennaModel, with
// mistakes returned through Usage before nec2c is started. Then, inside the try block, the deck
// and the sweep are read, the model is fitted if asked, its curve is computed and analysed, and
// the cut is worked out. The fit and the cut each leave a JSON value and a text line behind, and
// the end of the method prints one set or the other.
int ModelCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    QList<QCommandLineOption> options;
    options
        << QCommandLineOption("dipole", "A half-wave dipole of this whole length, m.", "LEN")
        << QCommandLineOption("inverted-v", "An inverted V of this whole wire length, m.", "LEN")
        << QCommandLineOption("apex", "The inverted V's angle between its legs (default 120).",
                              "DEG")
        << QCommandLineOption("vertical", "A vertical of this height, m, over its radials.", "LEN")
        << QCommandLineOption("radials", "The vertical's radials (default 4).", "N")
        << QCommandLineOption("radial-length",
                              "Each radial's length, m (default the "
                              "vertical's).",
                              "LEN")
        << QCommandLineOption("loop",
                              "A full-wave loop of this perimeter, m: a square, or "
                              "with --delta a triangle.",
                              "PERIMETER")
        << QCommandLineOption("delta", "The loop is a triangle, apex up.")
        << QCommandLineOption("end-fed", "An end-fed half wave of this length, m.", "LEN")
        << QCommandLineOption("ratio",
                              "The end-fed's transformer impedance ratio "
                              "(default 49, for 1:49).",
                              "N")
        << QCommandLineOption("deck",
                              "A NEC deck made elsewhere: its geometry cards (GW, "
                              "GA, GH, GM, GR, GS, GX, GC, SP, SM, SC) and its EX card's "
                              "tag and segment; every other card is ours.",
                              "FILE.nec")
        << QCommandLineOption("height",
                              "The feed's height over the ground, m (default 10; "
                              "a vertical 0 stands on the ground).",
                              "H")
        << QCommandLineOption("wire-mm", "The wire's diameter, mm (default 2).", "D")
        << QCommandLineOption("ground", "free (default), perfect, average, poor or sea.", "GROUND")
        << QCommandLineOption("band", "The ham band to compute over (20 m, 20m or 20).", "B")
        << QCommandLineOption("from", "The first frequency, kHz.", "KHZ")
        << QCommandLineOption("to", "The last frequency, kHz.", "KHZ")
        << QCommandLineOption("points", "How many frequencies (default 201, at most 1001).", "N")
        << QCommandLineOption("fit",
                              "Fits the model's length to this sweep file: least "
                              "squares on the reflection over its points under SWR "
                              "5.",
                              "SWEEPFILE")
        << QCommandLineOption("fit-loss", "The fit also finds a resistance at the feed.")
        << QCommandLineOption("target",
                              "The length the model gives for resonance here, "
                              "kHz, and the cut from the antenna as it is.",
                              "KHZ")
        << QCommandLineOption("json", "One JSON object.")
        << QCommandLineOption("output", "The model's curve as a sweep file (.s1p, .csv, .txt).",
                              "FILE");
    parser.addOptions(options);
    // A status of 0 or more means that the command is already finished and this is its exit
    // status; a negative one means carry on.
    if (const int status = Parse(
            parser, arguments,
            {"model --dipole LEN | --inverted-v LEN [--apex DEG] | --vertical LEN [--radials N] "
             "[--radial-length LEN] | --loop PERIMETER [--delta] | --end-fed LEN [--ratio N] | "
             "--deck FILE.nec",
             "      [--height H] [--wire-mm D] [--ground free|perfect|average|poor|sea] "
             "(--band B | --from KHZ --to KHZ) [--points N]",
             "      [--fit SWEEPFILE [--fit-loss]] [--target KHZ] [--json] [--output FILE]"},
            "The antenna's NEC-2 model through nec2c (Debian's package nec2c): its impedance and "
            "SWR over a band, its resonance, the length that fits a sweep, and the cut for a "
            "target.");
        status >= 0)
        return status;
    // Sweeps and decks come in through their own options, so a bare file name is refused instead
    // of being ignored.
    if (!parser.positionalArguments().isEmpty())
        return Usage("model takes no file but with --fit or --deck");
    UseEnglishTexts();

    AntennaModel model;
    // Counts the shape options given, deck included, so that none and several are refused by one
    // test after the loop.
    int shapes = 0;
    double value = 0;
    // With two shapes given, the later one in the table overwrites the model, which does no harm
    // because the count then stops the command.
    for (const ShapeOption& s : Shapes)
        if (parser.isSet(s.Name)) {
            ++shapes;
            if (const QString bad = ReadNumber(parser, s.Name, 0.01, 10000, value); !bad.isEmpty())
                return Usage(bad);
            model.Shape = s.Shape;
            model.LengthMetres = value;
        }
    if (parser.isSet("deck"))
        ++shapes;
    if (shapes != 1)
        return Usage("model takes one shape: --dipole, --inverted-v, --vertical, --loop, "
                     "--end-fed or --deck");
    // One row for each numeric option: its name, its allowed range and the place that ReadNumber
    // writes to. The pointers lead into model and radials, which must outlive the table.
    struct Setting
    {
        const char* Name;
        double Least, Most;
        double* Into;
    };
    // Held as a double because ReadNumber writes doubles; it is turned into an int once it is
    // known to be whole.
    double radials = 4;
    // The radials are as long as the vertical unless told otherwise. This has to stand after the
    // shape loop, which sets the length, and before the settings loop, where --radial-length may
    // replace it.
    model.RadialMetres = model.LengthMetres;
    const Setting settings[] = {{"apex", 1, 180, &model.ApexDegrees},
                                {"radials", 1, 64, &radials},
                                {"radial-length", 0.01, 10000, &model.RadialMetres},
                                {"ratio", 1, 100, &model.TransformerRatio},
                                {"height", 0, 10000, &model.HeightMetres},
                                {"wire-mm", 0.01, 100, &model.WireMillimetres}};
    // An option that was not given is skipped, so its field keeps the default it had before the
    // loop.
    for (const Setting& s : settings)
        if (parser.isSet(s.Name))
            if (const QString bad = ReadNumber(parser, s.Name, s.Least, s.Most, *s.Into);
                !bad.isEmpty())
                return Usage(bad);
    // A value such as 4.5 passes the range check above, and the cast below would quietly make it
    // 4.
    if (radials != std::floor(radials))
        return Usage("--radials takes a whole number");
    model.Radials = static_cast<int>(radials);
    model.Delta = parser.isSet("delta");
    if (parser.isSet("ground")) {
        const QString g = parser.value("ground");
        const std::pair<const char*, ModelGround> grounds[] = {{"free", ModelGround::Free},
                                                               {"perfect", ModelGround::Perfect},
                                                               {"average", ModelGround::Average},
                                                               {"poor", ModelGround::Poor},
                                                               {"sea", ModelGround::Sea}};
        // The names are compared exactly, so "Sea" is refused. Without --ground the whole block is
        // skipped and the model keeps its own default.
        bool known = false;
        for (const auto& [name, ground] : grounds)
            if (g == name)
                model.Ground = ground, known = true;
        if (!known)
            return Usage(
                QString("--ground takes free, perfect, average, poor or sea, not '%1'").arg(g));
    }

    // Zero means that no band has been given yet. No typed value can be mistaken for it, as --from
    // starts at 1 kHz; the zero is looked for again once the sweep is read.
    double fromKHz = 0, toKHz = 0;
    // --band wins over --from and --to, which are then not read. When neither way gives a range,
    // --fit has to supply it.
    if (parser.isSet("band")) {
        HamBand band;
        if (!HamBandNamed(parser.value("band"), band))
            return Usage(QString("--band takes a ham band (160 m ... 10 m, also as 20m or 20), "
                                 "not '%1'")
                             .arg(parser.value("band")));
        fromKHz = band.FromKHz;
        toKHz = band.ToKHz;
    } else if (parser.isSet("from") && parser.isSet("to")) {
        if (const QString bad = ReadNumber(parser, "from", 1, 3e6, fromKHz); !bad.isEmpty())
            return Usage(bad);
        if (const QString bad = ReadNumber(parser, "to", 1, 3e6, toKHz); !bad.isEmpty())
            return Usage(bad);
        // Equal ends are refused too, since the curve needs a span and at least two points.
        if (!(toKHz > fromKHz))
            return Usage("--to must lie above --from");
    } else if (!parser.isSet("fit")) {
        return Usage("model needs --band, or --from and --to (or --fit, whose sweep gives them)");
    }
    double points = 201;
    if (parser.isSet("points"))
        if (const QString bad = ReadNumber(parser, "points", 2, 1001, points); !bad.isEmpty())
            return Usage(bad);
    // Zero stands for no target, and the smallest accepted target is 1 kHz, so the later test for
    // a value above 0 is enough.
    double targetKHz = 0;
    if (parser.isSet("target"))
        if (const QString bad = ReadNumber(parser, "target", 1, 3e6, targetKHz); !bad.isEmpty())
            return Usage(bad);
    if (parser.isSet("fit-loss") && !parser.isSet("fit"))
        return Usage("--fit-loss is for --fit");
    // Checked before anything is read or computed, because writing the curve over the sweep or the
    // deck would destroy the user's input.
    if (parser.isSet("output")) {
        QStringList inputs;
        for (const char* read : {"fit", "deck"})
            if (parser.isSet(read))
                inputs << parser.value(read);
        if (const QString bad = SameAsInput("--output", parser.value("output"), inputs);
            !bad.isEmpty())
            return Usage(bad);
    }

    // A signal ends nec2c and removes its folder before the command ends as the signal asks.
    NoteStopSignals();
    // NAN stands for no feed height to tell. Only a deck sets it, and the JSON turns a NAN into
    // null.
    double feedHeight = NAN;
    try {
        // The deck is read inside the try block, since a bad file is reported by a Failure. Its
        // shape is set only here, because the shape loop above knows nothing of decks. The cards
        // and the feed's tag and segment go into the model, which carries them to each run.
        if (parser.isSet("deck")) {
            const DeckGeometry deck = ReadDeckFile(parser.value("deck").toStdString());
            model.Shape = ModelShape::Deck;
            model.DeckGeometry = deck.Cards;
            model.DeckFeedTag = deck.FeedTag;
            model.DeckFeedSegment = deck.FeedSegment;
            feedHeight = FeedHeight(deck);
        }
        // Stays empty without --fit, and the code below uses that emptiness as the sign that there
        // is nothing to fit to.
        std::vector<AnalysisPoint> measured;
        if (parser.isSet("fit")) {
            measured = AnalysisPointsOf(ReadSweepFile(parser.value("fit").toStdString()));
            if (measured.size() < 2)
                return Failed(
                    QString("%1: too few points to fit").arg(parser.value("fit")).toStdString());
            // With no band given, the curve covers the sweep's own span, from its first point to
            // its last. A band that was given stays as it is, even where it differs from the
            // sweep.
            if (fromKHz == 0) {
                fromKHz = measured.front().KHz;
                toKHz = measured.back().KHz;
            }
        }
        // Over real ground nec2c takes a fraction of a second a frequency: the curve goes
        // through fewer of its points, R and X linear between them.
        const RunModel run = [](const AntennaModel& m, double from, double to, int count) {
            return SampledModelCurve(m, from, to, count, NecPointsFor(m.Ground, count));
        };
        // The fit varies one number, the scale. Each call works on its own copy, so the trial
        // scales never reach model, which must not change while this lambda is in use because it
        // is captured by reference.
        const CurveAt curveAt = [&](double scale, double from, double to, int count) {
            AntennaModel scaled = model;
            scaled.Scale = scale;
            return run(scaled, from, to, count);
        };
        // Two models are kept from here on. model is the antenna as entered and gives the printed
        // curve; behaves starts as the same antenna, may take the fitted scale, and is the one the
        // cut is worked out from.
        AntennaModel behaves = model;
        bool fitGood = false;
        QJsonValue fitJson = QJsonValue::Null;
        QString fitLine;
        if (!measured.empty()) {
            // The text line is kept whatever the outcome, so the table can also tell of a fit that
            // was not done, while the JSON has null for it. A fit that is done but not good is
            // still reported, with its "good" key false.
            const ModelFit fit = FitToSweep(measured, curveAt, parser.isSet("fit-loss"));
            fitLine = FitText(model, fit);
            if (fit.Done) {
                // The fitted length is the entered one times the scale: 20 m at a scale of 1.02 is
                // given as 20.4 m. A deck has no entered length, so it gets null and only the
                // scale tells the result.
                fitJson =
                    QJsonObject{{"scale", JsonNumber(fit.Scale)},
                                {"length_m", model.Shape == ModelShape::Deck
                                                 ? QJsonValue(QJsonValue::Null)
                                                 : JsonNumber(model.LengthMetres * fit.Scale)},
                                {"rms_gamma", JsonNumber(fit.RmsGamma)},
                                {"loss_ohm", JsonNumber(fit.LossOhms)},
                                {"points", fit.Points},
                                {"good", fit.Good}};
                // The antenna as it behaves is the one the cut starts from.
                if (fit.Good)
                    behaves.Scale = fit.Scale;
                fitGood = fit.Good;
            }
        }
        const int count = static_cast<int>(points);
        // Computed from model and not from behaves, so the curve, its resonances and its minimum
        // SWR belong to the lengths as entered even after a good fit.
        const std::vector<AnalysisPoint> curve = run(model, fromKHz, toKHz, count);
        const SweepAnalysis analysis = Analyse(curve);
        QJsonValue adviceJson = QJsonValue::Null;
        QString adviceLine;
        // A model that does not explain the sweep gives no cut for it.
        if (targetKHz > 0 && (measured.empty() || fitGood)) {
            // Without a sweep, behaves equals model and the cut starts from the entered length.
            // With one, it starts from the fitted scale, while the entered length is still passed
            // beside it as the reference.
            const ModelCut cut = ModelCutFor(behaves, model.LengthMetres, targetKHz, run);
            adviceLine = ModelCutText(behaves, cut);
            // An invalid cut leaves null in the JSON, but its text line has already been taken for
            // the table.
            if (cut.Valid)
                adviceJson = QJsonObject{
                    {"target_khz", JsonNumber(targetKHz)},
                    {"factor", JsonNumber(cut.Factor)},
                    {"length_m", model.Shape == ModelShape::Deck ? QJsonValue(QJsonValue::Null)
                                                                 : JsonNumber(cut.LengthMetres)},
                    {"cm", model.Shape == ModelShape::Deck ? QJsonValue(QJsonValue::Null)
                                                           : JsonNumber(cut.ChangeMetres * 100)},
                    {"direction", Direction(model.Shape, cut)}};
        }
        // Written before anything is printed, so if the file cannot be saved and a Failure is
        // thrown, no result has gone out ahead of the error.
        if (parser.isSet("output")) {
            std::vector<FilePoint> file;
            // The file's points are in Hz and the analysis is in kHz: 14200 kHz is stored as
            // 14200000.
            for (const AnalysisPoint& p : curve)
                file.push_back({p.KHz * 1000, p.Swr, p.R, p.X});
            WriteSweepFile(parser.value("output").toStdString(), file, ProgramLine());
        }
        // The keys "fit" and "advice" are present even when null, so a reader of the JSON can
        // count on finding them. The feed's height is added for decks alone.
        if (parser.isSet("json")) {
            QJsonObject o{{"shape", ShapeKey(model.Shape)},
                          {"name", English(ModelName(model))},
                          {"lengths_m", QJsonArray{JsonNumber(ModelLength(model))}},
                          // A deck says its own heights: only where it is fed is told.
                          {"height_m", model.Shape == ModelShape::Deck
                                           ? QJsonValue(QJsonValue::Null)
                                           : JsonNumber(model.HeightMetres)},
                          {"points", PointsJson(curve)},
                          {"fit", fitJson},
                          {"advice", adviceJson}};
            if (model.Shape == ModelShape::Deck)
                o.insert("feed_height_m", std::isnan(feedHeight) ? QJsonValue(QJsonValue::Null)
                                                                 : JsonNumber(feedHeight));
            QJsonArray resonances;
            // An antenna with no resonance in the band gives an empty array, not null.
            for (double f : analysis.ResonancesKHz)
                resonances.append(JsonNumber(f));
            o.insert("resonances_khz", resonances);
            // A negative index means that the analysis found no minimum, and then the figures
            // beside it must not be printed.
            o.insert("min_swr",
                     analysis.MinimumIndex < 0
                         ? QJsonValue(QJsonValue::Null)
                         : QJsonObject{{"swr", JsonNumber(analysis.MinimumSwr)},
                                       {"frequency_khz", JsonNumber(analysis.MinimumKHz)}});
            Out(QJsonDocument(o).toJson(QJsonDocument::Compact) + "\n");
        } else {
            // The fit and advice lines go after the table, and each is left out while its text is
            // empty, which is the case when it was not asked for.
            QString text = English(ModelName(model)) + "\n" + ReportTable("model", analysis);
            if (!fitLine.isEmpty())
                text += TableLine("fit", English(fitLine));
            if (!adviceLine.isEmpty())
                text += TableLine("advice", English(adviceLine));
            Out(text);
        }
        return 0;
    } catch (const Failure& failure) {
        // The folders went with the unwinding; the caller learns which signal ended us.
        if (const int signal = StopAsked())
            EndBySignal(signal);
        return Failed(failure.Message());
    }
}
