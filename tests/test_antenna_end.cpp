// The antenna end of a feedline on the chart, and the matching networks' window.
#include <QApplication>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QTableWidget>
#include <QTimer>
#include <cmath>
#include <complex>

#include "ChartOps.h"
#include "FeedlineDialog.h"
#include "LiveDrawing.h"
#include "MarkerPanel.h"
#include "MatchWindow.h"
#include "SweepParser.h"
#include "SweepText.h"
#include "WindowFixture.h"

namespace {

using Z = std::complex<double>;

class AntennaEnd : public WindowTest
{
protected:
    // One 20 m sweep of the simulator, built.
    void Sweep() { SweepAndBuild(23 + 351 * 17 + 2); }
    // The simulator's own 20 m points, parsed apart from the window.
    static std::vector<SweepPoint> SimulatorPoints()
    {
        SweepPlan plan;
        PlanForCommand('8', plan);
        std::string text = SweepText(plan);
        SweepStore store;
        store.BeginSweep();
        const int n = ParseSweep(text, store);
        return {store.CurrentSweep.Points.get(), store.CurrentSweep.Points.get() + n};
    }
    QString Cell(int row, int column)
    {
        const QTableWidgetItem* item = form->Panel->item(row, column);
        return item ? item->text() : QString();
    }
    static double Swr(Z z)
    {
        const double g = std::abs((z - 50.0) / (z + 50.0));
        return (1 + g) / (1 - g);
    }
    // The boxes but the notice every "Старт" shows.
    QStringList Failures() const
    {
        QStringList texts = boxes.Texts();
        texts.removeAll(
            "Идет сканирование. Дождитесь окончания приема-цифры в правом верхнем углу!");
        return texts;
    }
    Simulator sim;
    BoxAnswerer boxes;
};

QString Signed(double v)
{
    return QString::number(v, 'f', 1).replace('-', "−");
}

TEST_F(AntennaEnd, TheChartShowsTheAntennaEndOfTheLine)
{
    Start(PortsSection(2, sim.Device()) + "[markers]\r\n20 m=14157\r\n[chart]\r\nlive=0\r\n");
    ChooseBand("20 m");
    Sweep();
    const std::vector<SweepPoint> measured = SimulatorPoints();
    const SweepPoint& at = measured[157];
    ASSERT_EQ(at.FrequencyKHz, 14157);
    EXPECT_EQ(Cell(0, 3), QString::number(at.R, 'f', 1));
    EXPECT_TRUE(form->Chart1->SideCaption().isEmpty());

    // A lossless line a quarter wave long at 14157 kHz turns Z into 50² / Z there.
    Feedline quarter;
    quarter.Z0 = 50;
    quarter.VelocityFactor = 1;
    quarter.LengthMetres = 299792458.0 / (4 * 14157e3);
    form->SetFeedline(quarter, true);
    const Z antenna = 2500.0 / Z(at.R, at.X);
    EXPECT_EQ(Cell(0, 3), QString::number(antenna.real(), 'f', 1)) << "unrounded, not whole ohms";
    EXPECT_EQ(Cell(0, 4), Signed(antenna.imag()));
    EXPECT_EQ(Cell(0, 2), QString::number(Swr(antenna), 'f', 2));
    EXPECT_EQ(form->Chart1->SideCaption(),
              "На антенне: свой кабель 50 Ом, VF 1.00, 0 дБ/100 м, 5.3 м");
    const QCPGraphDataContainer& swr = *form->Chart1->Series(3).Graph()->data();
    ASSERT_EQ(swr.size(), 351);
    EXPECT_NEAR(swr.at(157)->value, Swr(antenna), 1e-5);

    // RG-213, 25 m: a 50 ohm line, so the reflection at the antenna is the measured one grown
    // by e^{2αl} (α from 2.0 dB per 100 m at 10 MHz, as √f).
    form->SetFeedline(ParseFeedline("RG-213:25"), true);
    EXPECT_EQ(form->Chart1->SideCaption(), "На антенне: RG-213, 25.0 м");
    for (int i : {0, 100, 157, 300, 350}) {
        SCOPED_TRACE(i);
        const SweepPoint& p = measured[static_cast<size_t>(i)];
        const double alpha = 2.0 / 100 / 8.685889638 * std::sqrt(p.FrequencyKHz * 1e3 / 10e6);
        const double g =
            std::abs((Z(p.R, p.X) - 50.0) / (Z(p.R, p.X) + 50.0)) * std::exp(2 * alpha * 25);
        EXPECT_NEAR(swr.at(i)->value, (1 + g) / (1 - g), 1e-4);
        EXPECT_GT(swr.at(i)->value, Swr(Z(p.R, p.X))) << "the loss hid part of the mismatch";
    }

    // 30 m of RG-58 loses more than this antenna's mismatch away from its resonance: R < 0
    // at the antenna, |Γ| > 1, no SWR there. A gap in the curve, the scale kept, and said.
    form->SetFeedline(ParseFeedline("RG-58:30"), true);
    int gaps = 0;
    for (int i = 0; i < 351; ++i) {
        const SweepPoint& p = measured[static_cast<size_t>(i)];
        const double alpha = 4.6 / 100 / 8.685889638 * std::sqrt(p.FrequencyKHz * 1e3 / 10e6);
        const double g =
            std::abs((Z(p.R, p.X) - 50.0) / (Z(p.R, p.X) + 50.0)) * std::exp(2 * alpha * 30);
        EXPECT_EQ(std::isnan(swr.at(i)->value), g >= 1) << i;
        // No load has R below 0: a gap in R and X as well, and no figure of the summary there.
        EXPECT_EQ(std::isnan(form->Chart1->Series(1).Graph()->data()->at(i)->value), g >= 1) << i;
        EXPECT_EQ(std::isnan(form->Chart1->Series(2).Graph()->data()->at(i)->value), g >= 1) << i;
        if (g >= 1) {
            for (double f : form->Session->Result()->Analysis.ResonancesKHz)
                EXPECT_GT(std::fabs(f - p.FrequencyKHz), 1) << "a resonance in the gap at " << f;
        }
        gaps += g >= 1;
    }
    EXPECT_GT(gaps, 0);
    EXPECT_FALSE(std::isnan(form->Session->Result()->Analysis.MinimumSwr));
    EXPECT_TRUE(std::isfinite(form->Session->Result()->Analysis.MinimumSwr));
    EXPECT_LT(form->Chart1->yAxis->range().upper, 1000);
    EXPECT_TRUE(form->Chart1->SummaryText().contains(
        QString("На антенне R < 0: %1 из 351").arg(PointCount(gaps))));

    // Off again: as measured; the choice is kept in config.ini and comes back.
    form->SetFeedline(ParseFeedline("RG-213:25"), false);
    EXPECT_TRUE(form->Chart1->SideCaption().isEmpty());
    EXPECT_EQ(Cell(0, 3), QString::number(at.R, 'f', 1));
    EXPECT_NEAR(swr.at(157)->value, at.Swr, 1e-6);
    form->SetFeedline(ParseFeedline("RG-213:25"), true);
    form->close();
    const std::string saved = ReadFile(ConfigPath());
    EXPECT_NE(saved.find("[feedline]\r\ncable=RG-213\r\nlength=25\r\nz0=50\r\nvf=0.66\r\nloss=2\r\n"
                         "antenna_side=1\r\n"),
              std::string::npos)
        << saved;
    form.reset();
    Start();
    EXPECT_EQ(form->Chart1->SideCaption(), "На антенне: RG-213, 25.0 м");
    EXPECT_EQ(Failures(), QStringList());
}

TEST_F(AntennaEnd, TheCableDialog)
{
    Feedline own = ParseFeedline("z0=75,vf=0.8,length=12.5,loss=3");
    FeedlineDialog dialog(own, false);
    EXPECT_EQ(dialog.Cable->currentText(), "свой");
    EXPECT_EQ(dialog.Length->value(), 12.5);
    dialog.Cable->setCurrentIndex(dialog.Cable->findText("RG-58"));
    EXPECT_EQ(dialog.Z0->value(), 50);
    EXPECT_EQ(dialog.Vf->value(), 0.66);
    EXPECT_EQ(dialog.Loss->value(), 4.6);
    EXPECT_EQ(dialog.Line().Name, "RG-58");
    dialog.Vf->setValue(0.7);
    EXPECT_EQ(dialog.Cable->currentText(), "свой") << "a figure changed: one's own line";
    EXPECT_EQ(dialog.Line().Name, "custom");
    EXPECT_EQ(dialog.Line().VelocityFactor, 0.7);

    // OK with no edit keeps a hand-set line exactly, however many digits it has, and shows it so.
    for (const char* figures :
         {"z0=1500,vf=0.6666,length=25.37,loss=0.295", "z0=52.5,vf=0.83,length=0.05,loss=12.345"}) {
        SCOPED_TRACE(figures);
        const Feedline set = ParseFeedline(figures);
        FeedlineDialog untouched(set, true);
        const Feedline kept = untouched.Line();
        EXPECT_EQ(kept.Z0, set.Z0);
        EXPECT_EQ(kept.VelocityFactor, set.VelocityFactor);
        EXPECT_EQ(kept.LengthMetres, set.LengthMetres);
        EXPECT_EQ(kept.LossDbPer100mAt10MHz, set.LossDbPer100mAt10MHz);
        EXPECT_EQ(kept.Name, "custom");
        EXPECT_EQ(untouched.Loss->text(), QString::number(set.LossDbPer100mAt10MHz) + " дБ");
    }

    // Through the chart's menu: the switch turned on and accepted.
    Start();
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<FeedlineDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->Cable->setCurrentIndex(d->Cable->findText("LMR-400"));
        d->Length->setValue(30);
        d->AntennaSide->setChecked(true);
        d->accept();
    });
    form->Chart1Feedline();
    EXPECT_EQ(form->Chart1->SideCaption(), "На антенне: LMR-400, 30.0 м");
    EXPECT_EQ(form->ForTests().Own.Feedline.Line.LossDbPer100mAt10MHz, 1.3);
}

