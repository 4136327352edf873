// The analysis in a ham's words, in the language in force (Qt Core only): every face (the chart,
// the window, the big read-out, the page, tavrik-cli, the report to share) says it the same way.
#pragma once

#include <QString>
#include <vector>

#include "Analysis.h"
#include "BandPlan.h"

// The summary's two lines: resonances and the minimum, then the 2:1 ranges.
QString SummaryText(const SweepAnalysis& analysis);
// "Цель 14175 кГц: резонанс ниже на 18 кГц — укоротить на 1.3 см (0.13 %; по 0.6 см с
// каждого плеча)"; empty when the advice is not valid. `automatic`: a target nobody set, said
// as "Цель (середина диапазона) …". `oneLeg`: the advice's length is one leg of a dipole, so
// the whole element changes twice as much.
QString CutText(const CutAdvice& advice, bool automatic = false, bool oneLeg = false);
// The same in a few words, for the big read-out: "укоротить на 3.5 см" (the whole element's
// change), "удлинить на 0.42 %" without a length, "резонанс на цели"; "" without a resonance.
QString ShortCutText(const CutAdvice& advice, bool oneLeg = false);

// One line per ham band in the sweep: "20 m: КСВ ≤ 2 на 14105–14212 кГц, 31 % диапазона",
// "40 m: весь диапазон", "80 m: нигде", each with "; диапазон за краем сканирования" where the
// sweep misses an edge of the band.
QString CoverageText(const std::vector<BandCoverage>& coverage);
