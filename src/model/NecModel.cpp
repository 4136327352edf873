// Decks written by us, card by card; nec2c's answer read line by line, nothing guessed.
#include "NecModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

#include "Failure.h"
#include "Feedline.h"
#include "Figures.h"
#include "RfMath.h"
#include "Texts.h"

namespace {

// Turns an antenna model into the text of a NEC deck, and nec2c's printed answer back into points
// for analysis. NecDeck builds wires through Cards, or takes the geometry cards DeckGeometryOf
// picked from a file, then adds the ground, source and frequency cards. CheckDeck and FeedHeight
// read card text again, for the limits of the thin-wire method and for the feed's height.
// ParseNecOutput needs the frequencies in the order the run computed them; ModelAnalysisPoints
// then gives its points their SWR. What the checks refuse leaves as a thrown Failure.
struct Point3
{
    double X, Y, Z;
};

// Lengths are in metres, so six decimals write them to a micrometre.
std::string Num(double value)
{
    return FixedText(value, 6);
}

// Collects GW cards for one antenna. Tags count up from 1 in the order of the Wire calls, and
// every wire shares the one radius given at the start.
class Cards
{
public:
    explicit Cards(double radius) : radius_(radius) {}
    // A straight wire of `segments` segments; returns its tag.
    int Wire(int segments, Point3 a, Point3 b)
    {
        ++tag_;
        text_ += "GW " + std::to_string(tag_) + " " + std::to_string(segments) + " " + Num(a.X) +
                 " " + Num(a.Y) + " " + Num(a.Z) + " " + Num(b.X) + " " + Num(b.Y) + " " +
                 Num(b.Z) + " " + Num(radius_) + "\n";
        // Both ends are enough: a straight wire has its lowest point at one of them.
        lowest_ = std::min({lowest_, a.Z, b.Z});
        return tag_;
    }
    const std::string& Text() const { return text_; }
    double Lowest() const { return lowest_; }

private:
    double radius_;
    int tag_ = 0;
    std::string text_;
    // Above any real height, so the first wire always replaces it. With no wire at all a ground
    // check against it passes.
    double lowest_ = 1e300;
};

// The whitespace-separated fields of `text` as finite numbers; the first that is none in `bad`.
bool NumberFields(const std::string& text, std::vector<double>& values, std::string& bad)
{
    std::istringstream in(text);
    std::string field;
    values.clear();
    while (in >> field) {
        char* end = nullptr;
        const double v = std::strtod(field.c_str(), &end);
        // The whole field must be a number: "1.5x" stops strtod early and is refused, as are two
        // figures printed without a space between them. strtod also accepts "inf" and "nan", hence
        // the finite test.
        if (end == field.c_str() || *end != '\0' || !std::isfinite(v)) {
            bad = field;
            return false;
        }
        values.push_back(v);
    }
    return true;
}

// Translates `source` here, so callers pass the Russian text marked by TAVRIK_TEXT. The details
// fill %1, %2 and %3 in turn; an empty one is skipped and leaves its place mark for the next
// detail.
[[noreturn]] void Refuse(const char* source, const QString& a = {}, const QString& b = {},
                         const QString& c = {})
{
    QString text = Tr("Model", source);
    for (const QString& detail : {a, b, c})
        if (!detail.isEmpty())
            text = text.arg(detail);
    throw Failure(text.toStdString());
}

bool HasGround(ModelGround ground)
{
    return ground != ModelGround::Free;
}

// The ground's card: perfect, or real ground by its relative permittivity and conductivity (S/m).
std::string GroundCard(ModelGround ground)
{
    switch (ground) {
    case ModelGround::Free:
        // Free space takes no GN card; NecDeck appends the empty text without a special case.
        return {};
    case ModelGround::Perfect:
        return "GN 1\n";
    case ModelGround::Average:
        return "GN 2 0 0 0 13 0.005\n";
    case ModelGround::Poor:
        return "GN 2 0 0 0 5 0.001\n";
    case ModelGround::Sea:
        return "GN 2 0 0 0 80 5\n";
    }
    return {};
}

// Returns the untranslated source text. The caller passes it through Tr, as ModelName does, so
// that the noun follows the language in use.
const char* ShapeNoun(ModelShape shape)
{
    switch (shape) {
    case ModelShape::Dipole:
        return TAVRIK_TEXT("Model", "диполь");
    case ModelShape::InvertedV:
        return TAVRIK_TEXT("Model", "инвертированное V");
    case ModelShape::Vertical:
        return TAVRIK_TEXT("Model", "вертикал");
    case ModelShape::Loop:
        return TAVRIK_TEXT("Model", "рамка");
    case ModelShape::EndFed:
        return TAVRIK_TEXT("Model", "EFHW");
    case ModelShape::Deck:
        return TAVRIK_TEXT("Model", "модель из файла");
    }
    return "";
}

} // namespace

