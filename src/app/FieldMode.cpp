// The sweep at the antenna: the page for a phone, the big read-out and the SWR tone, each one
// more view of the session.
#include "FieldMode.h"

#include <QDateTime>
#include <QJsonObject>
#include <QScreen>

#include "AnalysisText.h"
#include "Behaviour.h"
#include "Controls.h"
#include "Dialogs.h"
#include "Failure.h"
#include "Figures.h"
#include "Interpolate.h"
#include "Language.h"
#include "PhoneWindow.h"
#include "Texts.h"
#include "Tuning.h"

QJsonArray MarkersJson(const std::vector<TChart::MarkerReading>& readings)
{
    auto number = [](double v) { return std::isfinite(v) ? QJsonValue(v) : QJsonValue(); };
    QJsonArray markers;
    for (const TChart::MarkerReading& m : readings) {
        const bool has = m.Swept && m.Current.Inside;
        markers.append(QJsonObject{{"number", m.Number},
                                   {"khz", m.KHz},
                                   {"swr", has ? number(m.Current.Swr) : QJsonValue()},
                                   {"r_ohm", has ? number(m.Current.R) : QJsonValue()},
                                   {"x_ohm", has ? number(m.Current.X) : QJsonValue()}});
    }
    return markers;
}

QString TroubleWords(const Trouble& t)
{
    switch (t.Kind) {
    case TroubleKind::Silent:
        return Tr("FieldMode", "анализатор молчит с %1")
            .arg(QDateTime::fromMSecsSinceEpoch(t.SinceMs).toString("HH:mm"));
    case TroubleKind::Lost:
        return Tr("FieldMode", "анализатор потерян");
    case TroubleKind::NotASweep:
        return Tr("FieldMode", "устройство отвечает, но не сканированием");
    case TroubleKind::PortFails:
        return Tr("FieldMode", "порт анализатора не открывается");
    case TroubleKind::None:
        break;
    }
    return {};
}

BigFigures BigFiguresFor(const SweepBuild& build, const OwnSettings& own, const std::string& band)
{
    BigFigures f;
    f.Band = BandShown(QString::fromStdString(band));
    const SweepAnalysis& a = build.Analysis;
    if (build.Count == 0 || a.Points == 0)
        return f;
    f.Built = true;
    if (a.MinimumIndex >= 0) {
        f.MinimumSwr = a.MinimumSwr;
        f.MinimumKHz = a.MinimumKHz;
        f.AtCeiling = a.MinimumSwr >= 9.985;
    }
    const Target target = TargetFor(own, band, a);
    const CutAdvice advice = AdviceFor(a, target.KHz, own.Elements.For(band));
    if (!a.ResonancesKHz.empty())
        f.ResonanceKHz = NearestResonance(a, target.KHz > 0 ? target.KHz : a.MinimumKHz);
    f.Advice = ShortCutText(advice, own.ElementLegs.For(band) == 1);
    if (target.KHz > 0)
        f.AdviceMore = (target.Automatic ? Tr("FieldMode", "цель (середина диапазона) %1 кГц")
                                         : Tr("FieldMode", "цель %1 кГц"))
                           .arg(QString::fromStdString(KHzText(target.KHz)));
    // A dipole is cut at both legs: each leg's half, as the summary says it.
    if (advice.Valid && advice.ChangeMetres != 0 && std::round(advice.Fraction * 10000) != 0) {
        const bool oneLeg = own.ElementLegs.For(band) == 1;
        const double half = std::fabs(advice.ChangeMetres) * 100 * (oneLeg ? 1 : 0.5);
        f.AdviceMore += (oneLeg ? Tr("FieldMode", " · по %1 см с каждого плеча")
                                : Tr("FieldMode", " · у диполя по %1 см с каждого плеча"))
                            .arg(QString::number(half, 'f', 1));
    }
    // The ham band the target is in, else the first the sweep overlaps.
    const std::vector<BandCoverage> coverage = CoverageOf(a, own.Chart.Region);
    for (const BandCoverage& c : coverage)
        if (f.Coverage < 0 || (target.KHz >= c.Band.FromKHz && target.KHz <= c.Band.ToKHz)) {
            f.Coverage = c.Fraction;
            f.CoverageBand = QString::fromStdString(c.Band.Name);
        }
    return f;
}

