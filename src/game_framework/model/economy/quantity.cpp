/*
 * Holds an amount as a double and keeps changes to it whole and within limits. Adding and
 * subtracting share one path, which changes the amount, clamps it and then tells listeners. The
 * clamping rule lives in one const method, so a preview and a real change agree.
 */
#include "game_framework/model/economy/quantity.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace sw::KVT {

void QuantityBase::Describe(TypeBuilder<QuantityBase>& type) {
    type.Field("quantity", &QuantityBase::quantity);
    type.Field("maxQuantity", &QuantityBase::maxQuantity);
}

double QuantityBase::SetMaxAmount(double amount, bool allowOverflow) {
    // With overflow allowed, nothing is cut and 0 is returned; the excess stays until a later
    // clamped change.
    maxQuantity = amount;
    return ManageOverflow(allowOverflow);
}

double QuantityBase::Add(double amount, bool allowOverflow, bool surpressEvent) {
    double whole = std::ceil(amount);
    if (!std::isfinite(whole)) return 0;
    // A sum past the largest double stops at it, and a gain that gets there is not lost.
    if (!std::isfinite(quantity + whole)) {
        whole = (whole > 0 ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest()) - quantity;
    }
    quantity += whole;
    // With 8 of at most 10, adding 5 reaches 13, loses 3 and yields 2. With 3, removing 5 reaches
    // -2, `ManageOverflow` returns -2 and the result is 3.
    const double applied = std::abs(whole - ManageOverflow(allowOverflow));
    if (!surpressEvent) {
        // Listeners run after clamping, so they read the final amount. A change that rounds to 0
        // raises only `onChanged`.
        if (whole > 0) RaiseOnAdded(whole);
        if (whole < 0) RaiseOnRemoved(whole);
        RaiseOnChanged();
    }
    return applied;
}

double QuantityBase::Subtract(double amount, bool allowOverflow, bool surpressEvent) {
    return Add(-amount, allowOverflow, surpressEvent);
}

void QuantityBase::Set(double amount, bool allowOverflow, bool surpressEvent) {
    if (!std::isfinite(amount)) return;
    quantity = VirtualQuantityOverflow(allowOverflow, std::ceil(amount));
    if (!surpressEvent) RaiseOnChanged();
}

bool QuantityBase::CanAfford(double amount) const {
    return std::isfinite(amount) && quantity >= std::ceil(amount);
}

double QuantityBase::VirtualAdd(double addAmount, bool allowOverflow) const {
    return VirtualQuantityOverflow(allowOverflow, quantity + addAmount) - quantity;
}

double QuantityBase::VirtualQuantityOverflow(bool allowOverflow, double amount) const {
    if (allowOverflow) return amount;
    // The default limit of -1 skips this cap, but the floor of 0 still applies.
    if (maxQuantity > 0) amount = std::min(amount, maxQuantity);
    return std::max(amount, 0.0);
}

double QuantityBase::ManageOverflow(bool allowOverflow) {
    const double before = std::exchange(quantity, VirtualQuantityOverflow(allowOverflow, quantity));
    return before - quantity;
}

Json QuantityBase::SerializeJSON() const {
    // The limit is not saved.
    return {{"amount", quantity}};
}

void QuantityBase::DeserializeJSON(const Json& data) {
    if (!data.is_object()) throw FormatError("A quantity is not a JSON object.");
    const auto amount = data.find("amount");
    if (amount == data.end()) return;
    if (!amount->is_number()) throw FormatError("An amount is not a number.");
    quantity = amount->get<double>();
}

}  // namespace sw::KVT