// The length the deck is built with: a 10.30 m wire at a scale of 0.99 counts as 10.197 m. For a
// Deck shape the wires are in its cards, and this figure does not describe them.
double ModelLength(const AntennaModel& m)
{
    return m.LengthMetres * m.Scale;
}

// Names the model by its scaled sizes, the ones NecDeck uses, so a fitted scale shows as a changed
// length. A deck has no single length and shows its scale instead, and only when that is not 1.
QString ModelName(const AntennaModel& m)
{
    const QString noun = Tr("Model", ShapeNoun(m.Shape));
    const QString length = QString::fromStdString(FixedText(ModelLength(m), 2));
    switch (m.Shape) {
    case ModelShape::Deck:
        return m.Scale == 1 ? noun
                            : Tr("Model", "%1 × %2")
                                  .arg(noun, QString::fromStdString(FixedText(m.Scale, 4)));
    case ModelShape::Vertical:
        // The same condition under which NecDeck leaves the radials out; the two must change
        // together, or the name would describe another antenna.
        if (m.HeightMetres == 0 && m.Ground != ModelGround::Free)
            return Tr("Model", "%1 %2 м на земле").arg(noun, length);
        // %n takes the number of radials and lets the translation choose the plural form; the
        // numbered marks are filled by arg afterwards.
        return Tr("Model", "%1 %2 м, %n радиалов по %3 м", nullptr, m.Radials)
            .arg(noun, length, QString::fromStdString(FixedText(m.RadialMetres * m.Scale, 2)));
    case ModelShape::Loop:
        return (m.Delta ? Tr("Model", "дельта-рамка %1 м") : Tr("Model", "квадратная рамка %1 м"))
            .arg(length);
    case ModelShape::InvertedV:
        return Tr("Model", "%1 %2 м, %3°")
            .arg(noun, length)
            .arg(QString::fromStdString(FixedText(m.ApexDegrees, 0)));
    case ModelShape::EndFed:
        return Tr("Model", "%1 %2 м, 1:%3")
            .arg(noun, length, QString::fromStdString(FixedText(m.TransformerRatio, 0)));
    case ModelShape::Dipole:
        break;
    }
    return noun + " " + length + " " + Tr("Model", "м");
}

AntennaModel ResonantModel(ModelShape shape, double khz)
{
    AntennaModel m;
    m.Shape = shape;
    const double halfWave = SpeedOfLight / (khz * 1e3) / 2;
    switch (shape) {
    case ModelShape::Dipole:
        m.LengthMetres = halfWave * 0.965;
        break;
    case ModelShape::InvertedV:
        m.LengthMetres = halfWave * 0.975;
        break;
    case ModelShape::Vertical:
        // Half of the half wave is the quarter wave; the radials get it in full, without the
        // shortening of the radiator.
        m.LengthMetres = halfWave / 2 * 0.965;
        m.RadialMetres = halfWave / 2;
        m.HeightMetres = 3;
        break;
    case ModelShape::Loop:
        // A square's perimeter resonates at about 1.05 wavelengths (NEC, 2 mm wire).
        m.LengthMetres = halfWave * 2 * 1.05;
        break;
    case ModelShape::EndFed:
        m.LengthMetres = halfWave * 0.96;
        break;
    case ModelShape::Deck:
        break;
    }
    return m;
}

