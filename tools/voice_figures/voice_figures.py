"""Measures the built course's voices from its tracks: each voice's pace, pitch, loudness and
true peak, and how far apart the speakers of each lesson are by pitch and by their spectra.

    voice_figures.py ASSETS     (ASSETS as build/release/assets)

Each line is cut from its track at its label for its speech frames, as the app plays it.
"""

import itertools
import json
import math
import os
import sys

import numpy as np
import parselmouth
import pyloudnorm
import soundfile
from python_speech_features import mfcc
from scipy.signal import resample_poly

RATE = 48000
TRUE_PEAK_OVERSAMPLING = 4  # as BS.1770 measures a true peak


def table(assets, name):
    with open(os.path.join(assets, "generated", name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def line_audio(assets):
    """Each line's samples, keyed by its number."""
    tracks = table(assets, "tracks")
    lines = {}
    for name in ("mysound", "mysound2", "mysound3"):
        track = tracks[name]
        audio, rate = soundfile.read(os.path.join(assets, track["file"]), dtype="float32")
        if audio.ndim > 1:
            audio = audio.mean(axis=1)
        assert rate == RATE, f"{track['file']} is at {rate} Hz"
        fps = tracks["fps"]
        for line in track["lines"]:
            first = (line["frame"] - 1) * RATE // fps
            lines[line["line"]] = audio[first:first + line["speechFrames"] * RATE // fps]
    return lines


def mean_pitch(samples):
    pitch = parselmouth.Sound(samples.astype(np.float64), RATE).to_pitch(pitch_floor=60,
                                                                         pitch_ceiling=500)
    f0 = pitch.selected_array["frequency"]
    f0 = f0[f0 > 0]
    return float(np.exp(np.log(f0).mean())) if f0.size else float("nan")


def spectrum(samples):
    """The mean MFCC vector of speech, without the energy term."""
    features = mfcc(samples, RATE, winlen=0.025, winstep=0.01, numcep=13, nfft=2048)
    return features[:, 1:].mean(axis=0)


def true_peak_db(samples):
    peak = np.abs(resample_poly(samples, TRUE_PEAK_OVERSAMPLING, 1)).max()
    return 20 * math.log10(max(peak, 1e-9))


def main():
    assets = sys.argv[1]
    report = table(assets, "speech-report")
    lessons = table(assets, "lessons")["lessons"]
    audio = line_audio(assets)
    speakers = report["speakers"]
    meter = pyloudnorm.Meter(RATE)

    def voice_of(speaker):
        s = speakers[speaker]
        return s["voice"] + ("" if s["f0Shift"] == 1.0 else f" x{s['f0Shift']:g}")

    by_speaker, by_voice = {}, {}
    for line in report["lines"]:
        by_speaker.setdefault(line["speaker"], []).append(line)
        by_voice.setdefault(voice_of(line["speaker"]), []).append(line)

    everything = np.concatenate([audio[n] for n in sorted(audio)])
    course = meter.integrated_loudness(everything)
    print(f"course: integrated loudness {course:.1f} LUFS, true peak "
          f"{true_peak_db(everything):.1f} dBTP")
    print(f"{'voice':32} {'lines':>5} {'words/s':>7} {'pitch Hz':>8} {'LUFS':>6} {'LU off':>6} "
          f"{'dBTP':>5}")
    for voice, lines in sorted(by_voice.items()):
        samples = np.concatenate([audio[l["line"]] for l in lines])
        words = sum(l["words"] for l in lines)
        seconds = sum(l["seconds"] for l in lines)
        loudness = meter.integrated_loudness(samples)
        print(f"{voice:32} {len(lines):5d} {words / seconds:7.2f} {mean_pitch(samples):8.0f} "
              f"{loudness:6.1f} {loudness - course:+6.1f} {true_peak_db(samples):5.1f}")

    pitch, spectra = {}, {}
    for speaker, lines in by_speaker.items():
        samples = np.concatenate([audio[l["line"]] for l in lines])
        pitch[speaker] = mean_pitch(samples)
        spectra[speaker] = spectrum(samples)
    print("\nspeakers of each lesson, pairwise: pitch apart in semitones, mean MFCC distance")
    for lesson in lessons:
        poses = sorted({l["pose"] for l in lesson["lines"]})
        pairs = []
        for a, b in itertools.combinations(poses, 2):
            semitones = abs(12 * math.log2(pitch[a] / pitch[b]))
            distance = float(np.linalg.norm(spectra[a] - spectra[b]))
            pairs.append(f"{a}/{b} {semitones:.1f} st, {distance:.1f}")
        print(f"lesson {lesson['lesson']:2d}: " + "; ".join(pairs))


if __name__ == "__main__":
    sys.exit(main())
