/*
 * Turns SVG drawings and QR code texts into PNG bytes.
 */
#pragma once

#include <string>
#include <string_view>

namespace sw::Sandbox {

std::string DrawingAsPng(std::string_view svg);
std::string QrCodePng(const std::string& text);

}  // namespace sw::Sandbox
