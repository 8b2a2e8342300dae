#pragma once

#include <string>
#include <vector>

#include "base/enum.h"
#include "base/geometry.h"
#include "framework/config/config_node.h"

namespace sw::Halvex::TesterGUI {

enum class ScreenCorner { TopLeft, BottomLeft, TopRight, BottomRight, None };
SW_DESCRIBE_ENUM(ScreenCorner, TopLeft, BottomLeft, TopRight, BottomRight, None)

struct GeneralConfiguration {
    static void Describe(TypeBuilder<GeneralConfiguration>& type);

    bool showOnStartup = false;
    /// No opening at the start, no gesture and no capture. An explicit `Show` still works.
    bool disableTesterGUI = false;
    bool rememberStateBetweenSessions = true;
};

struct LauncherConfiguration {
    static void Describe(TypeBuilder<LauncherConfiguration>& type);

    /// Fewer than three turn the gesture off.
    std::vector<ScreenCorner> sequence{ScreenCorner::TopLeft, ScreenCorner::TopRight, ScreenCorner::BottomRight,
                                       ScreenCorner::BottomLeft, ScreenCorner::TopLeft};
    /// As a fraction of the screen's width, and of its height.
    float cornerSize = 0.2f;
};

struct DisplayConfiguration {
    static void Describe(TypeBuilder<DisplayConfiguration>& type);

    float sortingOrder = 100;
    std::string panelSettingsFileName = "TesterGUI_PanelSettings";
    /// The layout resource.
    std::string uxmlFileName = "TesterGUI_Layout";
    bool showAutoScrollOnMain = true;
    float backgroundOpacity = 0.7f;
};

struct ColorFilterConfiguration {
    static void Describe(TypeBuilder<ColorFilterConfiguration>& type);

    std::string filterString = "MovraSelector";
    Color color = Colors::green;
    /// Not configured: it follows the preset's switch in the console's section.
    bool enabled = true;
};

struct ConsoleConfiguration {
    static void Describe(TypeBuilder<ConsoleConfiguration>& type);

    bool showConsole = true;
    /// 0 or less keeps every message.
    int bufferLength = 3000;
    int bufferRemoveChunk = 100;
    /// In characters; negative for no limit.
    int maxMessageLen = 300;
    std::vector<ColorFilterConfiguration> colorFilters{
        {"MovraSelector", {0.2f, 0.7f, 0.2f, 1}, false}, {"Advertisements", {0.6f, 0.4f, 0.8f, 1}, false},
        {"[Engine]", {0.8f, 0.2f, 0.7f, 1}, false},      {"CrossPromotion", {0.6f, 0.4f, 0.4f, 1}, false},
        {"the", {0.6f, 0.7f, 0.4f, 1}, false},
    };
    std::vector<std::string> predefinedFilters{"MovraSelector", "Advertisements", "CrossPromotion", "[Engine]",
                                               "error"};
};

struct FPSCounterSettings {
    static void Describe(TypeBuilder<FPSCounterSettings>& type);

    /// Measures from the start, not only once the panel has been shown.
    bool captureInTheBackground = true;
    /// Also the texture's width.
    int sampleCount = 240;
    int textureHeight = 40;
    Color plotColor = Colors::green;
    Color guidesColor{0.2f, 0.7f, 0.7f, 0.5f};
    Color bgColor{0.12f, 0.4f, 0.3f, 0.6f};
    Color bgColorAlt{0.4f, 0.5f, 0.5f, 0.6f};
    Color markerColor{0.9f, 0.2f, 0.2f, 1};
    /// x, y, width and height, in fractions of the screen from its top left corner.
    Vec4 initialRectNormalized{0.01f, 0.01f, 0.98f, 0.2f};
    int fontSize = 20;
    float opacity = 0.6f;
    /// Seconds of real time.
    float textureRefreshInterval = 0.1f;
};

struct FoldoutVisibilityPreference {
    static void Describe(TypeBuilder<FoldoutVisibilityPreference>& type);

    /// Like `enabledByDefault`, only for the reader of the configuration.
    std::string foldoutType;
    /// The section's class, without namespaces.
    std::string foldoutName;
    bool enabled = false;
    bool enabledByDefault = false;
};

struct FoldoutVisibility {
    static void Describe(TypeBuilder<FoldoutVisibility>& type);

    static bool GetDefaultEnabledStatus(const Type& section);
    /// The first entry that names the section decides.
    bool ShouldDisplayFoldout(const Type& section) const;

    std::vector<FoldoutVisibilityPreference> foldoutStatus;
};

class IConfigProvider {
public:
    virtual ~IConfigProvider() = default;

    virtual const DisplayConfiguration& GetDisplayConfiguration() const = 0;
    virtual const FPSCounterSettings& GetFpsCounterSettings() const = 0;
    virtual const GeneralConfiguration& GetGeneralConfiguration() const = 0;
    virtual const LauncherConfiguration& GetLauncherConfiguration() const = 0;
    virtual const ConsoleConfiguration& GetConsoleConfiguration() const = 0;
    virtual const FoldoutVisibility& GetEnabledStatusConfiguration() const = 0;
};

class TesterGUIConfigNode final : public ConfigNode, public IConfigProvider {
public:
    static constexpr std::string_view configKey = "TesterGUIConfigNode";
    static constexpr std::string_view defaultNodeFileName = "Tester GUI Config Node";
    /// 1 while the panel is open, and 0 once the user has closed it.
    static constexpr std::string_view visibilityPrefsKey = "TesterGUIVisibilityKey";

    static void Describe(TypeBuilder<TesterGUIConfigNode>& type);
    std::string_view Key() const override { return configKey; }

    bool ShouldShowOnStart() const;

    const DisplayConfiguration& GetDisplayConfiguration() const override { return displayConfiguration; }
    const FPSCounterSettings& GetFpsCounterSettings() const override { return fpsCounterSettings; }
    const GeneralConfiguration& GetGeneralConfiguration() const override { return generalConfiguration; }
    const LauncherConfiguration& GetLauncherConfiguration() const override { return launcherConfiguration; }
    const ConsoleConfiguration& GetConsoleConfiguration() const override { return console; }
    const FoldoutVisibility& GetEnabledStatusConfiguration() const override { return enabledStatusConfiguration; }

    GeneralConfiguration generalConfiguration;
    LauncherConfiguration launcherConfiguration;
    DisplayConfiguration displayConfiguration;
    ConsoleConfiguration console;
    FPSCounterSettings fpsCounterSettings;
    FoldoutVisibility enabledStatusConfiguration;
};

}  // namespace sw::Halvex::TesterGUI
