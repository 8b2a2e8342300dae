#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "base/clock.h"
#include "base/files.h"
#include "base/temp_folder.h"
#include "engine/assets/resources.h"
#include "engine/engine.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"

namespace sw {
namespace {

// Headless frames of a canvas of buttons whose counter changes every frame, which is what a busy screen of the game
// costs before drawing: input, lifecycle, layout and text.
/// The engine starts once for the whole program: it is made to start once a process.
ManualTime& StartEngine(int buttonCount) {
    static const TempFolder folder;
    static const auto time = std::make_shared<ManualTime>();
    Clock::SetSource(time);
    Resources::AddFolder(folder.path / "assets");
    std::string buttons;
    for (int i = 0; i < buttonCount; ++i) buttons += fmt::format(R"(<Ui template="ui/button" label="Button {}"/>)", i);
    WriteFileAtomically(folder.path / "assets/bench.xml", fmt::format(R"(<Scene><Ui name="Canvas"><Canvas/><Column/>{}
                            <Ui name="Counter"><Text text="0"/></Ui></Ui></Scene>)",
                                                                      buttons));
    Screen::Set({1080, 1920});
    Engine::Start(folder.path / "data");
    Engine::LoadFirstScene("bench");
    return *time;
}

// Headless frames of a canvas of buttons whose counter changes every frame, which is what a busy screen of the game
// costs before drawing: input, lifecycle, layout and text.
void RunAFrameOfACanvasOfButtons(benchmark::State& state) {
    static ManualTime& time = StartEngine(100);
    Text& counter = *Scenes::FindObject("Counter")->GetComponent<Text>();
    for (int frame = 0; auto _ : state) {
        counter.SetText(fmt::format("{}", ++frame));
        time.Advance(1.0 / 60);
        Engine::RunFrame();
    }
}
BENCHMARK(RunAFrameOfACanvasOfButtons)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sw
