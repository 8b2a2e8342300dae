#include "game_framework/core/data/serialization.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/json_record.h"

namespace sw::KVT {
namespace {

// The largest double whose 15 digits do not round up beyond the range.
constexpr double largestSavedNumber = 1.79769313486231e308;

std::string FiniteText(double number) {
    return ToText(std::isnan(number) ? 0.0 : std::clamp(number, -largestSavedNumber, largestSavedNumber));
}

void Append(std::string& text, const Json& node) {
    if (!node.is_structured()) {
        text += node.is_number_float() ? FiniteText(node.get<double>()) : JsonText(node);
        return;
    }
    text += node.is_object() ? '{' : '[';
    for (auto entry = node.begin(); entry != node.end(); ++entry) {
        if (entry != node.begin()) text += ',';
        if (node.is_object()) text += JsonText(entry.key()) + ':';
        Append(text, *entry);
    }
    text += node.is_object() ? '}' : ']';
}

}  // namespace

std::string SaveText(const Json& node) {
    std::string text;
    Append(text, node);
    return text;
}

std::string SaveText(double number) {
    return std::isfinite(number) ? FiniteText(number) : ToText(number);
}

}  // namespace sw::KVT
