#!/usr/bin/env python3
"""Synthesises the game's sounds into assets/sounds/. Every run writes the same files.

A sound is a list of samples. The tunes keep to the C major pentatonic scale, so that sounds
which overlap still agree.
"""

import math
import random
import struct
import wave
from pathlib import Path

RATE = 44100
PEAK_LIMIT_DB = -4.0  # Leaves room for sounds that overlap.
OUTPUT = Path(__file__).resolve().parent.parent / "assets" / "sounds"

# A timbre lists its partials as (frequency ratio, level, how much faster it dies).
PURE = [(1, 1, 1)]
MALLET = [(1, 1, 1), (2, 0.2, 1.6), (4, 0.22, 3.5)]
BELL = [(1, 1, 1), (2, 0.35, 1.4), (3, 0.14, 2), (4.2, 0.08, 3)]
BRASS = [(n, 1 / n**1.2, 1 + 0.15 * n) for n in range(1, 8)]
GLASS = [(1, 1, 1), (2.32, 0.5, 1.5), (4.25, 0.2, 2.5)]
WOOD = [(1, 1, 1), (2.57, 0.4, 1.8)]

SEMITONES = {"C": -9, "D": -7, "E": -5, "G": -2, "A": 0}


def hertz(note):
    return 440 * 2 ** (SEMITONES[note[0]] / 12 + int(note[1]) - 4)


def times(seconds):
    return [i / RATE for i in range(round(seconds * RATE))]


def envelope(t, seconds, attack, decay):
    """Starts and ends at exactly zero, so that no sound clicks."""
    release = min(1, (seconds - t) / (0.25 * seconds))
    return min(1, t / attack) * math.exp(-decay * t / seconds) * release


def tone(note, seconds, timbre, glide_to=None, attack=0.003, decay=4.5):
    start, end = hertz(note), hertz(glide_to or note)
    audible = [partial for partial in timbre if partial[0] * max(start, end) < 0.4 * RATE]
    samples, phase = [], 0.0
    for t in times(seconds):
        phase += math.tau * start * (end / start) ** (t / seconds) / RATE
        samples.append(sum(level * math.sin(ratio * phase) * envelope(t, seconds, attack, decay * dying)
                           for ratio, level, dying in audible))
    return samples


def noise(seconds, start_hertz, end_hertz, attack=0.002, decay=5.0):
    """Noise through a band-pass filter whose centre sweeps from one frequency to the other."""
    chance = random.Random(start_hertz)
    samples, low, band = [], 0.0, 0.0
    for t in times(seconds):
        centre = start_hertz * (end_hertz / start_hertz) ** (t / seconds)
        gain = 2 * math.sin(math.pi * centre / RATE)
        low += gain * band
        band += gain * (2 * chance.random() - 1 - low - 0.8 * band)
        samples.append(band * envelope(t, seconds, attack, decay))
    return samples


def mix(*layers):
    """Sums layers given as (start in seconds, level, samples)."""
    result = []
    for start, level, samples in layers:
        offset = round(start * RATE)
        result += [0.0] * (offset + len(samples) - len(result))
        for i, sample in enumerate(samples, offset):
            result[i] += level * sample
    return result


def tune(notes, step, seconds, timbre, **shape):
    """Plays the notes `step` seconds apart; a step of 0 makes a chord."""
    return mix(*((i * step, 1, tone(note, seconds, timbre, **shape)) for i, note in enumerate(notes.split())))


def echo(samples):
    return mix((0, 1, samples), (0.083, 0.2, samples), (0.19, 0.08, samples))


def loop(samples, seconds):
    """Folds what rings on past the end back onto the start, which makes the seam inaudible."""
    length = round(seconds * RATE)
    return [sum(samples[i::length]) for i in range(length)]


def generator_tap(note):
    return mix((0, 1, tone(note, 0.14, MALLET)),
               (0, 0.6, tone("G3", 0.07, PURE, glide_to="G2")),
               (0, 0.3, noise(0.05, 2500, 5000)))


def generator_ready():
    return echo(mix((0, 0.5, tone("C4", 0.22, BRASS, glide_to="C6", attack=0.08, decay=1)),
                    (0.14, 1, tune("G5 C6 E6", 0.07, 0.5, BELL))))


def click():
    return tone("E5", 0.07, MALLET, glide_to="C6")


def click_spin():
    return mix((0, 1, tone("C4", 0.12, WOOD, glide_to="C3")),
               (0.02, 1.3, noise(0.5, 400, 3500, attack=0.15, decay=2)),
               (0.03, 0.35, tone("G3", 0.42, BRASS, glide_to="G5", attack=0.06, decay=2)))


def wheel_land_normal():
    return echo(mix((0, 1, tune("E5 G5", 0.09, 0.25, MALLET)), (0.18, 0.7, tune("E5 G5 C6", 0, 0.6, BELL))))


def wheel_land_jackpot():
    return echo(mix((0, 1, tune("G4 C5 E5 G5 E5", 0.1, 0.17, BRASS, attack=0.012, decay=2)),
                    (0.52, 0.5, tune("C4 C5 E5 G5 C6", 0, 1.0, BRASS, attack=0.02, decay=2.5)),
                    (0.55, 0.3, tune("C6 E6 G6 C7 G6 C7 E7", 0.07, 0.4, BELL))))


