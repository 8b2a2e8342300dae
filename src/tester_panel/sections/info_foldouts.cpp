/*
 * Fills four sections of the tester panel with facts about the build, the device, the ads setup
 * and the user. Each FillContent reads its source when the section is built and adds labels and
 * copiable rows to the factory it is given, so the rows keep the values of that moment. Lists that
 * are worth sending as a whole also get a button that copies them as one text. That text is put
 * together beforehand and kept by the button.
 */
#include "tester_panel/sections/info_foldouts.h"

#include "ads/applovin_max/almax_config.h"
#include "ads/extension_points.h"
#include "base/format.h"
#include "base/type_builder.h"
#include "engine/log/engine_log.h"
#include "engine/storage/folders.h"
#include "engine/system/app_info.h"
#include "engine/system/device.h"
#include "framework/attribution/attribution.h"
#include "framework/core/core.h"
#include "framework/services/metadata/system_locale_provider.h"
#include "framework/tester/element_factory_extensions.h"
#include "framework/utility/core_module_info.h"
#include "platform/mediation_sdk.h"
#include "platform/sdk.h"

namespace sw::Halvex::TesterGUI {
namespace {

// The button owns its text, so a press copies what was true when the section was filled. The log
// line is kept as a bare pointer and must outlive the button, which string literals do.
void AddCopyButton(IElementFactory& factory, const std::string& label, std::string text, const char* logLine) {
    AddButton(factory, label, [text = std::move(text), logLine] {
        Input::SetClipboardText(text);
        EngineLog::Info(logLine);
    });
}

/// The usual stream goes without saying.
std::string StreamSuffix(const CoreModuleData& data) {
    // A stream "alpha" gives " / alpha", while "beta" gives nothing.
    return data.Stream() == "beta" ? "" : " / " + data.Stream().value_or("");
}

// An empty list ends in a label, since a copy button would have only the heading to copy.
void AddAdapters(IElementFactory& factory) {
    const auto adapters = Advertisements::AlMaxAdapterVersionInfo::AdapterList();
    if (adapters.empty()) {
        AddLabel(factory, "Adapter info not available.\nThis is normal when running in editor.");
        return;
    }
    std::string text = "Android adapters:\n";
    for (const auto& adapter : adapters) text += adapter.name + ": " + adapter.version + "\n";
    // Moves the text away, so the rows below are built from the list again. An adapter "X" of
    // version "1.2" is "X: 1.2" in the copied text and "X 1.2" in its row.
    AddCopyButton(factory, "Copy adapter versions:", std::move(text), "Copied adapter info");
    for (const auto& adapter : adapters) AddCopiableValue(factory, "", adapter.name + " " + adapter.version);
}

}  // namespace

void ModuleInfoFoldout::Describe(TypeBuilder<ModuleInfoFoldout>& type) {
    type.Base<ITesterGUIFoldout>();
}

void ModuleInfoFoldout::FillContent(IElementFactory& factory) {
    // One list serves both the copied text and the rows, which keeps them in the same order.
    const std::vector<CoreModuleData> modules = CoreModuleInfo::ModulesSorted();
    std::string text = "Core Module Versions:\n";
    for (const CoreModuleData& data : modules) {
        text += Format("{0} : {1}", data.displayName, data.GetVersion()) + StreamSuffix(data) + "\n";
    }
    AddCopyButton(factory, "Copy versions to clipboard", std::move(text), "Module versions Copied to clipboard:\n");
    for (const CoreModuleData& data : modules) {
        // The row has the display name as its label and the module's id in its value, whereas the
        // copied text holds the display name alone.
        AddCopiableValue(factory, data.displayName, Format("{0} {1}", data.id, data.GetVersion()) + StreamSuffix(data));
    }
}

void BasicAppInfoFoldout::Describe(TypeBuilder<BasicAppInfoFoldout>& type) {
    type.Base<ITesterGUIFoldout>();
}

void BasicAppInfoFoldout::FillContent(IElementFactory& factory) {
    AddLabel(factory, "Region: " + SystemLocaleProvider::regionInfo.twoLetterIsoRegionName);
    AddLabel(factory, Format("Language: {0}", Device::Facts().locale.LanguageName()));
    AddLabel(factory, Format("Platform: {0}", AppInfo::platformName));
    // The installer can be unknown, and then the row is left out rather than shown empty.
    if (!AppInfo::InstallerName().empty()) AddLabel(factory, "Installer: " + AppInfo::InstallerName());
    AddLabel(factory, Format("Company name: {0}", AppInfo::companyName));
    AddCopiableValue(factory, "Product Name", std::string(AppInfo::productName));
    AddCopiableValue(factory, "Engine version", std::string(AppInfo::engineVersion));
    AddCopiableValue(factory, "Operating system", Device::Facts().operatingSystem);
    AddCopiableValue(factory, "Version:", AppInfo::Version());
    AddCopiableValue(factory, "Persistent Data Path", Folders::Persistent().string());
    AddCopiableValue(factory, "Console log path", EngineLog::FilePath().string());
}

void ApplovinMaxFoldout::Describe(TypeBuilder<ApplovinMaxFoldout>& type) {
    type.Base<ITesterGUIFoldout>();
}

void ApplovinMaxFoldout::FillContent(IElementFactory& factory) {
    const auto node = Core::GetConfigNode<Advertisements::AlmaxConfigNode>();
    AddCopiableValue(factory, "Applovin ID", node->appLovinId);
    AddCopiableValue(factory, "Banner ID", node->bannerId);
    AddCopiableValue(factory, "Video ID", node->videoId);
    AddCopiableValue(factory, "Interstitial ID", node->interstitialId);
    AddCopiableValue(factory, "App Open ID", node->appOpenAdId);
    AddCopiableValue(factory, "AdMob ID", node->adMobAppId);
    // The SDK is looked up when the button is pressed, not while the section is being filled.
    AddButton(factory, "MAX Debugger", [] { Platform::Sdk<Platform::MediationSdk>().ShowMediationDebugger(); });
    AddAdapters(factory);
}

void UserJourneyFoldout::Describe(TypeBuilder<UserJourneyFoldout>& type) {
    type.Base<ITesterGUIFoldout>();
}

void UserJourneyFoldout::FillContent(IElementFactory& factory) {
    // The attribution service is asked only when there is no user journey service, and the label
    // tells which of them gave the id. With neither, nothing is added, and DocumentBinding leaves
    // a section without children out of the panel.
    if (const Ref journey = Core::GetService<Advertisements::IUserJourneyService>()) {
        AddCopiableValue(factory, "User Id (User Journey)", journey->UserId());
    } else if (const Ref attribution = Core::GetService<IAttributionService>()) {
        AddCopiableValue(factory, "User Id (Attribution Service)", attribution->UniqueDeviceId());
    }
}

}  // namespace sw::Halvex::TesterGUI
