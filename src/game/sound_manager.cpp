/*
 * Plays a randomly chosen clip from those listed under an id, through the manager's one audio
 * source, whether the call comes from code or from the described action.
 */
#include "game/sound_manager.h"

#include "base/random.h"
#include "game/ui/ui_settings_screen.h"

namespace sw::Game {

void SoundManager::Sound::Describe(TypeBuilder<Sound>& type) {
    type.Field("id", &Sound::id);
    type.Field("sound", &Sound::sound);
}

void SoundManager::Describe(TypeBuilder<SoundManager>& type) {
    type.Base<Component>();
    type.Field("sounds", &SoundManager::sounds);
    type.Field("source", &SoundManager::source);
    type.Action("PlaySound", +[](SoundManager&, const std::string& id) { PlaySound(id); });
}

void SoundManager::PlaySound(std::string_view id) {
    const Ref<SoundManager> manager = Instance();
    if (!manager || !UISettingsScreen::SoundEnabled()) return;

    const auto count = static_cast<int>(std::ranges::count(manager->sounds, id, &Sound::id));
    if (count == 0) return;
    // With clips A, B and C under one id and a draw of 1, A lowers the counter to 0 and B plays.
    int toSkip = Random::Range(0, count);
    for (const Sound& entry : manager->sounds) {
        // The id is compared first, so entries with another id leave the counter alone.
        if (entry.id == id && toSkip-- == 0) return manager->source->PlayOneShot(entry.sound);
    }
}

}  // namespace sw::Game