def bitcoin_tap():
    return mix((0, 0.7, tone("A5", 0.22, GLASS)),
               (0, 1, tone("E4", 0.09, WOOD, glide_to="E3")),
               (0, 0.8, noise(0.07, 4000, 1500)))


def bitcoin_explode():
    return mix((0, 1, tone("E3", 0.6, WOOD, glide_to="E1")),
               (0, 1.8, noise(0.8, 3000, 150)),
               (0.05, 0.18, tune("E7 A6 D7 G6 C7 E6 A6 D6", 0.06, 0.25, GLASS)))


def prize_claim_normal():
    return echo(mix((0, 0.5, noise(0.06, 5000, 3000)),
                    (0, 0.8, tone("G5", 0.14, BELL)),
                    (0.07, 1, tone("C6", 0.45, BELL)),
                    (0.16, 0.25, tune("G6 E7 A6 C7", 0.055, 0.16, GLASS))))


def prize_claim_jackpot():
    return echo(mix((0, 0.7, tune("C5 E5 G5 C6 D6 E6 G6 C7", 0.055, 0.4, BELL)),
                    (0.4, 0.4, tune("C4 G4 E5 C6", 0, 0.9, BRASS, attack=0.03, decay=3)),
                    (0.5, 0.2, tune("E7 A6 D7 G6 E7 C7 A6 C7", 0.075, 0.2, GLASS))))


def buy_upgrade():
    return mix((0, 0.7, tone("C4", 0.1, PURE, glide_to="C5")), (0.03, 1, tune("G5 A5 C6 E6", 0.05, 0.3, MALLET)))


def rv_boost_activated():
    return echo(mix((0, 0.6, tune("C3 G3", 0, 0.45, BRASS, glide_to="G5", attack=0.15, decay=1)),
                    (0, 0.7, noise(0.5, 600, 5000, attack=0.3, decay=1)),
                    (0.36, 0.7, tune("G5 C6 E6 G6", 0.04, 0.6, BELL))))


def wheel_spin_loop():
    notes, step = "C5 E5 G5 E5 A5 G5 E5 G5 D5 G5 A5 G5 C6 A5 G5 E5", 0.075
    return loop(mix((0, 1, tune(notes, step, 0.2, MALLET)), (0, 0.7, tune("C3 G3 A3 G3", 4 * step, 0.4, BRASS))),
                16 * step)


def wheel_sector_hit():
    return mix((0, 0.8, tone("G3", 0.12, WOOD, glide_to="C3")), (0, 0.6, tune("C6 G6", 0, 0.55, BELL)))


def wheel_pointer_tick():
    """Very short, because the pointer skips a tick while the last one still plays."""
    return mix((0, 1, tone("D6", 0.028, WOOD, attack=0.001)), (0, 0.6, noise(0.015, 3500, 2500, attack=0.001)))


# File name: (samples, loudness in dB). The more often a sound plays, the quieter it is.
def sounds():
    return {
        "generator_tap_1": (generator_tap("C5"), -21),
        "generator_tap_2": (generator_tap("D5"), -21),
        "generator_tap_3": (generator_tap("E5"), -21),
        "generator_ready": (generator_ready(), -16),
        "click": (click(), -22),
        "click_spin": (click_spin(), -18),
        "wheel_land_normal": (wheel_land_normal(), -16),
        "wheel_land_jackpot": (wheel_land_jackpot(), -14),
        "bitcoin_tap": (bitcoin_tap(), -19),
        "bitcoin_explode": (bitcoin_explode(), -14),
        "prize_claim_normal": (prize_claim_normal(), -17),
        "prize_claim_jackpot": (prize_claim_jackpot(), -15),
        "buy_upgrade": (buy_upgrade(), -17),
        "rv_boost_activated": (rv_boost_activated(), -16),
        "wheel_spin_loop": (wheel_spin_loop(), -24),
        "wheel_sector_hit": (wheel_sector_hit(), -19),
        "wheel_pointer_tick": (wheel_pointer_tick(), -27),
    }


def loudness_db(samples):
    """The mean power of the loudest tenth of a second."""
    window = RATE // 10
    energy = max(sum(s * s for s in samples[i:i + window]) for i in range(0, len(samples), window // 4))
    return 10 * math.log10(energy / window)


def peak_db(samples):
    return 20 * math.log10(max(map(abs, samples)))


def levelled(samples, target_db):
    gain_db = min(target_db - loudness_db(samples), PEAK_LIMIT_DB - peak_db(samples))
    return [sample * 10 ** (gain_db / 20) for sample in samples]


def write(path, samples):
    with wave.open(str(path), "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(2)
        file.setframerate(RATE)
        file.writeframes(struct.pack(f"={len(samples)}h", *(round(sample * 32767) for sample in samples)))


def main():
    OUTPUT.mkdir(parents=True, exist_ok=True)
    for name, (samples, target_db) in sounds().items():
        samples = levelled(samples, target_db)
        write(OUTPUT / f"{name}.wav", samples)
        print(f"{name:20} {len(samples) / RATE:5.2f} s"
              f"  loudness {loudness_db(samples):5.1f} dB  peak {peak_db(samples):5.1f} dB")


if __name__ == "__main__":
    main()
