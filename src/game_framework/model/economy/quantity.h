#pragma once

#include <vector>

#include "base/event.h"
#include "game_framework/core/data/definitions.h"

namespace sw::KVT {

/// The arithmetic of a quantity, whatever it is of. Every change rounds the requested amount up to a whole number,
/// and one that is not finite is ignored. Unless overflow is allowed, the result stays between 0 and the limit.
///
/// Listeners follow a quantity by identity, so hold it by `std::shared_ptr`.
class QuantityBase : public IJsonSerializable {
public:
    static void Describe(TypeBuilder<QuantityBase>& type);

    double Amount() const { return quantity; }
    /// 0 or below means no limit.
    double MaxAmount() const { return maxQuantity; }
    double GetMaxAmount() const { return maxQuantity; }
    /// Returns how much the new limit cut off.
    double SetMaxAmount(double amount, bool allowOverflow = true);

    /// Returns the size of the change that was applied, never negative.
    double Add(double amount, bool allowOverflow = false, bool surpressEvent = false);
    /// `Add` of the negative, so 2.5 removes 2.
    double Subtract(double amount, bool allowOverflow = false, bool surpressEvent = false);
    /// Raises only `onChanged`.
    void Set(double amount, bool allowOverflow = true, bool surpressEvent = false);
    /// 2.5 needs 3.
    bool CanAfford(double amount) const;

    /// What the limits would leave of an addition, without rounding.
    double VirtualAdd(double addAmount, bool allowOverflow = false) const;
    /// What the limits would make of this amount.
    double VirtualQuantityOverflow(bool allowOverflow, double amount) const;
    /// Applies the limits and returns how much they took away.
    double ManageOverflow(bool allowOverflow);

    Json SerializeJSON() const override;
    /// Takes the amount as stored and raises nothing. Throws `FormatError` for one that is no number.
    void DeserializeJSON(const Json& data) override;

    Event<> onChanged;
    // These two carry the rounded amount that was asked for, not the applied one; a removal's is negative.
    Event<double> onAdded;
    Event<double> onRemoved;

protected:
    explicit QuantityBase(double amount) : quantity(amount) {}

    virtual void RaiseOnAdded(double amount) { onAdded.Raise(amount); }
    virtual void RaiseOnRemoved(double amount) { onRemoved.Raise(amount); }
    virtual void RaiseOnChanged() { onChanged.Raise(); }

private:
    double quantity;
    double maxQuantity = -1;
};

/// An amount of one registered definition.
template <class Reference, class Scriptable>
class BaseScriptableTypeQuantity : public QuantityBase {
public:
    static void Describe(TypeBuilder<BaseScriptableTypeQuantity>& type) {
        type.template Base<QuantityBase>();
        type.Field("reference", &BaseScriptableTypeQuantity::reference);
    }

    BaseScriptableTypeQuantity() : QuantityBase(0) {}
    /// `amount` is not rounded.
    explicit BaseScriptableTypeQuantity(Reference itsReference, double amount = 0)
        : QuantityBase(amount), reference(std::move(itsReference)) {}

    /// Null for an unknown id.
    std::shared_ptr<Scriptable> Data() const { return reference.Data(); }

    using QuantityBase::Add;
    using QuantityBase::Subtract;
    // These two do nothing with a quantity of another definition.
    double Add(const BaseScriptableTypeQuantity& other, bool allowOverflow = false, bool surpressEvent = false) {
        return other.reference == reference ? Add(other.Amount(), allowOverflow, surpressEvent) : 0;
    }
    double Subtract(const BaseScriptableTypeQuantity& other, bool allowOverflow = false, bool surpressEvent = false) {
        return other.reference == reference ? Subtract(other.Amount(), allowOverflow, surpressEvent) : 0;
    }

    Reference reference;
};

/// A quantity that also knows where its units are drawn.
template <class Reference, class Scriptable>
class BaseScriptableTypeVisualisedQuantity : public BaseScriptableTypeQuantity<Reference, Scriptable> {
public:
    using BaseScriptableTypeQuantity<Reference, Scriptable>::BaseScriptableTypeQuantity;

    std::vector<PositionData> positions;
};

}  // namespace sw::KVT
