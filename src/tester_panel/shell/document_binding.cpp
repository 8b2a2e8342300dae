/*
 * Connects a loaded layout document to the tester panel's service. The constructor finds the
 * areas, fills the frame, restores the two sliders from their stored values, and then puts in the
 * console and the sections. After that the change handlers apply and store what the tester sets,
 * and KeepClear runs on the component host's frame event to pad the background around the banner
 * and the frame graph. The areas can be missing from a layout, so the methods check them before
 * use, while the background and the close button are required.
 */
#include "tester_panel/shell/document_binding.h"

#include <algorithm>
#include <cmath>

#include "base/type_builder.h"
#include "engine/render/screen.h"
#include "engine/system/app_info.h"
#include "engine/ui/document/document.h"
#include "engine/ui/document/scroll_view.h"
#include "framework/core/component_host.h"
#include "framework/core/core.h"
#include "framework/logging/log.h"
#include "tester_panel/console/console_foldout.h"
#include "tester_panel/console/output_panel.h"
#include "tester_panel/sections/fps_counter_service.h"
#include "tester_panel/shell/config_node.h"
#include "tester_panel/shell/element_factory.h"
#include "tester_panel/shell/prefs_param.h"
#include "tester_panel/shell/tester_gui_service.h"
#include "tester_panel/shell/ui_styles.h"

