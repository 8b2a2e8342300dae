/*
 * Fills the sections that act on the running application: cleaning up storage, quitting or
 * restarting the core, custom parameters, and the time scale and frame rate. Handlers run long
 * after FillContent has returned, so they hold Refs to what they touch. Values set by code go to a
 * slider through MoveSilently, while the tester's own moves arrive through its change handlers.
 * The frame rate noise depends on that difference.
 */
#include "tester_panel/sections/tool_foldouts.h"

#include <filesystem>

#include "base/clock.h"
#include "base/format.h"
#include "base/random.h"
#include "base/rounding.h"
#include "engine/engine.h"
#include "engine/log/engine_log.h"
#include "engine/scene/scene.h"
#include "engine/storage/folders.h"
#include "engine/storage/preferences.h"
#include "framework/core/core.h"
#include "framework/tester/custom_parameter.h"
#include "framework/tester/test_crash.h"
#include "tester_panel/shell/element_factory.h"
#include "tester_panel/shell/tester_gui_service.h"

namespace sw::Halvex::TesterGUI {
namespace {

namespace fs = std::filesystem;

constexpr std::pair<float, float> timeScaleRange{0, 2};
constexpr std::pair<float, float> frameRateRange{5, 60};
constexpr std::pair<float, float> noiseWaitSeconds{0.4f, 1};
constexpr std::pair<int, int> noiseFrameRates{45, 60};
constexpr std::pair<const char*, float> timeButtons[] = {
    {"Freeze time", 0}, {"Normal time", 1}, {"Time Scale=0.25", 0.25f}, {"Time Scale=2", 2}, {"Time Scale=4", 4},
};

/// Keeps the folder itself, and removes links without following them. Returns the line to report.
std::string ClearPersistentData() {
    try {
        // Lists the folder completely before removing anything, because changing a directory
        // during its iteration leaves open what the iterator still finds.
        const std::vector<fs::path> entries(fs::directory_iterator(Folders::Persistent()), {});
        for (const fs::path& entry : entries) fs::remove_all(entry);
        return "Cleared the persistent data folder";
    } catch (const fs::filesystem_error& error) {
        // The first failure ends the loop, so entries before it are already gone.
        return Format("Could not clear the persistent data folder: {0}", error);
    }
}

// The rate is set even when the slider is gone. The silent move keeps the slider's handlers from
// taking this for a move by the tester, which would clear notMoved.
void ApplyFrameRate(const Ref<Doc::Slider>& slider, int frameRate) {
    Engine::targetFrameRate = frameRate;
    if (slider) MoveSilently(*slider, static_cast<float>(frameRate));
}

}  // namespace

void CleanupFoldout::Describe(TypeBuilder<CleanupFoldout>& type) {
    type.Base<ITesterGUIFoldout>();
}

void CleanupFoldout::FillContent(IElementFactory& factory) {
    const Ref section = &factory;
    AddLabel(factory, Folders::Persistent());
    AddConfirmation(factory, "Clear Persistent Data Path", [section] { section->LogResult(ClearPersistentData()); });
    AddConfirmation(factory, "Clear Preferences", [section] {
        // The panel's own memory goes as well, such as the visibility key that ShouldShowOnStart
        // reads.
        Preferences::DeleteAll();
        Preferences::Save();
        section->LogResult("Cleared the preferences");
    });
    AddConfirmation(factory, "CrashTest", [section] {
        // Reported first, as nothing after the crash can be relied on to run.
        section->LogResult("Starting crash test (Android only)");
        RaiseTestCrash();
    });
    AddConfirmation(factory, "Quit", Engine::RequestQuit);
    AddButton(factory, "Core Reinit", [] {
        EngineLog::Info("Re-initializing Core");
        // Initialize is handed over as a callback, so Deinitialize decides when the new start may
        // begin.
        Core::Deinitialize([] { Core::Initialize(); });
    });
}

void CustomParameters::Describe(TypeBuilder<CustomParameters>& type) {
    type.Base<ITesterGUIFoldout>();
    // Hidden unless an entry in the visibility configuration enables it.
    DefaultVisibilityAttribute(false).ApplyTo(type);
}

void CustomParameters::FillContent(IElementFactory& factory) {
    // The scenes are searched once, so a parameter that appears later has no slider until the
    // section is filled again.
    const std::vector<Ref<ICustomParameter>> parameters = Scenes::FindComponents<ICustomParameter>();
    if (parameters.empty()) {
        AddLabel(factory, "No custom parameter listeners found \n Add ParameterReceiver to the scene");
        factory.Content()->SetDisplayed(false);
    }
    for (const Ref<ICustomParameter>& parameter : parameters) {
        // A parameter without a carrier gets no label but still its slider.
        if (parameter->Carrier()) AddLabel(factory, "[" + parameter->CarrierName() + "] " + parameter->ParameterName());
        AddRangeSlider(factory, "", parameter->Range(), parameter->Value(),
                       WhileAlive(parameter, [parameter](float value) { parameter->SetValue(value); }));
    }
}

void TimeFoldout::Describe(TypeBuilder<TimeFoldout>& type) {
    type.Base<ITesterGUIFoldout>();
}

void TimeFoldout::FillContent(IElementFactory& factory) {
    const auto scaleLabel = AddLabel(factory, "Time scale:");
    timeScaleSlider =
        AddRangeSlider(factory, "Time Scale:", timeScaleRange, Clock::TimeScale(), [scaleLabel](float scale) {
            Clock::SetTimeScale(scale);
            scaleLabel->SetText(Format("Time scale: {0}", scale));
        });

    const auto rateLabel = AddLabel(factory, "Target Frame Rate");
    frameRateSlider = AddFrameRateSlider(factory);
    // The label shows the rate that the handler in AddFrameRateSlider sets, so it counts on that
    // earlier subscription being called first.
    frameRateSlider->changed.Subscribe(this, [this, rateLabel] {
        notMoved = false;
        rateLabel->SetText(Format("Target Frame Rate ={0}", Engine::targetFrameRate));
    });

    for (const auto& [label, scale] : timeButtons)
        AddButton(factory, label, [self = Ref(this), scale] { self->SetTime(scale); });
}

void TimeFoldout::SetTime(float timeScale) {
    if (timeScaleSlider) MoveSilently(*timeScaleSlider, timeScale);
    // Takes the argument and not the slider's value, so that a button's 4 reaches the clock
    // although the slider ends at 2.
    Clock::SetTimeScale(timeScale);
}

void TimeFoldout::SetFrameRate(int frameRate) {
    ApplyFrameRate(frameRateSlider, frameRate);
}

Task<> TimeFoldout::FrameRateNoise(Ref<Doc::Slider> slider) {
    // Nothing sets notMoved back to true, so after a move by the tester a later call ends at once.
    while (notMoved && slider) {
        co_await GameDelay(Random::Range(noiseWaitSeconds.first, noiseWaitSeconds.second));
        // Checked again, because the tester may have moved the slider, or it may have gone, during
        // the wait.
        if (notMoved && slider) SetFrameRate(Random::Range(noiseFrameRates.first, noiseFrameRates.second));
    }
}

std::shared_ptr<Doc::Slider> AddFrameRateSlider(IElementFactory& factory) {
    // Starts at the top of the range, 60. The handler is subscribed separately below because it
    // needs the finished slider.
    auto slider = AddRangeSlider(factory, "Target Frame Rate", frameRateRange, frameRateRange.second, {});
    // A Ref rather than the shared pointer, as a slider owned by its own handler would never be
    // freed.
    slider->changed.Subscribe([self = Ref(slider.get())](const Doc::Change<float>& change) {
        // A move to 47.8 sets 47 and puts the slider back on 47.
        ApplyFrameRate(self, TruncateToInt(change.value));
        DisplayStatusViaService(Format("Set target frame rate = {0} ", Engine::targetFrameRate));
    });
    return slider;
}

}  // namespace sw::Halvex::TesterGUI
