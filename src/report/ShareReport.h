// The report to share: one self-contained HTML file (the chart and the Smith chart as inline
// SVG, no script, nothing fetched) or the same as an A4 PDF, from what the window or
// tavrik-cli hands it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "Analysis.h"
#include "BandPlan.h"
#include "Feedline.h"
#include "ReportFigure.h"
#include "Survey.h"

struct ReportTrace
{
    QString Label;
    std::vector<AnalysisPoint> Points;
};

// One sweep's point on the antenna's course over time.
struct ReportTrendPoint
{
    qint64 TimeMs = 0;
    double ResonanceKHz = 0; // NaN: none
    double MinimumSwr = 0;
    double Swr2WidthKHz = 0;
};

struct ShareReport
{
    QString Antenna; // the journal's name for it, "" for none
    QString Band;    // "20 m", or "" for a file's sweep
    qint64 TimeMs = 0;
    QString Source; // the analyser's port, or the sweep file's name
    QString Version;
    QString Note;
    // As the chart shows them (at the antenna end where that is chosen), rising in frequency.
    std::vector<AnalysisPoint> Current, Previous, Reference;
    QString ReferenceLabel;
    std::vector<ReportTrace> Traces; // oldest first
    // The antenna's model, dashed in the quantities' colours; none when not drawn.
    std::vector<AnalysisPoint> Model;
    QString ModelLabel;
    int Region = DefaultRegion;
    double TargetKHz = 0; // 0: none
    bool TargetAutomatic = false;
    double ElementMetres = 0; // 0: not given
    bool OneLeg = false;
    std::vector<double> MarkersKHz;
    QString Feedline; // the line in force in words, "" for none
    QString Measured; // how the line was measured, with its uncertainties; "" for none
    bool AntennaSide = false;
    QStringList Matching; // the matching networks' lines, empty when none were worked out
    std::vector<SurveyRow> Survey;
    std::vector<ReportTrendPoint> Trend;
    QString TrendTarget; // whose course: "20 m · диполь"
};

// "RG-213, 25.0 м: Z0 50 Ом, VF 0.66, 4.1 дБ/100 м на 10 МГц".
QString FeedlineWords(const Feedline& line);

// The colour of journal trace `index` of `count`, oldest pale teal to newest deep orange.
Rgba TraceColour(int index, int count);

// For each of `bins` equal slices of fromKHz..toKHz, the lowest and the highest value of the
// points in it, in the order they come: what a chart `bins` pixels wide shows, no dip lost.
// A point whose value is not finite ends a piece of the curve: (NaN, NaN) stands between.
std::vector<std::pair<double, double>> ReducedCurve(const std::vector<AnalysisPoint>& points,
                                                    double fromKHz, double toKHz, int bins,
                                                    double (*value)(const AnalysisPoint&));
// The width the curves are reduced for.
constexpr int ReportChartPixels = 2000;

// The figures' widths in their own units: a page's, and a phone's, whose words are larger.
constexpr double WideWidth = 1000, NarrowWidth = 560;
// SWR, R and X against frequency: SWR in a panel of its own above R and X.
Figure SweepFigure(const ShareReport& report, double width = WideWidth);
Figure SmithFigure(const ShareReport& report);
Figure SurveyFigure(const std::vector<SurveyRow>& rows, double width = WideWidth);
Figure TrendFigure(const ShareReport& report, double width = WideWidth);

// The whole report as one HTML file, in the language in force.
QString ReportHtml(const ShareReport& report);
// The same on A4 pages, the pictures as vectors and the text searchable. Needs a
// QGuiApplication.
QByteArray ReportPdf(const ShareReport& report);
// A report written whole or not at all; Failure says why not.
void SaveReport(const QString& path, const QByteArray& bytes);