namespace sw::Halvex::TesterGUI {
namespace {

// Stored values are found by these keys, so a changed key starts again from the default.
constexpr const char* layoutScaleKey = "TESTERGUI_LAYOUT";
constexpr const char* dpiKey = "TESTERGUI_DPI";
constexpr const char* expandedSectionKey = "FoldoutPref";
constexpr float defaultLayout = 34;
constexpr float defaultDpi = 160;
constexpr float bannerHeightDp = 50;
/// The most of the screen's height that the panel gives up for the frame graph; a larger graph is drawn over.
constexpr float largestGraphRoom = 0.3f;
// In percent of the width, for the tools area; the output area gets the rest.
constexpr std::pair<float, float> layoutScaleRange{20, 80};
constexpr std::pair<float, float> dpiScaleRange{60, 300};

// For elements that the panel cannot do without. Optional ones are looked up with Query and
// skipped when absent.
template <class T>
T& Require(const Doc::Element& root, const char* name) {
    if (const auto element = root.Query<T>(name)) return *element;
    throw InvalidOperationError(Format("The layout has no element '{0}'.", name));
}

/// Moves the slider to the stored value, which those who already listen to it hear as a change.
void BindToSetting(Doc::Slider& slider, const char* key, float defaultValue) {
    // Done before StoreChanges, so that restoring a value does not store it again.
    slider.SetValue(FloatParam(key, defaultValue).Value());
    StoreChanges(slider, key);
}

}  // namespace

DocumentBinding::DocumentBinding(Doc::Document& document, TesterGUIService& itsService) : service(itsService) {
    const Ref<Doc::Element> root = document.Root();
    outputArea = root->Query(UIObjectNames::outputPanelName);
    toolsArea = root->Query(UIObjectNames::toolbarPanelName);
    background = root->Query(UIObjectNames::background);
    // Has to be set before KeepClear, which does nothing without a document.
    this->document = &document;
    BindFrame(*root);
    if (Core::componentHost) Core::componentHost->frame.Subscribe(this, &DocumentBinding::KeepClear);
    // Pads at once instead of waiting for the first frame event, and also when there is no
    // component host.
    KeepClear();
    BindSplitSlider(*root);
    BindDpiSlider(document);
    // Without a tools area the console is left out too, not just the sections.
    if (!toolsArea) return;
    InsertConsole();
    AddSections();
    // The tools area may be the scroll view itself or contain it.
    Ref<Doc::ScrollView> view = toolsArea.As<Doc::ScrollView>();
    if (!view) view = toolsArea->Query<Doc::ScrollView>();
    if (view) view->showsHorizontalBar = false;
}

// Defined here, where FoldoutFactory is complete, as destroying the factories requires.
DocumentBinding::~DocumentBinding() = default;

void DocumentBinding::KeepClear() {
    if (!background || !document) return;
    const float screenHeight = Screen::Size().y;
    // A banner is 50 dp high, at the bottom of the screen.
    float top = 0;
    // In screen pixels: with a default of 160, a screen of 320 dpi gives 50 * 320 / 160 = 100.
    float bottom = bannerHeightDp * Screen::Dpi() / Doc::PanelSettings::defaultDpi;
    const Ref graph = Core::GetService<FpsCounterService>();
    if (graph && graph->IsVisible()) {
        // From the screen's top, in its pixels.
        const Rect& area = graph->Displayer().CurrentRect();
        // The half of the screen that holds the graph's centre decides which side gives way. On a
        // screen 2000 high, a graph from 20 to 420 has its centre at 220 and takes 420 from the
        // top, within the limit of 600. One from 1500 to 1900 takes 500 from the bottom, which
        // replaces the banner's 100 instead of adding to it.
        const bool isAbove = area.Center().y < screenHeight / 2;
        const float room = isAbove ? area.max.y : screenHeight - area.min.y;
        // Whatever its edges, the close button and the last row stay in reach.
        if (room <= largestGraphRoom * screenHeight) isAbove ? top = room : bottom = std::max(bottom, room);
    }
    const auto settings = document->GetPanelSettings();
    // Turns pixels into panel units: 420 pixels at 320 dpi with a reference of 160 become 210. The
    // DPI slider changes the reference, so the padding is worked out anew on each call.
    const float toPanel = (settings ? settings->referenceDpi : Doc::PanelSettings::defaultDpi) / Screen::Dpi();
    const Doc::Sides<float>& padding = background->InlineStyle().padding;
    const auto differs = [](const Doc::Property<float>& side, float value) {
        // A side that was never set counts as different, so the first call writes the padding even
        // if it is 0.
        return !side.IsSet() || std::abs(*side - value) > 0.5f;
    };
    // Editing the style restyles the whole tree below it, so only a change does.
    if (differs(padding.top, top * toPanel) || differs(padding.bottom, bottom * toPanel)) {
        Doc::Sides<float>& edited = background->EditStyle().padding;
        edited.top = top * toPanel;
        edited.bottom = bottom * toPanel;
    }
}

void DocumentBinding::BindFrame(const Doc::Element& root) {
    if (const auto header = root.Query<Doc::Label>(UIObjectNames::appHeaderLabel)) {
        header->SetText(Format("{0} {1} \n{2}  ", AppInfo::productName, AppInfo::Version(), AppInfo::PackageId()));
    }
    constexpr float grey = UIStyles::baseBgLuma;
    Require<Doc::Element>(root, UIObjectNames::background).EditStyle().backgroundColor =
        Color{grey, grey, grey, service.ConfigNode().displayConfiguration.backgroundOpacity};
    // The handler uses the service alone and nothing of this binding.
    Require<Doc::Button>(root, UIObjectNames::closeButtonName).clicked.Subscribe(this, [&panel = service] {
        panel.Hide();
    });
}

void DocumentBinding::BindSplitSlider(const Doc::Element& root) {
    const auto slider = root.Query<Doc::Slider>(UIObjectNames::consolePosSliderName);
    if (!slider) return;
    // The range comes before the stored value, which is then placed within the right limits.
    slider->SetRange(layoutScaleRange.first, layoutScaleRange.second);
    slider->changed.Subscribe(this, [this](const Doc::Change<float>& change) {
        ApplySplit(change.value);
        service.DisplayStatus(Format("Layout split {0}", change.value));
    });
    BindToSetting(*slider, layoutScaleKey, defaultLayout);
    // Applied directly as well, for a slider that already stood at the stored value and so may
    // have reported no change.
    ApplySplit(slider->Value());
}

void DocumentBinding::ApplySplit(float toolsPercent) {
    // A value of 34 gives the tools 34 percent and the output 66.
    if (outputArea) outputArea->EditStyle().width = Doc::Length::Percent(100 - toolsPercent);
    if (toolsArea) toolsArea->EditStyle().width = Doc::Length::Percent(toolsPercent);
}

void DocumentBinding::BindDpiSlider(Doc::Document& document) {
    const auto slider = document.Root()->Query<Doc::Slider>(UIObjectNames::screenScaleSliderName);
    if (!slider) return;
    const auto settings = document.GetPanelSettings();
    slider->SetRange(dpiScaleRange.first, dpiScaleRange.second);
    slider->changed.Subscribe(this, [this, settings](const Doc::Change<float>& change) {
        if (settings) settings->referenceDpi = change.value;
        service.DisplayStatus(Format("Setting dpi: {0}", change.value));
    });
    BindToSetting(*slider, dpiKey, defaultDpi);
    // The settings outlive the tree, so they may hold a value that has since been cleared from the preferences.
    if (settings) settings->referenceDpi = slider->Value();
}

void DocumentBinding::InsertConsole() {
    if (!outputArea) return Log::InfoFormat("[{0}] No output element found.", "TesterGUIService");
    // The layout's own scroll view only holds the place of the console that the service supplies.
    if (const auto placeholder = outputArea->Query<Doc::ScrollView>()) placeholder->RemoveFromParent();
    OutputPanel& console = service.Console();
    outputArea->Add(console.GetVisualElement());
    console.SetConsoleContainer(outputArea);
    console.SetIsVisible(service.ConfigNode().console.showConsole);
}

void DocumentBinding::AddSections() {
    toolsArea->Clear();
    const StringParam lastExpanded(expandedSectionKey);
    for (const auto& section : service.ToolFoldouts()) {
        // Caught for each section, so one that fails is logged and the others still appear. The
        // failing one stays out of the tools area, because AddSection adds the foldout last.
        try {
            AddSection(*section, section->Name() == lastExpanded.Value());
        } catch (const std::exception& error) {
            Log::ErrorFormat("[TesterGUI] Exception while getting foldout content for {0}: {1}",
                             InstanceOf(section).type->FullName(), error);
        }
    }
}

void DocumentBinding::AddSection(ITesterGUIFoldout& section, bool isExpanded) {
    // The list keeps the factory alive after this call, for handlers that hold a Ref to it. The
    // object stays in place when the list grows, since only the pointer to it moves.
    FoldoutFactory& factory = *factories.emplace_back(std::make_unique<FoldoutFactory>(section));
    const auto foldout = factory.Foldout();
    // Set before subscribing, so that reopening a section does not count as the tester's choice.
    foldout->SetValue(isExpanded);
    foldout->changed.Subscribe([name = section.Name()](const Doc::Change<bool>& change) {
        // Closing stores nothing, so the section opened last is expanded next time even if it was
        // closed again.
        if (change.value) StringParam::Store(expandedSectionKey, name);
    });
    if (auto* consoleSection = dynamic_cast<ConsoleFoldout*>(&section))
        service.Console().consoleFoldout = consoleSection;
    section.FillContent(factory);
    // A section that added nothing is left out, such as UserJourneyFoldout without either of its
    // services.
    if (foldout->ChildCount() > 0) toolsArea->Add(foldout);
}

}  // namespace sw::Halvex::TesterGUI
