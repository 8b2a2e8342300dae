/*
 * Makes PNG bytes from SVG drawings and from texts, which become QR codes drawn module by module.
 */
#include "sandbox/servers/pictures.h"

#include <memory>

#include <qrencode.h>

#include "base/error.h"
#include "engine/backend/image_codec.h"

namespace sw::Sandbox {
namespace {

constexpr int pictureWidth = 256;
constexpr int pixelsPerModule = 4;
// The QR standard asks for this empty border, counted in modules.
constexpr int quietModules = 4;
constexpr Color32 white{255, 255, 255, 255};
constexpr Color32 black{0, 0, 0, 255};

}  // namespace

std::string DrawingAsPng(std::string_view svg) {
    return ImageCodec::EncodePng(ImageCodec::RasteriseSvg(svg, {pictureWidth, 0}));
}

std::string QrCodePng(const std::string& text) {
    // Version 0 lets the library pick the smallest size that fits.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M),
                                                               QRcode_free);
    if (!code) throw ArgumentError("The text does not fit a QR code.");
    const int margin = quietModules * pixelsPerModule;
    const int inner = code->width * pixelsPerModule;
    // A code of 21 modules gives 84 pixels plus two margins of 16, so 116.
    Bitmap bitmap({inner + 2 * margin, inner + 2 * margin}, white);
    for (int y = 0; y < inner; ++y) {
        for (int x = 0; x < inner; ++x) {
            // Only the lowest bit tells dark from light; the others carry module details.
            const bool dark = code->data[y / pixelsPerModule * code->width + x / pixelsPerModule] & 1;
            // Flips the rows: the code's top row gets the bitmap's highest y.
            if (dark) bitmap.At(margin + x, margin + inner - 1 - y) = black;
        }
    }
    return ImageCodec::EncodePng(bitmap);
}

}  // namespace sw::Sandbox
