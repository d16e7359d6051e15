"""Listens to the built course with Whisper and reports how much of it a listener would miss.

Cuts every conversation line, narration sentence and vocabulary word out of the built
recordings at the frames the tables give, transcribes each with a Whisper model from the model
hub, and prints the word error rate per voice, per track, for the narration and for the words,
with the lines heard worst; then the narrator's pace, pitch and loudness. Reference and
transcript are both put through Whisper's English normaliser (case, punctuation, numbers and
spellings), so "nine hundred" and "900" count as the same words.

Whisper hears 30 seconds at a time whatever it is given, so cuts of one voice and recording
are heard together in their order (the vocabulary's words each alone), up to --listen-seconds
of them with a short silence between, and the transcript is aligned word by word to their
texts to score each cut (0 hears each alone).

    speech_report.py --assets DIR [--model NAME] [--worst N] [--json FILE]
                     [--listen-seconds S] [--threads N]
"""

import argparse
import json
import sys
from collections import defaultdict
from pathlib import Path

import librosa
import numpy as np
import pyloudnorm
import soundfile
import soxr
import torch
from transformers import WhisperForConditionalGeneration, WhisperProcessor

from word_alignment import aligned_errors

RATE = 16000  # Whisper's
BATCH = 8
WHISPER_WINDOW_SECONDS = 30
BETWEEN_CUTS = np.zeros(int(0.4 * RATE), dtype=np.float32)
# Lone words heard in a row run together ("live park" as "livepock"): each is heard alone.
HEARD_TOGETHER = ("conversation", "narration")


def decode(path, cache={}):
    """A recording as mono float samples at Whisper's rate (kept for the next cut)."""
    if path not in cache:
        audio, rate = soundfile.read(path, dtype="float32", always_2d=True)
        cache[path] = soxr.resample(audio.mean(axis=1), rate, RATE)
    return cache[path]


def cut(audio, fps, frame, speech_frames):
    """From a tenth of a second before the label to a tenth after the speech."""
    first = max(0, int((frame - 1) * RATE / fps - RATE / 10))
    count = int(speech_frames * RATE / fps + RATE / 5)
    return audio[first:first + count]


def listening_passes(items, seconds):
    """Items of one kind, voice and recording in their order, as many as fit in `seconds` of
    audio with the silences between them; each item alone where `seconds` is 0."""
    passes, current, length = [], [], 0.0
    for item in sorted(items, key=lambda i: (i["kind"], i["track"], i["voice"])):
        item_seconds = len(item["audio"]) / RATE
        fits = (current and item["kind"] in HEARD_TOGETHER
                and current[-1]["track"] == item["track"]
                and current[-1]["voice"] == item["voice"] and current[-1]["kind"] == item["kind"]
                and length + len(BETWEEN_CUTS) / RATE + item_seconds <= seconds)
        if current and not fits:
            passes.append(current)
            current, length = [], 0.0
        length += item_seconds + (len(BETWEEN_CUTS) / RATE if current else 0.0)
        current.append(item)
    if current:
        passes.append(current)
    return passes


def joined_audio(items):
    pieces = []
    for item in items:
        if pieces:
            pieces.append(BETWEEN_CUTS)
        pieces.append(item["audio"])
    return np.concatenate(pieces)


def score_pass(items, heard, normalise):
    """Each item's errors, word count and what was heard of it, from one pass's transcript."""
    said, owner = [], []
    for n, item in enumerate(items):
        words = normalise(item["text"])
        said.extend(words)
        owner.extend([n] * len(words))
        item["words"], item["errors"], item["heard"] = len(words), 0, ""
    errors, matched = aligned_errors(said, normalise(heard))
    for n, item in enumerate(items):
        item["heard"] = " ".join(w for k in range(len(said)) if owner[k] == n
                                 for w in matched[k])
        item["errors"] = sum(errors[k] for k in range(len(said)) if owner[k] == n)


def conversation_items(generated):
    tables = {name: json.loads((generated / f"{name}.json").read_text())
              for name in ("tracks", "lessons", "speech-report")}
    texts = {l["line"]: l["text"] for lesson in tables["lessons"]["lessons"]
             for l in lesson["lines"]}
    voices = {l["line"]: l["voice"] for l in tables["speech-report"]["lines"]}
    fps = tables["tracks"]["fps"]
    for track in ("mysound", "mysound2", "mysound3"):
        table = tables["tracks"][track]
        audio = decode(generated.parent / table["file"])
        for l in table["lines"]:
            yield {"kind": "conversation", "track": track, "voice": voices[l["line"]],
                   "where": f"line {l['line']}", "text": texts[l["line"]],
                   "audio": cut(audio, fps, l["frame"], l["speechFrames"])}


def narration_items(generated):
    table = json.loads((generated / "narration-sentences.json").read_text())
    for clip, built in table["clips"].items():
        audio = decode(generated.parent / built["file"])
        for s in built["sentences"]:
            yield {"kind": "narration", "track": f"grammar-{clip}", "voice": table["voice"],
                   "where": f"{clip} frame {s['frame']}", "text": s["text"],
                   "audio": cut(audio, table["fps"], s["frame"], s["speechFrames"]),
                   "speechFrames": s["speechFrames"], "fps": table["fps"]}