// Checks the model, lays out its wires and writes the cards in the order nec2c reads them:
// comment, geometry, GE, ground, source, frequencies, run. Throws Failure on the first value it
// cannot use, before any text is returned.
std::string NecDeck(const AntennaModel& m, double fromKHz, double stepKHz, int count)
{
    if (count < 1 || count > 1001)
        Refuse(TAVRIK_TEXT("Model", "Модель считается на 1–1001 частотах"));
    // Written as a negated comparison so that NaN is refused too; the checks below do the same. A
    // step of 0 is allowed, which a single frequency needs.
    if (!(fromKHz > 0) || !(stepKHz >= 0))
        Refuse(TAVRIK_TEXT("Model", "Частоты модели должны быть выше 0"));
    const double s = m.Scale;
    // The scale stretches the wires but not the height: a fit that shortens the antenna leaves it
    // hanging where it is.
    const double length = m.LengthMetres * s, h = m.HeightMetres;
    if (m.Shape != ModelShape::Deck && !(length > 0))
        Refuse(TAVRIK_TEXT("Model", "Длина провода модели должна быть больше 0"));
    if (!(m.WireMillimetres > 0) || m.WireMillimetres > 100)
        Refuse(TAVRIK_TEXT("Model", "Диаметр провода должен быть от 0 до 100 мм"));
    if (!(h >= 0))
        Refuse(TAVRIK_TEXT("Model", "Высота не может быть меньше 0"));
    // From a diameter in millimetres to a radius in metres: 2 mm becomes 0.001.
    Cards cards(m.WireMillimetres / 2000);
    int feedTag = 1, feedSegment = 1;
    bool touchesGround = false;
    switch (m.Shape) {
    case ModelShape::Dipole:
        // An odd number of segments puts one exactly in the middle: the 11th of 21 has ten on each
        // side, and the source sits there.
        feedTag = cards.Wire(21, {-length / 2, 0, h}, {length / 2, 0, h});
        feedSegment = 11;
        break;
    case ModelShape::InvertedV: {
        if (!(m.ApexDegrees > 0 && m.ApexDegrees <= 180))
            Refuse(TAVRIK_TEXT("Model", "Угол между плечами — от 0 до 180°"));
        // A short feed wire at the apex, a segment long, carries the source.
        const double gap = length / 21, leg = (length - gap) / 2;
        // Half the apex angle, measured from the vertical. At 180° the cosine is 0 and the legs
        // lie flat, as a dipole; at 90° each end hangs about 0.71 of a leg below the apex.
        const double half = m.ApexDegrees / 2 * Pi / 180;
        const Point3 left{-gap / 2, 0, h}, right{gap / 2, 0, h};
        // Each leg shares an exact end point with the feed wire: NEC joins wires where their ends
        // meet, so a changed coordinate here would cut the antenna apart.
        cards.Wire(10, {left.X - leg * std::sin(half), 0, h - leg * std::cos(half)}, left);
        feedTag = cards.Wire(1, left, right);
        cards.Wire(10, right, {right.X + leg * std::sin(half), 0, h - leg * std::cos(half)});
        break;
    }
    case ModelShape::Vertical: {
        // A height of 0 in free space does not come in here: with no ground to work against, the
        // vertical still needs its radials.
        if (h == 0 && HasGround(m.Ground)) {
            // On the ground: the ground is its counterpoise.
            feedTag = cards.Wire(11, {0, 0, 0}, {0, 0, length});
            // Lets this wire through the clearance check below, which would refuse an end at
            // height 0.
            touchesGround = true;
            break;
        }
        if (m.Radials < 1 || m.Radials > 64 || !(m.RadialMetres > 0))
            Refuse(TAVRIK_TEXT("Model",
                               "Вертикалу над землей нужны радиалы: от 1 до 64, длиной больше 0"));
        // Drawn from the bottom up, so the default feed segment 1 is the lowest one, next to the
        // radials.
        feedTag = cards.Wire(11, {0, 0, h}, {0, 0, h + length});
        for (int i = 0; i < m.Radials; ++i) {
            // Spreads the radials evenly around the circle, flat at the feed's height: with four
            // of them they point to 0°, 90°, 180° and 270°. They follow the common scale along
            // with the radiator.
            const double a = 2 * Pi * i / m.Radials, r = m.RadialMetres * s;
            cards.Wire(7, {0, 0, h}, {r * std::cos(a), r * std::sin(a), h});
        }
        break;
    }
    case ModelShape::Loop:
        if (m.Delta) {
            // An equilateral triangle with its flat side down at height h, fed in the middle of
            // that side: segment 5 of 9. The length is the whole perimeter.
            const double side = length / 3;
            const Point3 a{-side / 2, 0, h}, b{side / 2, 0, h},
                top{0, 0, h + side * std::sqrt(3.0) / 2};
            feedTag = cards.Wire(9, a, b);
            feedSegment = 5;
            cards.Wire(9, b, top);
            cards.Wire(9, top, a);
        } else {
            // A square standing on its lower side at height h, fed in the middle of that side:
            // segment 4 of 7. The sides are laid end to end, and the last returns to `a` to close
            // the loop.
            const double side = length / 4;
            const Point3 a{-side / 2, 0, h}, b{side / 2, 0, h}, c{side / 2, 0, h + side},
                d{-side / 2, 0, h + side};
            feedTag = cards.Wire(7, a, b);
            feedSegment = 4;
            cards.Wire(7, b, c);
            cards.Wire(7, c, d);
            cards.Wire(7, d, a);
        }
        break;
    case ModelShape::EndFed: {
        if (!(m.TransformerRatio >= 1 && m.TransformerRatio <= 100))
            Refuse(TAVRIK_TEXT("Model", "Коэффициент трансформации — от 1 до 100"));
        // The transformer's short counterpoise (the coax's braid, a twentieth of the wire)
        // and a feed wire a segment long at the wire's end.
        const double gap = length / 31;
        cards.Wire(3, {-gap - length * 0.05, 0, h}, {-gap, 0, h});
        // This wire must have just one segment: feedSegment stays 1, so the source lies between
        // counterpoise and wire.
        feedTag = cards.Wire(1, {-gap, 0, h}, {0, 0, h});
        cards.Wire(31, {0, 0, h}, {length, 0, h});
        break;
    }
    case ModelShape::Deck:
        break;
    }
    std::string deck = "CM " + ModelName(m).toStdString() + "\nCE\n";
    if (m.Shape == ModelShape::Deck) {
        if (m.DeckGeometry.empty())
            Refuse(TAVRIK_TEXT("Model", "В файле модели нет ни одного провода"));
        // Its lines must each end in a newline, as DeckGeometryOf leaves them, or the card added
        // next would run into the last one.
        deck += m.DeckGeometry;
        // GS scales what stands before it, so it has to follow all the geometry. It multiplies
        // heights and radii as well, unlike the scale of the built-in shapes.
        if (s != 1)
            deck += "GS 0 0 " + Num(s) + "\n";
        feedTag = m.DeckFeedTag;
        feedSegment = m.DeckFeedSegment;
    } else {
        // Over a ground the lowest wire end must be at least 5 cm up, except for the vertical that
        // stands on it. An inverted V with a low apex and long legs is the usual case. Wires from
        // a file are not in `cards` and do not come through here.
        if (HasGround(m.Ground) && cards.Lowest() < (touchesGround ? 0 : 0.05))
            Refuse(TAVRIK_TEXT(
                "Model", "Провод модели уходит в землю: поднимите антенну или уменьшите угол"));
        deck += cards.Text();
    }
    // GE closes the geometry. Its 1 tells NEC that a ground plane follows, so a wire end at height
    // 0 is joined to its image.
    deck += HasGround(m.Ground) ? "GE 1\n" : "GE 0\n";
    deck += GroundCard(m.Ground);
    deck += "EX 0 " + std::to_string(feedTag) + " " + std::to_string(std::max(1, feedSegment)) +
            " 0 1 0\n";
    // The step to a millihertz: a thousand steps stay on the frequencies asked.
    deck += "FR 0 " + std::to_string(count) + " 0 0 " + FixedText(fromKHz / 1000, 10) + " " +
            FixedText(stepKHz / 1000, 10) + "\n";
    // No currents printed: only the input parameters are read.
    deck += "PT -1\nXQ\nEN\n";
    return deck;
}