double ToneSwr(const SweepBuild& build, const OwnSettings& own, const std::string& band)
{
    const SweepAnalysis& a = build.Analysis;
    const Target target = TargetFor(own, band, a);
    if (target.KHz > 0) {
        const ValuesAt at = InterpolateAt(build.Current, target.KHz);
        if (at.Inside && !std::isnan(at.Swr))
            return at.Swr;
    }
    return a.MinimumIndex >= 0 ? a.MinimumSwr : NAN;
}

FieldMode::FieldMode(SweepSession& session, OwnSettings& own, FieldInputs inputs, QObject* parent)
    : QObject(parent), session_(session), own_(own), inputs_(std::move(inputs)), server_(session)
{
    tone_.SetOn(own_.Sound.SwrTone);
    connect(&session_, &SweepSession::Built, this, &FieldMode::OnBuilt);
    connect(&session_, &SweepSession::Progress, this, &FieldMode::OnProgress);
    connect(&session_, &SweepSession::Started, this, [this] {
        ticked_ = 0;
        live_ = SweepStreamReader();
        fed_ = 0;
        ShowBig();
    });
    connect(&session_, &SweepSession::Cleared, this, [this] {
        if (last_ && last_->Band != session_.Band()) // another band: its figures are no answer
            last_.reset();
        ShowBig();
    });
    connect(&session_, &SweepSession::TroubleChanged, this, &FieldMode::ShowBig);
    // A sweep that has ended is shown at once, as far as it came: at the mast nobody presses
    // "График" to see its figures.
    connect(&session_, &SweepSession::SweepEnded, this, [this](const SweepEnding& ending) {
        if (!ending.NoRecord && !ending.Reader.Points().empty()) {
            auto ended = std::make_shared<SweepBuild>();
            ended->Band = session_.Band();
            ended->Count = static_cast<int>(ending.Reader.Points().size());
            for (const SweepPoint& p : ending.Reader.Points())
                ended->Current.push_back({double(p.FrequencyKHz), p.Swr, double(p.R), double(p.X)});
            if (session_.AntennaSide())
                ended->Current = AntennaSide(session_.Line(), ended->Current);
            ended->Analysis = Analyse(ended->Current);
            last_ = ended;
        }
        ShowBig();
    });
    connect(&session_, &SweepSession::StateChanged, this, &FieldMode::ShowBig);
    // The page's answer is what happened: a refusal is said to the page that asked.
    server_.SetHistory(inputs_.History);
    server_.SetStarter([this]() -> QString {
        try {
            inputs_.Start();
        } catch (const std::exception& e) {
            const QString why = Shown(e);
            emit Said(why);
            return why;
        }
        return {};
    });
    connect(&server_, &RemoteServer::RepeatWanted, this, &FieldMode::RepeatWanted);
    // The tone is on, so nobody need be at the window: no box.
    connect(&tone_, &SwrTone::NoSound, this, [this] {
        emit Said(tr("Звук КСВ: на этом компьютере нет устройства вывода звука. Программа "
                     "работает как обычно, только без звука."));
    });
}

FieldMode::~FieldMode()
{
    Close();
}

void FieldMode::Close()
{
    server_.Close();
    if (big_)
        big_->close();
    if (phone_)
        phone_->close();
}

bool FieldMode::Unattended() const
{
    return server_.Clients() > 0 || (big_ && big_->isVisible()) || tone_.On();
}

void FieldMode::ApplyRemote()
{
    if (!own_.Remote.On) {
        server_.Close();
    } else if (!server_.Listening() || server_.Port() != own_.Remote.Port) {
        // A port busy now may be free at the next start: the setting stays as it is.
        server_.Listen(QHostAddress::AnyIPv4, static_cast<quint16>(own_.Remote.Port),
                       QString::fromStdString(own_.Remote.Token));
    }
    Refresh();
    if (phone_)
        phone_->Sync();
}

