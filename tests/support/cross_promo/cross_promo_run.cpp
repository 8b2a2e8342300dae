/*
 * Runs cross promotion against recording doubles of its waterfall source and click target. The
 * configuration picks the source by type name, so `StartCrossPromo` registers both doubles before
 * the services start. An entry from `EntryFor` holds addresses alone; a test calls `ServeCreative`
 * for those files that should be found.
 */
#include "support/cross_promo/cross_promo_run.h"

#include "base/format.h"
#include "cross_promo/register_types.h"
#include "engine/settings.h"
#include "support/sandbox/sandbox_run.h"

namespace sw::test {

using namespace Halvex::CrossPromo;

void ScriptedWaterfallSource::Describe(TypeBuilder<ScriptedWaterfallSource>& type) {
    type.Base<IWaterfallsSource>();
}

void RecordingClickTarget::Describe(TypeBuilder<RecordingClickTarget>& type) {
    type.Base<IClickTarget>();
}

std::string CrossPromoConfig(std::string_view members) {
    // Doubled braces come out single. With no members the result is {"CrossPromo":
    // {"waterfallsSource": "test.ScriptedWaterfallSource"}}; the comma comes with the members,
    // since JSON allows none before a closing brace.
    return Format(R"({{"CrossPromo": {{"waterfallsSource": "test.ScriptedWaterfallSource"{0}{1}}}}})",
                  members.empty() ? "" : ", ", members);
}

void StartCrossPromo(std::string_view configOverrides) {
    TypeRegistry::Global().Add<ScriptedWaterfallSource, RecordingClickTarget>();
    RegisterTypes(TypeRegistry::Global());
    StartServices(configOverrides);
}

CrossPromoService& CrossPromo() {
    const Ref<CrossPromoService> service = Halvex::Core::GetService<CrossPromoService>();
    if (!service) throw Error("The cross-promotion service is not running.");
    return *service;
}

std::string CreativeUrl(const std::string& file) {
    return Settings::Get("files.url") + file;
}

void ServeCreative(const std::string& file) {
    ServeFile(file, "creative " + file);
}

WaterfallEntry EntryFor(const std::string& game, const std::string& placement, bool withHtml) {
    WaterfallEntry entry;
    entry.internalId = "com.sandbox." + game;
    entry.displayName = game;
    entry.targetPlacement = placement;
    if (withHtml) entry.hostAssetUrl = CreativeUrl(game + ".html");
    entry.contentAssetsUrl["video"] = CreativeUrl(game + ".mp4");
    return entry;
}

}  // namespace sw::test