// Keeps only the geometry cards of a deck, and the feed from its EX card; frequency, ground and
// other cards are dropped, since NecDeck writes its own. Throws Failure where there are no wires,
// too many segments, or a feed that is not on the model.
DeckGeometry DeckGeometryOf(const std::string& deck)
{
    // Tested before any parsing, so an oversized file costs no further work.
    if (static_cast<long long>(deck.size()) > MostDeckBytes)
        Refuse(TAVRIK_TEXT("Model", "Файл модели больше %1 КБ: это не колода NEC?"),
               QString::number(MostDeckBytes / 1024));
    static const char* const geometry[] = {"GW", "GA", "GH", "GM", "GR", "GS",
                                           "GX", "GC", "SP", "SM", "SC"};
    DeckGeometry g;
    std::istringstream lines(deck);
    std::string line;
    int wires = 0;
    // Once `copies` is set, segments and tags may exist that no card here names, and the feed
    // checks at the end have to allow for them.
    bool hasEx = false, copies = false;
    // Segments and patches as nec2c will make them: copies multiply what stands before them.
    double unknowns = 0;
    // Reads the fields after the two card letters, with commas as spaces, and stops quietly at the
    // first that is no number. Callers therefore look at how many came back before using one.
    auto fieldsOf = [](const std::string& text) {
        std::string rest = text.size() > 2 ? text.substr(2) : std::string();
        std::replace(rest.begin(), rest.end(), ',', ' ');
        std::istringstream in(rest);
        std::vector<double> f;
        double v;
        while (in >> v)
            f.push_back(v);
        return f;
    };
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // On a line of blanks alone find_first_not_of gives npos, and erase then empties the line.
        line.erase(0, line.find_first_not_of(" \t"));
        std::string card = line.substr(0, std::min<size_t>(2, line.size()));
        // Only the copy used for comparing is put in capitals; g.Cards keeps the letters as the
        // file has them.
        std::transform(card.begin(), card.end(), card.begin(), ::toupper);
        if (card == "EX") {
            const std::vector<double> f = fieldsOf(line);
            // The second and third fields are the tag and the segment. With several EX cards the
            // last one decides the feed.
            if (f.size() >= 3) {
                hasEx = true;
                g.FeedTag = static_cast<int>(f[1]);
                g.FeedSegment = static_cast<int>(f[2]);
            }
            continue;
        }
        if (std::find(std::begin(geometry), std::end(geometry), card) == std::end(geometry))
            continue;
        // Nothing but the card's own fields: no character a shell or a parser might read.
        for (char c : line)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || std::strchr(" \t,.+-", c)))
                Refuse(TAVRIK_TEXT("Model", "Строка файла модели не похожа на карту NEC: %1"),
                       QString::fromStdString(line.substr(0, 60)));
        const std::vector<double> f = fieldsOf(line);
        if (card == "GW" || card == "GA" || card == "GH") {
            const int tag = f.empty() ? 0 : static_cast<int>(f[0]);
            const int segments = f.size() < 2 ? 0 : static_cast<int>(f[1]);
            if (segments < 1)
                Refuse(TAVRIK_TEXT("Model", "Провод без сегментов в файле модели: %1"),
                       QString::fromStdString(line.substr(0, 60)));
            g.Segments += segments;
            unknowns += segments;
            g.TagSegments.push_back({tag, segments});
            ++wires;
        } else if (card == "GM" && f.size() >= 2) {
            copies = true;
            unknowns *= 1 + std::max(0.0, f[1]); // NRPT copies of the structure
        } else if (card == "GR" && f.size() >= 2) {
            copies = true;
            // GR counts the original too, while GM counts only the added copies: 21 segments
            // become 84 with a GR of 4 and also with a GM of 3.
            unknowns *= std::max(1.0, f[1]);
        } else if (card == "GX" && f.size() >= 2) {
            copies = true;
            // Each digit of I2 set reflects in one plane and doubles the structure.
            const int planes = static_cast<int>(f[1]);
            // Goes through the decimal digits from the right: 101 has two that are not 0, so 10
            // segments become 40.
            for (int digits = planes; digits > 0; digits /= 10)
                if (digits % 10)
                    unknowns *= 2;
        } else if (card == "SP") {
            // A surface patch carries current in two directions, hence two unknowns for each.
            unknowns += 2;
        } else if (card == "SM" && f.size() >= 2) {
            // A sheet of f[0] by f[1] patches: 3 by 4 gives 12 patches and 24 unknowns.
            unknowns += 2 * std::max(1.0, f[0]) * std::max(1.0, f[1]);
        }
        g.Cards += line + "\n";
    }
    if (wires == 0)
        Refuse(TAVRIK_TEXT("Model", "В файле модели нет ни одного провода"));
    // Possible only after the last card, because a copy card multiplies all that came before. The
    // count is a double, so a huge repeat number grows large here and is refused instead of
    // overflowing an int.
    if (unknowns > MostSegments)
        Refuse(TAVRIK_TEXT("Model", "В файле модели больше %1 сегментов"),
               QString::number(MostSegments));
    if (!hasEx) {
        // No source named: the middle of its first wire, as a dipole is fed.
        g.FeedTag = g.TagSegments.front().first;
        // Rounds to the middle: 21 segments give 11, and 20 give 10.
        g.FeedSegment = (g.TagSegments.front().second + 1) / 2;
        return g;
    }
    // Tag 0 names a segment by its number in the whole structure, as NEC reads it.
    if (g.FeedTag == 0) {
        // With copies the total is not known here, so only a segment below 1 is refused.
        if (g.FeedSegment < 1 || (!copies && g.FeedSegment > g.Segments))
            Refuse(TAVRIK_TEXT("Model", "Питание (EX) на сегменте %1, а в модели их %2"),
                   QString("%1").arg(g.FeedSegment), QString::number(g.Segments));
        return g;
    }
    const auto wire = std::find_if(g.TagSegments.begin(), g.TagSegments.end(),
                                   [&](const auto& t) { return t.first == g.FeedTag; });
    // Copies make tags of their own: those nec2c checks itself.
    if (wire == g.TagSegments.end() && !copies)
        Refuse(TAVRIK_TEXT("Model", "Питание (EX) на проводе %1, которого в модели нет"),
               QString::number(g.FeedTag));
    if (wire != g.TagSegments.end() && (g.FeedSegment < 1 || g.FeedSegment > wire->second))
        Refuse(TAVRIK_TEXT("Model", "Питание (EX) на сегменте %1 провода %2, а в нем %3"),
               QString::number(g.FeedSegment), QString::number(g.FeedTag),
               QString::number(wire->second));
    return g;
}

