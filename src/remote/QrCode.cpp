// An address as a QR code, for a phone's camera.
#include "QrCode.h"

#include <qrencode.h>

#include "Failure.h"
#include "Texts.h"

// Encodes text into a square grid of modules, stored row by row, and draws such a grid as lines of
// half blocks.
QrCode QrCodeOf(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    QRcode* encoded = QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_M);
    if (!encoded)
        throw Failure(Tr("QrCode", "Адрес не помещается в QR-код").toStdString());
    QrCode code;
    code.Size = encoded->width;
    code.Dark.resize(static_cast<size_t>(code.Size) * code.Size);
    // Only the lowest bit says dark or light; libqrencode keeps flags of its own in the others.
    for (size_t i = 0; i < code.Dark.size(); ++i)
        code.Dark[i] = encoded->data[i] & 1;
    QRcode_free(encoded);
    return code;
}

QString QrText(const QrCode& code)
{
    constexpr int quiet = 2;
    // The bounds come first, as At checks none; whatever lies outside is light, which makes the
    // quiet zone.
    auto light = [&](int x, int y) {
        return x < 0 || y < 0 || x >= code.Size || y >= code.Size || !code.At(x, y);
    };
    QString text;
    // With Size 21, y goes from -2 to 22, 13 lines; the last pairs row 22 with row 23, light too.
    for (int y = -quiet; y < code.Size + quiet; y += 2) {
        for (int x = -quiet; x < code.Size + quiet; ++x) {
            const bool top = light(x, y), bottom = light(x, y + 1);
            text += top && bottom ? QChar(0x2588)
                    : top         ? QChar(0x2580)
                    : bottom      ? QChar(0x2584)
                                  : QChar(' ');
        }
        text += '\n';
    }
    return text;
}
