#pragma once

#include <utility>
#include <vector>

#include "engine/ui/document/label.h"

namespace sw::Doc {

template <class T>
struct Change {
    T previous;
    T value;
};

/// A control with a caption and one value.
template <class T>
class ValueElement : public Element {
public:
    const T& Value() const { return value; }

    /// Raises `changed` if the value differs. When a handler sets it again, all handlers hear the first change before
    /// any hears the second.
    void SetValue(T newValue) {
        T previous = value;
        SetValueWithoutNotify(std::move(newValue));
        if (value == previous) return;
        unheard.push_back({std::move(previous), value});
        if (unheard.size() == 1) RaiseChanges();
    }
    void SetValueWithoutNotify(T newValue) {
        value = Constrain(std::move(newValue));
        ShowValue();
    }

    /// The caption, which takes no room while it is empty.
    const std::string& Text() const { return caption->Text(); }
    void SetText(std::string text) {
        caption->SetDisplayed(!text.empty());
        caption->SetText(std::move(text));
    }
    Label& Caption() const { return *caption; }

    /// For this element's value only, never for that of a control inside it.
    Event<const Change<T>&> changed;

protected:
    using Element::Element;

    void AddCaption(std::string text) {
        caption = AddPart<Label>();
        caption->AddClass("caption");
        SetText(std::move(text));
    }
    virtual T Constrain(T wanted) const { return wanted; }
    virtual void ShowValue() = 0;

    std::shared_ptr<Label> caption;

private:
    void RaiseChanges() {
        const std::shared_ptr<Element> keptAlive = weak_from_this().lock();
        try {
            for (std::size_t i = 0; i < unheard.size(); ++i) changed.Raise(Change<T>(unheard[i]));
        } catch (...) {
            unheard.clear();
            throw;
        }
        unheard.clear();
    }

    T value{};
    std::vector<Change<T>> unheard;
};

}  // namespace sw::Doc