// Tests the wires of a card text against the limits of the thin-wire method up to `topKHz`, the
// highest frequency and so the shortest wave. Cards are read first and judged after, since a later
// GS changes the wires before it. Returns quietly or throws Failure with the card in question.
void CheckDeck(const std::string& deck, double topKHz)
{
    struct Wire
    {
        std::string Card;
        double X1, Y1, Z1, X2, Y2, Z2, Radius;
        int Segments;
        bool Straight; // GA and GH: only their radius and segments are looked at
        double Length;
    };
    std::vector<Wire> wires;
    std::istringstream lines(deck);
    std::string line;
    auto refuse = [](const std::string& card, const char* why, const QString& a = {},
                     const QString& b = {}) {
        QString reason = Tr("Model", why);
        for (const QString& detail : {a, b})
            if (!detail.isEmpty())
                reason = reason.arg(detail);
        throw Failure(Tr("Model", "Карта модели «%1»: %2")
                          .arg(QString::fromStdString(card.substr(0, 80)), reason)
                          .toStdString());
    };
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        line.erase(0, line.find_first_not_of(" \t"));
        std::string card = line.substr(0, std::min<size_t>(2, line.size()));
        std::transform(card.begin(), card.end(), card.begin(), ::toupper);
        if (card != "GW" && card != "GA" && card != "GH" && card != "GS")
            continue;
        std::string rest = line.substr(2);
        std::replace(rest.begin(), rest.end(), ',', ' ');
        std::vector<double> f;
        // Stricter than the reading in DeckGeometryOf: a field that is no finite number is refused
        // and named, not taken as the end of the card.
        if (std::string field; !NumberFields(rest, f, field))
            refuse(line, TAVRIK_TEXT("Model", "поле «%1» — не конечное число"),
                   QString::fromStdString(field));
        if (card == "GS") {
            const double scale = f.size() >= 3 ? f[2] : 1;
            if (!(scale >= 1e-6 && scale <= 1e3))
                refuse(line, TAVRIK_TEXT("Model", "масштаб вне 1e-6 … 1e3"));
            // Touches only the wires read so far, as the card does in NEC; those after it keep
            // their size. Length and radius change together, so their ratio stays.
            for (Wire& w : wires) {
                for (double* v : {&w.X1, &w.Y1, &w.Z1, &w.X2, &w.Y2, &w.Z2, &w.Radius})
                    *v *= scale;
                w.Length *= scale;
            }
            continue;
        }
        // A GA or GH card with too few fields keeps a radius and length of 0: its segment count is
        // still tested below, but not its proportions.
        Wire w{line, 0, 0, 0, 0, 0, 0, 0, f.size() >= 2 ? static_cast<int>(f[1]) : 0, false, 0};
        if (card == "GW") {
            if (f.size() < 9)
                refuse(line, TAVRIK_TEXT("Model", "у провода нет концов и радиуса"));
            w = {line, f[2], f[3], f[4], f[5], f[6], f[7], f[8], static_cast<int>(f[1]), true, 0};
            w.Length = std::hypot(w.X2 - w.X1, std::hypot(w.Y2 - w.Y1, w.Z2 - w.Z1));
            if (!(w.Length > 1e-9))
                refuse(line, TAVRIK_TEXT("Model", "провод нулевой длины"));
        } else if (card == "GA" && f.size() >= 6) {
            w.Radius = f[5];
            // The length of an arc: its radius times the angle between its ends, in radians. A
            // radius of 1 m from 0° to 180° gives about 3.14 m.
            w.Length = std::fabs(f[2] * (f[4] - f[3]) * Pi / 180);
        } else if (card == "GH" && f.size() >= 8) {
            w.Radius = std::max(f[6], f[7]);
            w.Length = std::fabs(f[3]);
        }
        wires.push_back(w);
    }
    const double lambda = SpeedOfLight / (topKHz * 1000);
    for (const Wire& w : wires) {
        if (w.Segments < 1 || !(w.Radius >= 0))
            refuse(w.Card, TAVRIK_TEXT("Model", "нет сегментов или радиус меньше 0"));
        // A radius of 0 takes its radii from a GC card that follows: not known here.
        if (w.Radius == 0 || !(w.Length > 0))
            continue;
        const double segment = w.Length / w.Segments;
        // For example, 10 m of wire in 21 segments gives 0.476 m each, which passes for any radius
        // up to 0.238 m.
        if (segment < 2 * w.Radius)
            refuse(w.Card,
                   TAVRIK_TEXT("Model", "сегмент %1 м короче двух радиусов провода: вне "
                                        "модели тонкого провода NEC"),
                   QString::number(segment, 'g', 3));
        // With the segment at least two radii, this keeps the radius under λ/8 too.
        if (topKHz > 0 && segment > lambda / 4)
            refuse(w.Card, TAVRIK_TEXT("Model", "сегмент %1 м длиннее четверти волны на %2 кГц"),
                   QString::number(segment, 'g', 3), QString::number(topKHz, 'f', 0));
    }
}

