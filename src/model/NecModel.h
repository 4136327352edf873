// The antenna as NEC-2 sees it: a shape's wires written as a deck of cards, a user's deck taken
// for its geometry alone, and nec2c's table of input impedances read strictly.
#pragma once

#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "Analysis.h"
#include "RfMath.h"

enum class ModelShape { Dipole, InvertedV, Vertical, Loop, EndFed, Deck };
enum class ModelGround { Free, Perfect, Average, Poor, Sea };

struct AntennaModel
{
    ModelShape Shape = ModelShape::Dipole;
    // The main length in metres: a dipole's, an inverted V's or an end-fed wire's whole wire,
    // a vertical's radiator, a loop's perimeter.
    double LengthMetres = 0;
    double ApexDegrees = 120;     // an inverted V's angle between its legs
    int Radials = 4;              // a vertical's
    double RadialMetres = 0;      // each radial's length
    bool Delta = false;           // a loop: a triangle, apex up; else a square
    double TransformerRatio = 49; // an end-fed wire's impedance ratio (1:49)
    double HeightMetres = 10;     // the feed's (a loop's lowest wire's) height over the ground
    double WireMillimetres = 2;   // the wire's diameter
    ModelGround Ground = ModelGround::Free;
    std::string DeckGeometry; // Deck: the user's geometry cards, as taken by DeckGeometryOf
    int DeckFeedTag = 1, DeckFeedSegment = 1;
    // Every length and height scaled by this (the fit's variable).
    double Scale = 1;
};

// The model's impedance at one frequency, as nec2c gives it.
struct ModelPoint
{
    double KHz = 0, R = 0, X = 0;
};

// The whole element's length (the wire a cut shortens) of the model at its scale.
double ModelLength(const AntennaModel& model);
// "диполь 10.30 м", "вертикал 5.10 м с 4 радиалами" ...
QString ModelName(const AntennaModel& model);
// A shape resonant near `khz`: the usual lengths for a wire of 2 mm at 10 m, free space.
AntennaModel ResonantModel(ModelShape shape, double khz);

// The deck for `count` frequencies from `fromKHz` up by `stepKHz`. Failure: a shape that
// cannot be built (a wire below ground, lengths not above 0, too many frequencies).
std::string NecDeck(const AntennaModel& model, double fromKHz, double stepKHz, int count);

// The geometry cards of a user's deck (GW, GA, GH, GM, GR, GS, GX, GC, SP, SM, SC), every other
// card left out: the frequency, excitation, ground and output are ours. Its EX card, if any,
// names the feed's tag and segment. Failure: a deck over MostDeckBytes, over MostSegments
// segments, or with no wire.
constexpr long long MostDeckBytes = 256 * 1024;
// nec2c solves a dense matrix of the segments: 2000 of them is 64 MB and seconds a frequency.
constexpr int MostSegments = 2000;
struct DeckGeometry
{
    std::string Cards;
    int FeedTag = 1, FeedSegment = 0;
    int Segments = 0;
    std::vector<std::pair<int, int>> TagSegments; // each wire's tag and segments
};
DeckGeometry DeckGeometryOf(const std::string& deck);
// Every wire of a whole deck (GW, GA, GH, after each GS's scale) within what NEC's thin-wire
// model can compute up to `topKHz`: finite fields, a length above 0, a segment of at least two
// radii and at most a quarter wave; GS within 1e-6 ... 1e3.
// Refused with the card and the reason before nec2c runs (a zero-length wire hangs it).
void CheckDeck(const std::string& deck, double topKHz);
// The height (z, m) of the middle of the deck's fed segment, as its GW card and any GS after it
// place it; NaN where the cards do not say (a feed by structure number, a copied wire).
double FeedHeight(const DeckGeometry& deck);

// nec2c's output read: one point per frequency asked, each with its "ANTENNA INPUT
// PARAMETERS", at the frequency asked (nec2c prints five digits of it). A block missing, cut
// short, at another frequency or with a figure that is no number is a Failure, never a guess;
// so is a count other than asked.
std::vector<ModelPoint> ParseNecOutput(const std::string& output,
                                       const std::vector<double>& askedKHz);

// A point of the model's curve as the analyser would show it: SWR against 50 ohm.
AnalysisPoint ModelPointAt(double khz, Complex z);
// The model's points as the analyser would see them: through the end-fed's transformer, SWR
// against 50 ohm.
std::vector<AnalysisPoint> ModelAnalysisPoints(const AntennaModel& model,
                                               const std::vector<ModelPoint>& points);
