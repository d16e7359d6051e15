"""Listens to the built course with Whisper and reports how much of it a listener would miss.

Cuts every conversation line, narration sentence and vocabulary word out of the built
recordings at the frames the tables give, transcribes each with a Whisper model from the model
hub, and prints the word error rate per voice, per track, for the narration and for the words,
with the lines heard worst; then the narrator's pace, pitch and loudness. Reference and
transcript are both put through Whisper's English normaliser (case, punctuation, numbers and
spellings), so "nine hundred" and "900" count as the same words.

    speech_report.py --assets DIR [--model NAME] [--worst N] [--json FILE]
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

RATE = 16000  # Whisper's
BATCH = 8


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


def word_errors(said, heard):
    """Substitutions, deletions and insertions that turn `heard` into `said`."""
    row = list(range(len(heard) + 1))
    for i in range(1, len(said) + 1):
        diagonal, row[0] = row[0], i
        for j in range(1, len(heard) + 1):
            above = row[j]
            row[j] = min(row[j] + 1, row[j - 1] + 1, diagonal + (said[i - 1] != heard[j - 1]))
            diagonal = above
    return row[len(heard)]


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
    args = parser.parse_args()

    generated = args.assets / "generated"
    items = [*conversation_items(generated), *narration_items(generated), *word_items(generated)]
    listener = Listener(args.model)
    for start in range(0, len(items), BATCH):
        batch = items[start:start + BATCH]
        for item, heard in zip(batch, listener.transcribe([i["audio"] for i in batch])):
            said = listener.normalise(item["text"])
            item["heard"] = heard.strip()
            item["words"] = len(said)
            item["errors"] = word_errors(said, listener.normalise(heard))
        print(f"whisper: {min(start + BATCH, len(items))}/{len(items)}", file=sys.stderr,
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