// The height of the middle of the fed segment, from the GW card with the feed's tag. Returns NaN
// where the feed has tag 0 or no such card is found, so callers have to test for it.
double FeedHeight(const DeckGeometry& deck)
{
    std::istringstream lines(deck.Cards);
    std::string line;
    double z = NAN;
    while (std::getline(lines, line)) {
        std::string rest = line.size() > 2 ? line.substr(2) : std::string();
        std::replace(rest.begin(), rest.end(), ',', ' ');
        std::istringstream in(rest);
        std::vector<double> f;
        double v;
        while (in >> v)
            f.push_back(v);
        const std::string card = line.substr(0, 2);
        if ((card == "GW" || card == "gw") && f.size() >= 9 && deck.FeedTag > 0 &&
            static_cast<int>(f[0]) == deck.FeedTag && f[1] >= 1) {
            // Half a segment back from its far end is its middle: segment 1 of 10 lies at 0.05 of
            // the wire, which is 0.5 m up on a vertical from 0 to 10 m.
            const double t = (deck.FeedSegment - 0.5) / f[1];
            z = f[4] + (f[7] - f[4]) * t;
        } else if ((card == "GS" || card == "gs") && f.size() >= 3) {
            // Scales only a height already found, as GS acts on the wires before it; a NaN stays
            // NaN.
            z *= f[2];
        }
    }
    return z;
}

