// An address as a QR code, for a phone's camera.
#pragma once

#include <QString>
#include <vector>

struct QrCode
{
    int Size = 0; // modules per side, without the quiet zone
    std::vector<bool> Dark;
    bool At(int x, int y) const { return Dark[static_cast<size_t>(y * Size + x)]; }
};

// A Failure when the text does not fit a QR code.
QrCode QrCodeOf(const QString& text);
// For a terminal with a dark background: two rows of modules per line in half blocks, light
// modules drawn, with a quiet zone of two modules.
QString QrText(const QrCode& code);