def word_items(generated):
    clips = json.loads((generated / "vocabulary.json").read_text())["clips"]
    fps = json.loads((generated / "tracks.json").read_text())["fps"]
    voice = json.loads((generated / "narration-sentences.json").read_text())["voice"]
    for name in sorted(n for n in clips if n.startswith("vocVoice")):
        clip = clips[name]
        section = name[len("vocVoice"):]
        audio = decode(generated.parent / clip["sound"]["file"])
        for i, (frame, _) in enumerate(clip["labels"]):
            word = next(g["text"] for g in clips[f"vocWord{section}_{i + 1}"]["graphics"]
                        if g.get("type") == "text" and g.get("bold"))
            stop = clip["stopFrames"][i + 1]
            yield {"kind": "words", "track": f"words{int(section):02d}", "voice": voice,
                   "where": f"section {section} word {i + 1}", "text": word,
                   "audio": cut(audio, fps, frame, stop - frame)}


class Listener:
    def __init__(self, model):
        self.processor = WhisperProcessor.from_pretrained(model)
        self.model = WhisperForConditionalGeneration.from_pretrained(model).eval()

    def normalise(self, text):
        return self.processor.tokenizer.normalize(text).split()

    def transcribe(self, clips):
        features = self.processor([c for c in clips], sampling_rate=RATE, return_tensors="pt")
        with torch.inference_mode():
            ids = self.model.generate(features.input_features, language="en", task="transcribe")
        return self.processor.batch_decode(ids, skip_special_tokens=True)


def rate(sums):
    return 100.0 * sums[0] / max(sums[1], 1)


def narrator_figures(items):
    """Words a second over the narration's speech, its median pitch and its loudness."""
    narration = [i for i in items if i["kind"] == "narration"]
    if not narration:
        return {}
    words = sum(len(i["text"].split()) for i in narration)
    seconds = sum(i["speechFrames"] / i["fps"] for i in narration)
    speech = np.concatenate([i["audio"] for i in narration])
    f0, voiced, _ = librosa.pyin(speech, fmin=60, fmax=400, sr=RATE, frame_length=1024)
    return {"voice": narration[0]["voice"], "wordsPerSecond": round(words / seconds, 2),
            "meanPitchHz": round(float(np.nanmean(f0[voiced])), 1),
            "loudnessLufs": round(float(pyloudnorm.Meter(RATE).integrated_loudness(speech)), 1)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", required=True, type=Path)
    parser.add_argument("--model", default="openai/whisper-small")
    parser.add_argument("--worst", type=int, default=8)
    parser.add_argument("--json", type=Path)
    parser.add_argument("--listen-seconds", type=float, default=WHISPER_WINDOW_SECONDS - 2)
    parser.add_argument("--threads", type=int, default=0, help="torch's threads (0: its own)")
    args = parser.parse_args()
    if not 0 <= args.listen_seconds <= WHISPER_WINDOW_SECONDS - 1:
        parser.error(f"--listen-seconds is 0 to {WHISPER_WINDOW_SECONDS - 1}")
    if args.threads > 0:
        torch.set_num_threads(args.threads)

    generated = args.assets / "generated"
    items = [*conversation_items(generated), *narration_items(generated), *word_items(generated)]
    listener = Listener(args.model)
    passes = listening_passes(items, args.listen_seconds)
    for start in range(0, len(passes), BATCH):
        batch = passes[start:start + BATCH]
        for group, heard in zip(batch, listener.transcribe([joined_audio(p) for p in batch])):
            score_pass(group, heard, listener.normalise)
        print(f"whisper: {min(start + BATCH, len(passes))}/{len(passes)} passes", file=sys.stderr,
              flush=True)

    groups = defaultdict(lambda: [0, 0])
    for item in items:
        for key in (("all", item["kind"]), ("voice", item["kind"], item["voice"]),
                    ("track", item["track"])):
            groups[key][0] += item["errors"]
            groups[key][1] += item["words"]

    print(f"Word error rate heard by {args.model}")
    for kind in ("conversation", "narration", "words"):
        print(f"{kind:<13} {groups[('all', kind)][1]:5d} words  {rate(groups[('all', kind)]):5.1f}%")
        for key, sums in sorted(groups.items()):
            if key[0] == "voice" and key[1] == kind:
                print(f"  voice {key[2]:<24} {sums[1]:5d} words  {rate(sums):5.1f}%")
    for key, sums in sorted(groups.items()):
        if key[0] == "track":
            print(f"  track {key[1]:<24} {sums[1]:5d} words  {rate(sums):5.1f}%")
    worst = sorted((i for i in items if i["errors"]), key=lambda i: -i["errors"] / i["words"])
    print("Heard worst:")
    for item in worst[:args.worst]:
        print(f"  {item['kind']} {item['where']} ({item['voice']}): said \"{item['text']}\", "
              f"heard \"{item['heard']}\"")
    narrator = narrator_figures(items)
    if narrator:
        print(f"Narrator {narrator['voice']}: {narrator['wordsPerSecond']} words a second, "
              f"mean pitch {narrator['meanPitchHz']} Hz, loudness {narrator['loudnessLufs']} LUFS")

    if args.json:
        args.json.write_text(json.dumps({
            "model": args.model,
            "wordErrorRate": {" ".join(k[1:]): round(rate(v), 2) for k, v in groups.items()},
            "narrator": narrator,
            "worst": [{k: i[k] for k in ("kind", "where", "voice", "text", "heard")}
                      for i in worst[:args.worst]],
        }, indent=1) + "\n")


if __name__ == "__main__":
    main()