// Reads the answer as pairs: a frequency heading, then one table of input parameters. Either every
// asked frequency gets its point, in the order asked, or Failure is thrown; a partial result is
// never returned.
std::vector<ModelPoint> ParseNecOutput(const std::string& output,
                                       const std::vector<double>& askedKHz)
{
    const int expected = static_cast<int>(askedKHz.size());
    std::vector<ModelPoint> points;
    std::istringstream lines(output);
    std::string line;
    double mhz = -1;
    bool awaitingTable = false;
    auto bad = [](const std::string& what) {
        throw Failure(Tr("Model", "Ответ nec2c не прочитать: %1")
                          .arg(QString::fromStdString(what))
                          .toStdString());
    };
    while (std::getline(lines, line)) {
        if (line.find("FREQUENCY :") != std::string::npos ||
            line.find("FREQUENCY=") != std::string::npos) {
            // A new frequency before the last one's table means that nec2c printed no result for
            // it. Going on would shift all later points by one.
            if (awaitingTable)
                bad("no ANTENNA INPUT PARAMETERS for " + FixedText(mhz, 6) + " MHz");
            const size_t colon = line.find_first_of(":=");
            std::istringstream number(line.substr(colon + 1));
            if (!(number >> mhz) || !(mhz > 0) || !std::isfinite(mhz))
                bad("a frequency that is no number: " + line);
            awaitingTable = true;
            continue;
        }
        if (line.find("ANTENNA INPUT PARAMETERS") == std::string::npos)
            continue;
        if (!awaitingTable)
            bad("ANTENNA INPUT PARAMETERS before any FREQUENCY");
        // Two heading lines, then the source's line.
        std::string row;
        for (int i = 0; i < 3; ++i)
            if (!std::getline(lines, row))
                bad("the table at " + FixedText(mhz, 6) + " MHz is cut short");
        std::vector<double> values;
        if (std::string field; !NumberFields(row, values, field))
            bad("'" + field + "' at " + FixedText(mhz, 6) + " MHz is no number");
        // Figures 7 and 8 of the row, at indexes 6 and 7, are the resistance and reactance used
        // below.
        if (values.size() < 11)
            bad("the table at " + FixedText(mhz, 6) + " MHz has " + std::to_string(values.size()) +
                " figures, not 11");
        // nec2c prints five digits of the frequency: the one asked is the point's, the printed
        // one only has to agree with it.
        const size_t at = points.size();
        // Must come before askedKHz[at] is read: an answer with more tables than asked would index
        // past the end.
        if (at >= askedKHz.size())
            bad(std::to_string(at + 1) + " frequencies of " + std::to_string(expected));
        // Five printed digits are off by at most 5e-5 of the value, so 6e-5 lets rounding pass and
        // little else. At 14175 kHz that is about 0.85 kHz.
        if (std::abs(mhz * 1000 - askedKHz[at]) > askedKHz[at] * 6e-5)
            bad(FixedText(mhz, 6) + " MHz where " + FixedText(askedKHz[at] / 1000, 6) +
                " MHz was asked");
        // No load has R below 0: nec2c computed outside its limits, however it exited.
        if (values[6] < 0)
            throw Failure(
                Tr("Model", "nec2c не рассчитал модель: R = %1 Ом на %2 кГц, модель вне "
                            "пределов NEC")
                    .arg(QString::number(values[6], 'g', 4), QString::number(askedKHz[at], 'f', 1))
                    .toStdString());
        points.push_back({askedKHz[at], values[6], values[7]});
        // From here another table without its own frequency heading is refused.
        awaitingTable = false;
    }
    if (awaitingTable)
        bad("no ANTENNA INPUT PARAMETERS for " + FixedText(mhz, 6) + " MHz");
    // Catches output that stops early between two frequencies, where no table is left waiting.
    if (static_cast<int>(points.size()) != expected)
        bad(std::to_string(points.size()) + " frequencies of " + std::to_string(expected));
    return points;
}

AnalysisPoint ModelPointAt(double khz, Complex z)
{
    return {khz, SwrOfMagnitude(std::abs(ReflectionOf(z))), z.real(), z.imag()};
}

std::vector<AnalysisPoint> ModelAnalysisPoints(const AntennaModel& model,
                                               const std::vector<ModelPoint>& points)
{
    // The end-fed wire is seen through its transformer, which divides resistance and reactance
    // alike: at a ratio of 49, 2450 ohm at the wire becomes 50 ohm at the feeder. Other shapes are
    // taken as they are.
    const double ratio = model.Shape == ModelShape::EndFed ? model.TransformerRatio : 1;
    std::vector<AnalysisPoint> out;
    out.reserve(points.size());
    for (const ModelPoint& p : points) {
        out.push_back(ModelPointAt(p.KHz, Complex(p.R, p.X) / ratio));
    }
    return out;
}