TEST_F(AntennaEnd, NetworksAndThePredictedCurve)
{
    Start(PortsSection(2, sim.Device()) + "[markers]\r\n20 m=14300\r\n[chart]\r\nlive=0\r\n");
    ChooseBand("20 m");
    form->Chart1ShowMatching();
    MatchWindow& matcher = *form->ForTests().Matcher;
    EXPECT_EQ(matcher.Networks->count(), 0) << "no sweep yet";
    Sweep();

    // The marker is offered first: 63 + j97 ohm at 14300 kHz.
    EXPECT_TRUE(matcher.Where->currentText().startsWith("маркер 1"));
    EXPECT_EQ(matcher.FrequencyKHz(), 14300);
    EXPECT_TRUE(matcher.Load->text().contains("Z = 63.0 + j97.0 Ом")) << matcher.Load->text();
    ASSERT_GE(matcher.Networks->count(), 2);
    ASSERT_LE(matcher.Networks->count(), 4);

    // Each network drawn matches the antenna exactly at 14300 kHz: SWR 1 there.
    const QCPGraph& predicted = *form->Chart1->PredictedGraph();
    std::vector<double> at14300;
    for (int row = 0; row < matcher.Networks->count(); ++row) {
        matcher.Networks->setCurrentRow(row);
        ASSERT_EQ(predicted.dataCount(), 351);
        EXPECT_NEAR(predicted.data()->at(300)->key, 14300, 0);
        EXPECT_NEAR(predicted.data()->at(300)->value, 1, 1e-6);
        at14300.push_back(predicted.data()->at(0)->value);
    }
    EXPECT_NE(at14300.front(), at14300.back()) << "a second choice replaces the first";
    EXPECT_TRUE(PictureLegendEntries(*form->Chart1).contains("КСВ с согласующей цепью"));

    // A typed frequency: the networks for the load there; a graph build clears the curve.
    matcher.Frequency->setValue(14100);
    EXPECT_EQ(matcher.Where->currentText(), "своя");
    EXPECT_EQ(predicted.dataCount(), 0);
    EXPECT_TRUE(matcher.Load->text().contains("Z = 52.0 − j40.0 Ом")) << matcher.Load->text();
    matcher.Networks->setCurrentRow(0);
    EXPECT_GT(predicted.dataCount(), 0);
    Sweep();
    EXPECT_EQ(predicted.dataCount(), 0);
    EXPECT_EQ(matcher.FrequencyKHz(), 14100) << "the new sweep's networks at the same frequency";

    // On SWR's own scale the curve widens it (to 10 at most); closing the window takes it away.
    form->Chart1ToggleSwrAxis();
    matcher.Networks->setCurrentRow(0);
    double highest = 0;
    for (auto it = predicted.data()->constBegin(); it != predicted.data()->constEnd(); ++it)
        highest = std::max(highest, it->value);
    EXPECT_NEAR(form->Chart1->yAxis2->range().upper, std::min(highest, 10.0), 0.5);
    matcher.close();
    EXPECT_EQ(predicted.dataCount(), 0);
    EXPECT_EQ(Failures(), QStringList());
}

TEST(MatchText, ThreeSignificantDigits)
{
    const struct
    {
        MatchElement::Type kind;
        double value;
        const char* text;
    } cases[] = {
        {MatchElement::Inductor, 1.234e-6, "L 1.23 мкГн"},
        {MatchElement::Inductor, 12.36e-6, "L 12.4 мкГн"},
        {MatchElement::Inductor, 4.564e-7, "L 456 нГн"},
        {MatchElement::Inductor, 9.996e-8, "L 100 нГн"},
        {MatchElement::Inductor, 9.996e-7, "L 1.00 мкГн"},
        {MatchElement::Capacitor, 8.2e-11, "C 82.0 пФ"},
        {MatchElement::Capacitor, 1.5e-9, "C 1500 пФ"},
        {MatchElement::Capacitor, 2.3456e-12, "C 2.35 пФ"},
    };
    for (const auto& c : cases) {
        MatchElement e;
        e.Kind = c.kind;
        e.Value = c.value;
        EXPECT_EQ(ElementText(e), QString::fromUtf8(c.text));
    }
}

} // namespace
