#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/event.h"
#include "engine/render/frame_sequence.h"
#include "engine/render/picture_budget.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace sw {

/// Plays a film (a `FrameSequence` file) into a texture, in real time whatever the time scale. Each frame is scaled
/// to the texture's size as it comes up. The film has no sound. Films come from servers, so the frame being decoded
/// counts among their pictures (`PictureBudget`) for as long as the film is loaded: a film whose frames the budget
/// refuses does not play.
class VideoPlayer : public Component {
public:
    static void Describe(TypeBuilder<VideoPlayer>& type);

    /// Loads `url` when it is not the film already loaded, draws its first frame and starts. A film that cannot be
    /// read is logged and reported with `errorReceived` on the next frame, and nothing plays; a damaged frame later on
    /// stops the film in the same way.
    void Play();
    /// Keeps the frame shown; the next `Play` starts from the beginning.
    void Stop();
    bool IsPlaying() const { return isPlaying; }

    /// A path, or a "file://" address.
    std::string url;
    std::shared_ptr<Texture> targetTexture;
    /// Also acts on a film that is playing.
    bool isLooping = false;

    /// At the end of the film, looping or not; a film that does not loop stops on its last frame.
    Event<VideoPlayer&> loopPointReached;
    Event<VideoPlayer&, const std::string&> errorReceived;

private:
    void OnFrame() override;
    void ShowFrame(int index);

    std::optional<FrameSequence> film;
    /// For the frame being decoded.
    PictureBudget::Reservation frameRoom;
    std::string loadedUrl;
    std::optional<std::string> pendingError;
    double time = 0;
    int shownFrame = -1;
    bool isPlaying = false;
};

}  // namespace sw
