/*
 * Overrides for a quantity display that write the amount and colour to a text and give the model
 * stack the mesh and materials of the currency's world model.
 */
#include "game_framework/model/economy/currency_display.h"

#include "engine/ui/text.h"
#include "game_framework/model/world/visualiser_data.h"

namespace sw::KVT {

void CurrencyDisplay::Describe(TypeBuilder<CurrencyDisplay>& type) {
    type.Base<QuantityDisplayBase>();
    type.Field("displayAmount", &CurrencyDisplay::displayAmount);
}

void CurrencyDisplay::SetDisplayAmount(double value) {
    if (displayAmount) displayAmount->SetText(reference.Format(value));
}

void CurrencyDisplay::SetTextColor(Color color) {
    if (displayAmount) displayAmount->color = color;
}

void CurrencyDisplay::SetupModelStack() {
    const auto currency = reference.Data();
    // Without a stack, or when the reference finds no currency, whatever the stack already shows
    // stays.
    if (!modelStack || !currency) return;
    auto [mesh, materials] = VisualiserData::MeshData::Of(currency->worldModel);
    modelStack->objectMesh = std::move(mesh);
    modelStack->objectMaterials = std::move(materials);
}

}  // namespace sw::KVT
