/*
 * Lets a section be filled and operated in a bare scene, with plain document elements in place of
 * the tester panel. ShowSection puts an open foldout into a scroll view and wraps it in a
 * PlainFactory. That factory makes controls on request, hooks their callbacks up through
 * Reporting, and wraps further elements in factories of its own, a tree owned from the root. What
 * the Get methods make stays out of the document until the section's code adds it to some content.
 */
#include "support/framework/tester_section.h"

#include "base/error.h"
#include "base/format.h"
#include "engine/ui/document/scroll_view.h"
#include "support/engine/document.h"

namespace sw::test {
namespace {

// The control has its first value before this subscribes, so only later changes reach the
// callback. An empty std::function would throw when called, so it is not subscribed; the lambda
// holds a copy because it outlives this call.
template <class Control, class T>
std::shared_ptr<Control> Reporting(std::shared_ptr<Control> control, std::function<void(const T&)> callback) {
    if (callback) control->changed.Subscribe([callback](const Doc::Change<T>& change) { callback(change.value); });
    return control;
}

class BoolStatus : public Halvex::IBoolStatusDisplay {
public:
    // The qualified call names the override directly, since virtual dispatch in a constructor does
    // not reach derived classes. The label exists by then, because member initialisers run before
    // the body.
    BoolStatus(std::string itsName, bool initial) : name(std::move(itsName)) { BoolStatus::SetValue(initial); }

    std::shared_ptr<Doc::Element> GetVisualElement() override { return label; }
    bool Value() const override { return value; }
    void SetValue(bool newValue) override {
        value = newValue;
        label->SetText(Format("{0}: {1}", name, value));
    }

private:
    std::string name;
    bool value = false;
    std::shared_ptr<Doc::Label> label = std::make_shared<Doc::Label>();
};

class PlainFactory : public Tracked, public Halvex::IElementFactory {
public:
    PlainFactory(std::shared_ptr<Doc::Element> itsContent, const PlainFactory* itsOuter)
        : content(std::move(itsContent)), outer(itsOuter) {}

