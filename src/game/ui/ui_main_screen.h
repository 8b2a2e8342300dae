#pragma once

#include <string>

#include "game_framework/core/ui/ui_base_screen.h"

namespace sw {
class ParticleEmitter;
class Slider;
class Text;
}  // namespace sw

namespace sw::Game {

class PowerGenerator;

/// The HUD's part in the loop: prompts, voltage and coins. Its animator shows and hides them by the bools
/// "TapToGenerate", "PowerMeter", "SpinButton" and "TapToBreak", and has the trigger "Tapped".
class UIMainScreen : public KVT::UIBaseScreen {
public:
    static void Describe(TypeBuilder<UIMainScreen>& type);

    static inline Ref<UIMainScreen> instance;

    using UIBaseScreen::Hide;
    using UIBaseScreen::Show;
    void Show() override;
    void Hide() override;

    void ShowTapToGenerate();
    void HideTapToGenerate();
    void CheckPowerLevel(float power);
    void ShowSpin();
    void HideSpin();
    /// Only for a jackpot.
    void ShowTapToBreak();
    void HideTapToBreak();
    void PlayCoinParticles(bool isJackpot);
    void SetAnimLayer(const std::string& parameter, bool on);

    Ref<ParticleEmitter> coinParticles;
    Ref<ParticleEmitter> jackpotCoinParticles;
    Ref<Button> spinButton;
    Ref<Text> powerVoltage;
    Ref<Slider> powerProgress;
    Ref<ParticleEmitter> powerParticle;
    // The meter's marks at one half and at nine tenths.
    Ref<SceneObject> powerMeterButton2;
    Ref<SceneObject> powerMeterButton3;

protected:
    void OnCreated() override;

private:
    void ShowVoltage(float volts);
    void ShowCharge(float share);
};

/// A prompt that shows while the charge is low. It follows added power only, not resets.
class UITapPrompt : public Component {
public:
    static void Describe(TypeBuilder<UITapPrompt>& type);

    void CheckPowerLevel(float power);

    Ref<PowerGenerator> generator;
    Ref<SceneObject> promptText;

protected:
    void OnStarted() override;
};

}  // namespace sw::Game
