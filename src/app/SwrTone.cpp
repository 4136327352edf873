// The SWR heard: after each build a short tone whose pitch rises as the SWR falls, and a soft
// tick per hundred points while a sweep arrives.
#include "SwrTone.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <algorithm>
#include <cmath>

#include "RfMath.h"

double TonePitch(double swr)
{
    // NaN would pass through the clamp and the logarithm unchanged, so it gets the lowest pitch
    // here.
    if (std::isnan(swr))
        return 300;
    const double s = std::clamp(swr, 1.0, 5.0);
    // The exponent runs from 1 at SWR 1 to 0 at SWR 5; at about 2.24, the square root of 5, it is
    // 0.5 and the pitch 600 Hz.
    return 300 * std::pow(4.0, 1 - std::log(s) / std::log(5.0));
}

QByteArray ToneSamples(double hz, int rate, int ms, double volume)
{
    // At 44100 Hz, 250 ms make 11025 samples and each fade takes 441.
    const int n = rate * ms / 1000, fade = rate / 100;
    QByteArray samples(n * 2, '\0');
    auto* out = reinterpret_cast<qint16*>(samples.data());
    for (int i = 0; i < n; ++i) {
        // The nearer end sets the level, so the first and last samples are zero. A 5 ms tick has
        // 220 samples, shorter than one fade, and peaks at about a quarter of its volume.
        const double envelope = std::min({1.0, double(i) / fade, double(n - 1 - i) / fade});
        out[i] = static_cast<qint16>(
            std::lround(32767 * volume * envelope * std::sin(2 * Pi * hz * i / rate)));
    }
    return samples;
}

QByteArray TickSamples(int rate)
{
    return ToneSamples(2000, rate, 5, 0.15);
}

SwrTone::SwrTone(QObject* parent) : QObject(parent) {}

SwrTone::~SwrTone()
{
    // buffer_ is declared after sink_ and so destroyed first; the sink must stop reading it before
    // that.
    if (sink_)
        sink_->stop();
}

void SwrTone::SetOn(bool on)
{
    on_ = on;
    if (!on && sink_)
        sink_->stop();
}

void SwrTone::Play(double swr)
{
    if (on_)
        Out(ToneSamples(TonePitch(swr), Rate, 250, 0.5));
}

void SwrTone::Tick()
{
    if (on_)
        Out(TickSamples(Rate));
}

void SwrTone::Out(const QByteArray& samples)
{
    // Kept before the device is looked up, so it is set even on a machine without sound output.
    last_ = samples;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        if (!said_) {
            said_ = true;
            emit NoSound();
        }
        return;
    }
    if (!sink_) {
        QAudioFormat format;
        format.setSampleRate(Rate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        sink_ = std::make_unique<QAudioSink>(device, format);
    }
    // The sink reads the old buffer through a bare pointer, so it stops before that buffer is
    // replaced. The new one is a member because start() returns at once and the samples are read
    // later.
    sink_->stop();
    buffer_ = std::make_unique<QBuffer>();
    buffer_->setData(samples);
    buffer_->open(QIODevice::ReadOnly);
    sink_->start(buffer_.get());
}
