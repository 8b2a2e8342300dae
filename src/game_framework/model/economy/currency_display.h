/*
 * Declares the display of a currency amount, whose protected overrides supply the text and model
 * parts of BaseQuantityDisplay.
 */
#pragma once

#include "game_framework/model/economy/quantity_display.h"

namespace sw {
class Text;
}

namespace sw::KVT {

class CurrencyDisplay : public BaseQuantityDisplay<CurrencyReference, EntityCurrencyInventory> {
public:
    static void Describe(TypeBuilder<CurrencyDisplay>& type);

    // May be null; amounts and colours are then dropped.
    Ref<Text> displayAmount;

protected:
    void SetDisplayAmount(double value) override;
    void SetTextColor(Color color) override;
    void SetupModelStack() override;
};

}  // namespace sw::KVT
