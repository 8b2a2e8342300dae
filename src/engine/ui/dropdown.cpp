#include "engine/ui/dropdown.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace sw {

void Dropdown::Describe(TypeBuilder<Dropdown>& type) {
    type.Base<Control>();
    type.Field("options", &Dropdown::options);
    type.Field("value", &Dropdown::value);
    type.Field("onValueChanged", &Dropdown::onValueChanged);
    type.Field("caption", &Dropdown::caption);
    type.Field("list", &Dropdown::list);
    type.Field("item", &Dropdown::item);
}

int Dropdown::Clamped(int index) const {
    return std::max(std::min(index, static_cast<int>(options.size()) - 1), 0);
}

void Dropdown::SetOptions(std::vector<std::string> values) {
    Close();
    options = std::move(values);
    SetValueWithoutNotify(value);
}

void Dropdown::SetValue(int index) {
    const int before = Value();
    SetValueWithoutNotify(index);
    if (value != before) onValueChanged.Raise(value);
}

void Dropdown::SetValueWithoutNotify(int index) {
    value = Clamped(index);
    Show();
}

void Dropdown::Show() {
    if (caption) caption->SetText(options.empty() ? "" : options[Value()]);
}

void Dropdown::OnEnabled() {
    Show();
}

void Dropdown::OnPointerClick(const Touch&) {
    if (AcceptsInput()) Open();
}

bool Dropdown::IsOpen() const {
    return !rows.empty();
}

void Dropdown::Open() {
    const Ref<Canvas> below = Canvas::SurfaceOf(Object());
    if (IsOpen() || options.empty() || !below) return;
    for (int index = 0; index < std::ssize(options); ++index) AddRow(index);
    list->sortingOrder = below->SortingOrder() + 1;
    list->modal = true;
    list->onOutsidePress.Subscribe(this, &Dropdown::Close);
    list->Object().SetActive(true);
}

void Dropdown::AddRow(int index) {
    const Ref<Button> button = CopyObjectOf(item, item->Object().Parent());
    SceneObject& row = button->Object();
    row.GetComponentInChildren<Text>()->SetText(options[index]);
    if (const Ref<SceneObject> check = row.FindChild("Check")) check->SetActive(index == Value());
    button->onClick.Subscribe(this, [this, index] {
        Close();
        SetValue(index);
    });
    row.SetActive(true);
    rows.push_back(&row);
}

void Dropdown::Close() {
    if (!IsOpen()) return;
    for (const Ref<SceneObject>& row : std::exchange(rows, {})) {
        if (row) row->Destroy();
    }
    if (!list) return;
    list->onOutsidePress.Unsubscribe(this, &Dropdown::Close);
    list->Object().SetActive(false);
}

}  // namespace sw
