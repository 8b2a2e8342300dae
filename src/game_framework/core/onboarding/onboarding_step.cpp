/*
 * Runs a saved chain of onboarding steps. Begin and Complete each set a flag on the step and then
 * raise an event; the database listens to both and writes the flags of its whole list. At creation
 * the database loads the flags and then subscribes, and at its start it begins the started but
 * uncompleted steps again, so that their listeners and messages come back after a restart.
 */
#include "game_framework/core/onboarding/onboarding_step.h"

#include "engine/log/engine_log.h"
#include "game_framework/core/onboarding/onboarding_message.h"
#include "game_framework/core/timing/invoker.h"

namespace sw::KVT {
namespace {

constexpr float messageDelaySeconds = 1;
constexpr std::string_view saveStore = "onboarding";
constexpr std::string_view saveKey = "steps";

// Turns a missing step into an ArgumentError that names the id, so callers can use the result
// without a check.
OnboardingStep& Resolve(const OnboardingStepReference& reference) {
    const auto step = reference.Data();
    if (!step) throw ArgumentError(Format("There is no onboarding step with the id \"{0}\".", reference.type));
    return *step;
}

}  // namespace

void OnboardingStep::Describe(TypeBuilder<OnboardingStep>& builder) {
    builder.Base<BaseComponentType>();
    builder.Field("uiMessage", &OnboardingStep::uiMessage);
    builder.Field("automaticNextStep", &OnboardingStep::automaticNextStep);
    builder.Field("nextStep", &OnboardingStep::nextStep);
    builder.Field("debug", &OnboardingStep::debug);
    builder.Field("onStarted", &OnboardingStep::onStarted);
    builder.Field("onCompleted", &OnboardingStep::onCompleted);
    builder.Field("isStarted", &OnboardingStep::isStarted);
    builder.Field("isCompleted", &OnboardingStep::isCompleted);
    builder.Action("Begin", &OnboardingStep::Begin);
    // A pointer to member carries no default arguments, so this lambda supplies the variant
    // without a location. The plus turns it into a plain function pointer.
    builder.Action("Begin", +[](OnboardingStep& self) { self.Begin(); });
    builder.Action("Complete", &OnboardingStep::Complete);
}

void OnboardingStep::Begin(Ref<SceneObject> location) {
    if (debug) EngineLog::Info(Format("OnBoarding {0} BEGIN ({1})", type, isCompleted));
    if (isCompleted) return;
    // Set before the event, because the database saves from inside it and would otherwise store
    // the step as not started.
    isStarted = true;
    onStarted.Raise(location);
    if (!uiMessage.empty()) CInvoker::InvokeDelayed(WhileAlive(this, [this] { ShowMessage(); }), messageDelaySeconds);
}

void OnboardingStep::ShowMessage() {
    // Once the step is completed, nothing would hide the message again.
    if (!isCompleted && UIOnboardingMessage::instance) UIOnboardingMessage::instance->Show(uiMessage, false);
}

void OnboardingStep::Complete() {
    if (debug) EngineLog::Info(Format("OnBoarding {0} COMPLETE ({1}) ({2})", type, isStarted, isCompleted));
    if (!isStarted || isCompleted) return;
    // Set before the event for the same reason as in Begin; it also makes a listener that calls
    // Complete again return at once.
    isCompleted = true;
    onCompleted.Raise();
    if (!uiMessage.empty() && UIOnboardingMessage::instance) UIOnboardingMessage::instance->Hide();
    // The reference is looked up only when the chain goes on by itself, so a step without the flag
    // may leave nextStep unset.
    if (automaticNextStep) Resolve(nextStep).Begin();
}

void OnboardingStep::SetMessage(std::string_view text) {
    if (!text.empty() && UIOnboardingMessage::instance) UIOnboardingMessage::instance->SetMessage(text);
}

Json OnboardingStep::SerializeJSON() const {
    return {{"type", type}, {"isStarted", isStarted}, {"isCompleted", isCompleted}};
}

void OnboardingStep::DeserializeJSON(const Json& node) {
    // An absent key leaves its flag as it is.
    if (node.contains("isStarted")) isStarted = FromJson<bool>(node["isStarted"]);
    if (node.contains("isCompleted")) isCompleted = FromJson<bool>(node["isCompleted"]);
}

void OnboardingDatabase::Describe(TypeBuilder<OnboardingDatabase>& type) {
    type.Base<BaseComponentDatabase<OnboardingStep>>();
    type.Field("automaticallyBeginOnboarding", &OnboardingDatabase::automaticallyBeginOnboarding);
    type.Field("firstStep", &OnboardingDatabase::firstStep);
}

bool OnboardingDatabase::IsAllOnboardingCompleted() {
    // Empty entries count as completed, and an empty list gives true.
    return std::ranges::all_of(Instance()->list, [](const auto& step) { return !step || step->isCompleted; });
}

void OnboardingDatabase::OnCreated() {
    BaseComponentTypeDatabase::OnCreated();
    Load();
    for (const auto& step : list) {
        step->onStarted.Subscribe(this, &OnboardingDatabase::SaveOnStart);
        step->onCompleted.Subscribe(this, &OnboardingDatabase::Save);
    }
}

void OnboardingDatabase::OnStarted() {
    // Walks a copy, because Begin runs listeners, and one that changed the list would invalidate
    // the loop.
    for (const auto& step : std::vector(list)) {
        if (step && step->isStarted && !step->isCompleted) step->Begin();
    }
    if (automaticallyBeginOnboarding && !Resolve(firstStep).isCompleted) Resolve(firstStep).Begin();
}

void OnboardingDatabase::DeserializeJSON(const Json& node) {
    if (!node.is_array()) return;
    for (const Json& element : node) {
        if (!element.contains("type")) continue;
        Database::Restore(saveStore, saveKey, [&] {
            // A saved id that matches no step is skipped. Since SerializeJSON writes only the
            // steps in the list, the next save drops that entry.
            if (const auto step = Get(FromJson<std::string>(element["type"]))) step->DeserializeJSON(element);
        });
    }
}

Json OnboardingDatabase::SerializeJSON() const {
    Json steps = Json::array();
    for (const auto& step : list) {
        if (step) steps.push_back(step->SerializeJSON());
    }
    return steps;
}

void OnboardingDatabase::Load() {
    // An object such as `{}` is no array, so DeserializeJSON returns at once and the steps keep
    // the flags they have.
    DeserializeJSON(Database::ReadOrReport<Json>(saveStore, saveKey, "{}"));
}

void OnboardingDatabase::Save() {
    Database::Write(saveStore, saveKey, SerializeJSON());
}

}  // namespace sw::KVT
