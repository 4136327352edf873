// The SWR heard: after each build a short tone whose pitch rises as the SWR falls, and a soft
// tick per hundred points while a sweep arrives.
#pragma once

#include <QByteArray>
#include <QObject>
#include <memory>

class QAudioSink;
class QBuffer;

// 300 Hz at SWR 5 and above, rising evenly on a logarithmic scale of the SWR to 1200 Hz at 1.
double TonePitch(double swr);
// Mono 16-bit samples of a sine at `hz`, faded in and out over 10 ms so that it does not click.
QByteArray ToneSamples(double hz, int rate, int ms, double volume);
// A soft 5 ms tick.
QByteArray TickSamples(int rate);

class SwrTone : public QObject
{
    Q_OBJECT
public:
    static constexpr int Rate = 44100;
    explicit SwrTone(QObject* parent = nullptr);
    ~SwrTone() override;

    void SetOn(bool on);
    bool On() const { return on_; }
    // Plays the tone for `swr` (nothing when off).
    void Play(double swr);
    void Tick();
    // What was played last, for tests: empty when nothing was.
    const QByteArray& LastPlayed() const { return last_; }

signals:
    // The first time a sound was wanted and the machine has no sound output.
    void NoSound();

private:
    void Out(const QByteArray& samples);

    bool on_ = false;
    bool said_ = false;
    QByteArray last_;
    std::unique_ptr<QAudioSink> sink_;
    std::unique_ptr<QBuffer> buffer_;
};
