#pragma once

#include "bench/measure.h"

// Each of these runs the real game at the bench's screen size, on a fresh data folder, and wants a process of its
// own: the game's statics last as long as the process.
namespace sw::bench {

/// From `processStart` to the first frame that the game's window shows, finished on the GPU.
void MeasureFirstFrame(Moment processStart, Results& results);
/// The process's processor time per second, in percent of one core, while the game's window shows the wallet and
/// nothing moves.
void MeasureCoveredWindow(Results& results);
/// Plays drawn rounds: the memory after ten, the slowest frames of a round with a jackpot, the most draw calls of any
/// frame, and the allocations of an idle frame.
void MeasureDrawnPlay(Results& results);
/// Plays greedy rounds without drawing: the mean frame, and how much the heap grows from round 100 to round 500.
void MeasureLogic(Results& results);
/// Plays 5,000 greedy rounds without drawing: the mean frame, the heap in use at the end, and how much it grew from
/// round 500.
void MeasureLongPlay(Results& results);
/// The slowest frames of a round with a jackpot, drawn whole.
void MeasureJackpotRound(Results& results);
/// The same round with ten times the particles.
void MeasureCrowdedRound(Results& results);
/// The median frame, its logic and its drawing, with the tester panel open over the still game, against the game
/// alone in the same run.
void MeasureTesterPanel(Results& results);
/// Scrolls the offerwall with 500 offers, their icons loaded, from the top to the bottom and back: the mean frame
/// without drawing, and the slowest drawn frames.
void MeasureLongList(Results& results);
/// A frame's cost per component with a trivial `OnFrame`, and that of a virtual call over a plain vector.
void MeasureComponents(Results& results);

}  // namespace sw::bench