    // Only a foldout has a heading: around a row or another plain element this reads as empty, and
    // SetText does nothing.
    std::string Text() const override { return Foldout() ? Foldout()->Text() : ""; }
    void SetText(std::string text) override {
        if (Foldout()) Foldout()->SetText(std::move(text));
    }
    std::shared_ptr<Doc::Element> Content() const override { return content; }
    // Content that is no foldout counts as collapsed, and through IsBranchExpanded so does
    // whatever lies below it.
    bool IsExpanded() const override { return Foldout() && Foldout()->Value(); }
    void SetIsExpanded(bool isExpanded) override {
        if (Foldout()) Foldout()->SetValue(isExpanded);
    }
    // Walks up the outer chain until a collapsed level or the root, whose outer is null. An open
    // foldout inside a closed one gives false.
    bool IsBranchExpanded() const override { return IsExpanded() && (!outer || outer->IsBranchExpanded()); }
    Event<>& Destroyed() override { return destroyed; }
    std::shared_ptr<Doc::Foldout> Foldout() const override { return std::dynamic_pointer_cast<Doc::Foldout>(content); }
    void Clear() override { content->Clear(); }
    void Add(std::shared_ptr<Doc::Element> element) override { content->Add(std::move(element)); }
    void LogResult(const std::string& message) override { Add(GetLabel(message)); }
    // The new foldout is not added to this content; the caller places it, through the
    // sub-factory's Content.
    IElementFactory& GetSubFactory(const std::string& name) override { return GetFactory(GetSubFoldout(name)); }
    IElementFactory& GetFactory(std::shared_ptr<Doc::Element> element) override {
        // Held by pointer, so the returned reference stays valid when the vector grows. The
        // child's raw pointer back to this factory holds because this factory owns the child. Two
        // calls for one element make two factories.
        return *inner.emplace_back(std::make_unique<PlainFactory>(std::move(element), this));
    }
    std::shared_ptr<Doc::Label> GetLabel(const std::string& label) override {
        return std::make_shared<Doc::Label>(label);
    }
    std::shared_ptr<Doc::Button> GetButton(const std::string& label, Action callback) override {
        return std::make_shared<Doc::Button>(label, std::move(callback));
    }
    std::shared_ptr<Doc::Toggle> GetToggle(const std::string& label, Callback<bool> callback,
                                           bool defaultValue) override {
        return Reporting(std::make_shared<Doc::Toggle>(label, defaultValue), callback);
    }
    std::shared_ptr<Doc::Toggle> GetToggle(const std::string& label, bool defaultValue,
                                           Callback<bool> callback) override {
        return GetToggle(label, callback, defaultValue);
    }
    // The unnamed string is ignored, so the toggle starts at defaultValue on each call.
    std::shared_ptr<Doc::Toggle> GetToggle(const std::string& label, const std::string&, Callback<bool> callback,
                                           bool defaultValue) override {
        return GetToggle(label, callback, defaultValue);
    }
    std::shared_ptr<Doc::TextField> GetTextField(const std::string& label) override {
        return GetTextField(label, {}, {});
    }
    std::shared_ptr<Doc::TextField> GetTextField(const std::string& label, const std::string& initialValue,
                                                 Callback<std::string> onChanged) override {
        return Reporting(std::make_shared<Doc::TextField>(label, initialValue), onChanged);
    }
    std::shared_ptr<Doc::Slider> GetSlider(const std::string& label) override {
        return std::make_shared<Doc::Slider>(label);
    }
    std::shared_ptr<Doc::Slider> GetSlider(const std::string& label, float low, float high, float value) override {
        auto slider = std::make_shared<Doc::Slider>(label, low, high);
        // Set before an overload below passes the slider to Reporting, so the starting value is
        // not reported as a change.
        slider->SetValue(value);
        return slider;
    }
    std::shared_ptr<Doc::Slider> GetSlider(const std::string& label, float value, Callback<float> callback) override {
        // A slider made without bounds runs from 0 to 1.
        return Reporting(GetSlider(label, 0, 1, value), callback);
    }
    std::shared_ptr<Doc::Slider> GetSlider(const std::string& label, const std::string&, float value,
                                           Callback<float> callback) override {
        return GetSlider(label, value, callback);
    }
    std::shared_ptr<Doc::DropdownField> GetDropdownField(const std::string& label, Callback<std::string> callback,
                                                         std::vector<std::string> choices) override {
        return Reporting(std::make_shared<Doc::DropdownField>(label, std::move(choices)), callback);
    }
    std::shared_ptr<Doc::Foldout> GetSubFoldout(const std::string& name) override {
        return std::make_shared<Doc::Foldout>(name);
    }
    // The action hangs on the button inside, so opening the foldout does not run it.
    std::shared_ptr<Doc::Foldout> GetConfirmation(const std::string& name, Action confirmed) override {
        auto foldout = GetSubFoldout(name);
        foldout->Add(GetButton("Confirm", std::move(confirmed)));
        return foldout;
    }
    std::shared_ptr<Doc::Element> GetCopiableValue(const std::string& label,
                                                   std::optional<std::string> value) override {
        return GetValueLabel(label, std::move(value), true);
    }
    std::shared_ptr<Doc::Element> GetValueLabel(const std::string& label, std::optional<std::string> value,
                                                bool copyable) override {
        auto box = GetRoundedBox();
        // An absent value differs from an empty one: for the label "Id" they read "Id: no value"
        // and "Id: ".
        box->Add(GetLabel(label + ": " + value.value_or("no value")));
        if (copyable) box->Add(GetButton("Copy", {}));
        return box;
    }
    std::shared_ptr<Halvex::IBoolStatusDisplay> GetBoolStatus(const std::string& name, bool value) override {
        return std::make_shared<BoolStatus>(name, value);
    }
    std::shared_ptr<Halvex::IProgressBar> GetProgressBar(const std::string&) override {
        throw InvalidOperationError("Only the tester panel makes this element.");
    }
    IElementFactory& GetRow(const std::string& name) override {
        auto row = GetRoundedBox();
        if (!name.empty()) row->Add(GetLabel(name));
        return GetFactory(row);
    }
    std::shared_ptr<Halvex::ILogFoldout> GetLogFoldout(const std::string&) override {
        throw InvalidOperationError("Only the tester panel makes this element.");
    }
    std::shared_ptr<Doc::Element> GetRoundedBox() override { return std::make_shared<Doc::Element>(); }

private:
    std::shared_ptr<Doc::Element> content;
    const PlainFactory* outer;
    std::vector<std::unique_ptr<PlainFactory>> inner;
    Event<> destroyed;
};

}  // namespace

std::unique_ptr<Halvex::IElementFactory> ShowSection() {
    const auto view = ShowDocument(R"(<ScrollView flexGrow="1"/>)").Root()->Query<Doc::ScrollView>();
    // The null outer ends the IsBranchExpanded walk here. Factories handed out further down belong
    // to this one, so the caller must keep it while using them.
    return std::make_unique<PlainFactory>(view->AddNew<Doc::Foldout>("Section", true), nullptr);
}

}  // namespace sw::test