void FieldMode::SetRemote(bool on, int port, bool mayStart, bool keepAddress)
{
    if (port != own_.Remote.Port)
        server_.Close(); // opened again on the new port
    const RemoteSection was = own_.Remote;
    own_.Remote.On = on;
    own_.Remote.Port = port;
    own_.Remote.MayStart = mayStart;
    try {
        ApplyRemote();
    } catch (...) {
        // Not served as asked: the settings stay those in force.
        own_.Remote = was;
        if (was.On)
            Guarded([&] { ApplyRemote(); });
        throw;
    }
    // The address kept is the one in use, so that a phone's bookmark goes on working.
    own_.Remote.Token = keepAddress && server_.Listening() ? server_.Token().toStdString()
                        : keepAddress                      ? own_.Remote.Token
                                                           : std::string();
    if (phone_)
        phone_->Sync();
}

void FieldMode::ShowPhone(QWidget* parent)
{
    if (!phone_) {
        phone_ = new PhoneWindow(*this, own_, parent);
        phone_->setAttribute(Qt::WA_DeleteOnClose);
    }
    phone_->Sync();
    ShowToolWindow(*phone_);
}

void FieldMode::ToggleBig(QWidget* parent)
{
    if (big_ && big_->isVisible()) {
        big_->close();
        return;
    }
    if (!big_) {
        big_ = new BigReadout(parent);
        big_->setAttribute(Qt::WA_DeleteOnClose);
    }
    ShowBig();
    // Over the whole screen even where no window manager makes it so.
    if (const QScreen* screen = parent ? parent->screen() : nullptr)
        big_->setGeometry(screen->geometry());
    big_->showFullScreen();
    big_->raise();
    big_->activateWindow();
}

void FieldMode::SetTone(bool on)
{
    own_.Sound.SwrTone = on;
    tone_.SetOn(on);
}

RemoteContext FieldMode::ContextNow() const
{
    RemoteContext c;
    const std::string band = inputs_.Band();
    c.Region = own_.Chart.Region;
    c.TargetKHz = own_.Targets.For(band);
    c.ElementMetres = own_.Elements.For(band);
    c.OneLeg = own_.ElementLegs.For(band) == 1;
    c.MayStart = own_.Remote.MayStart;
    c.Language = LanguageKey(LanguageInForce());
    c.Repeat = session_.Repeat();
    c.Markers = inputs_.Markers();
    return c;
}

void FieldMode::Refresh()
{
    const RemoteContext now = ContextNow();
    const RemoteContext& was = server_.Context();
    if (now.Region != was.Region || now.TargetKHz != was.TargetKHz ||
        now.ElementMetres != was.ElementMetres || now.OneLeg != was.OneLeg ||
        now.MayStart != was.MayStart || now.Repeat != was.Repeat || now.Markers != was.Markers ||
        now.Language != was.Language)
        server_.SetContext(now);
    ShowBig();
}

void FieldMode::ShowBig()
{
    if (!big_)
        return;
    // During a run the last build's figures stay until the next one's.
    BigFigures f = BigFiguresFor(last_ ? *last_ : *session_.Result(), own_, inputs_.Band());
    f.Sweeping = session_.Receiving();
    f.Fault = TroubleWords(session_.CurrentTrouble());
    f.Points = static_cast<int>(live_.Points().size());
    big_->Show(f);
}

void FieldMode::OnBuilt(const std::shared_ptr<const SweepBuild>& build)
{
    if (build->Count > 0)
        last_ = build;
    Refresh();
    if (build->Count > 0 && !session_.Receiving())
        tone_.Play(ToneSwr(*build, own_, inputs_.Band()));
}

void FieldMode::OnProgress()
{
    if (!session_.Receiving() || (!big_ && !tone_.On()))
        return;
    const std::string& text = session_.SweepText();
    if (text.size() < fed_) {
        live_ = SweepStreamReader();
        fed_ = 0;
    }
    live_.Feed(std::string_view(text).substr(fed_));
    fed_ = text.size();
    const int hundreds = static_cast<int>(live_.Points().size() / 100);
    if (hundreds > ticked_) {
        ticked_ = hundreds;
        tone_.Tick();
    }
    if (big_ && big_->isVisible())
        big_->Show([&] {
            BigFigures f = big_->Figures();
            f.Sweeping = true;
            f.Points = static_cast<int>(live_.Points().size());
            f.Fault = TroubleWords(session_.CurrentTrouble());
            return f;
        }());
}
