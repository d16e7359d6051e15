"""Speaks lines with one neural (VITS) voice for the course builder.

The builder starts this program with the voice's model and a socket, and sends it requests
over that socket: text length (uint32), the text (UTF-8), the duration stretch (double). Each
reply is a status (int32, 0 for speech), then the sample rate (int32), the sample count (int32)
and the samples (int16); or, for a failure, the message's length (uint32) and the message.

    neural_voice_worker.py --model MODEL.onnx --socket FD
"""

import argparse
import json
import socket
import struct
import sys

import numpy as np
import onnx
import onnxruntime
from onnx import helper
from piper import PiperVoice, SynthesisConfig
from piper.config import PiperConfig

# What this program makes is cached by the builder: a change to the speech raises the
# builder's version (builder_version.h).
LONGEST_TEXT = 1 << 16
# Between the sentences of one line: a breath, as a speaker in conversation leaves.
SENTENCE_PAUSE_SECONDS = 0.2
# The most generator noise a voice is given. The voices' own 0.667 adds a rasp to the vowels
# that blurs them for a listener (a recogniser misread a fifth more of the narration with it);
# less leaves the timing and the intonation as they were, the harmonics cleaner.
CLEAREST_GENERATOR_NOISE = 0.333
# Below this (against the loudest sample) a sentence's ends count as silence.
SILENCE = 0.01
# The most duration noise a voice is given. Its own setting may be more, which lets it linger on
# a sound or hesitate; a learner is best served by steady timing.
STEADIEST_DURATION_NOISE = 0.5
# The longest pause kept inside a sentence. Some voices learnt to hold a comma for a second or
# more ("Yes, ..."), which drags a line far below the voice's own pace; a speaker's comma is a
# quarter of a second.
LONGEST_PAUSE_SECONDS = 0.25
# Pauses are found in windows this long, and a cut is blended over one window.
PAUSE_WINDOW_SECONDS = 0.01


def seeded_noise(graph, node):
    """Replaces a RandomNormalLike node by normal noise computed from each element's index.

    The runtime's own random noise differs from run to run, so the same line would sound a
    little different in every build; noise that depends only on the position makes the voice
    speak each line the same way whatever was spoken before it.
    """
    x, out = node.input[0], node.output[0]
    p = out.replace("/", "_") + "_seeded"

    def name(s):
        return f"{p}_{s}"

    def const(s, value):
        return helper.make_node(
            "Constant", [], [name(s)],
            value=helper.make_tensor(name(s) + "_v", onnx.TensorProto.FLOAT, [], [value]))

    nodes = [
        helper.make_node("Shape", [x], [name("shape")]),
        helper.make_node("ReduceProd", [name("shape")], [name("count")], keepdims=0),
        helper.make_node("Cast", [name("count")], [name("countf")], to=onnx.TensorProto.FLOAT),
        const("zero", 0.0),
        const("one", 1.0),
        helper.make_node("Range", [name("zero"), name("countf"), name("one")], [name("flat")]),
        helper.make_node("Reshape", [name("flat"), name("shape")], [name("index")]),
    ]

    # Two uniform values in (0, 1) from a sine hash of the index, then Box and Muller.
    def uniform(tag, multiplier, offset):
        nodes.extend([
            const(tag + "_m", multiplier),
            const(tag + "_o", offset),
            const(tag + "_k", 43758.5453),
            helper.make_node("Mul", [name("index"), name(tag + "_m")], [name(tag + "_a")]),
            helper.make_node("Add", [name(tag + "_a"), name(tag + "_o")], [name(tag + "_b")]),
            helper.make_node("Sin", [name(tag + "_b")], [name(tag + "_s")]),
            helper.make_node("Mul", [name(tag + "_s"), name(tag + "_k")], [name(tag + "_h")]),
            helper.make_node("Floor", [name(tag + "_h")], [name(tag + "_f")]),
            helper.make_node("Sub", [name(tag + "_h"), name(tag + "_f")], [name(tag + "_u")]),
        ])
        return name(tag + "_u")

    u1 = uniform("u1", 12.9898, 0.5)
    u2 = uniform("u2", 78.233, 1.7)
    nodes.extend([
        const("tiny", 1e-6),
        const("minus_two", -2.0),
        const("two_pi", 6.283185307179586),
        helper.make_node("Max", [u1, name("tiny")], [name("u1c")]),
        helper.make_node("Log", [name("u1c")], [name("log")]),
        helper.make_node("Mul", [name("log"), name("minus_two")], [name("r2")]),
        helper.make_node("Sqrt", [name("r2")], [name("r")]),
        helper.make_node("Mul", [u2, name("two_pi")], [name("angle")]),
        helper.make_node("Cos", [name("angle")], [name("cos")]),
        helper.make_node("Mul", [name("r"), name("cos")], [out]),
    ])
    return nodes


def load_voice(model_path):
    model = onnx.load(model_path)
    rewritten = []
    for node in model.graph.node:
        if node.op_type == "RandomNormalLike":
            rewritten.extend(seeded_noise(model.graph, node))
        else:
            rewritten.append(node)
    del model.graph.node[:]
    model.graph.node.extend(rewritten)
    options = onnxruntime.SessionOptions()
    # One thread: the builder runs as many workers as it has jobs, and the sums come out the
    # same way every time.
    options.intra_op_num_threads = 1
    options.inter_op_num_threads = 1
    session = onnxruntime.InferenceSession(model.SerializeToString(), sess_options=options,
                                           providers=["CPUExecutionProvider"])
    with open(model_path + ".json", "r", encoding="utf-8") as f:
        config = PiperConfig.from_dict(json.load(f))
    return PiperVoice(session=session, config=config)


def shorten_pauses(audio, rate, longest_seconds=LONGEST_PAUSE_SECONDS):
    """Cuts every quiet stretch longer than `longest_seconds` down to that length.

    The middle of the pause goes and the two sides are blended over a window, so that nothing
    clicks where the cut is.
    """
    window = max(1, int(rate * PAUSE_WINDOW_SECONDS))
    count = len(audio) // window
    if count == 0:
        return audio
    peaks = np.abs(audio[:count * window]).reshape(count, window).max(axis=1)
    quiet = peaks <= SILENCE * max(float(np.abs(audio).max()), 1e-9)
    longest = max(2, int(round(longest_seconds / PAUSE_WINDOW_SECONDS)))
    pieces, kept_from, first = [], 0, None
    for i in range(count + 1):
        if i < count and quiet[i]:
            if first is None:
                first = i
            continue
        if first is not None and i - first > longest:
            # Keep half the allowed pause on each side; blend the last kept window of the
            # first half into the first kept window of the second.
            cut_from = (first + longest // 2) * window
            resume_at = (i - (longest - longest // 2)) * window
            fade = np.linspace(1.0, 0.0, window, dtype=audio.dtype)
            pieces.append(audio[kept_from:cut_from - window])
            pieces.append(audio[cut_from - window:cut_from] * fade +
                          audio[resume_at:resume_at + window] * (1.0 - fade))
            kept_from = resume_at + window
        first = None
    pieces.append(audio[kept_from:])
    return np.concatenate(pieces)


def speak(voice, text, stretch):
    config = SynthesisConfig(length_scale=voice.config.length_scale * stretch,
                             noise_scale=min(voice.config.noise_scale, CLEAREST_GENERATOR_NOISE),
                             noise_w_scale=min(voice.config.noise_w_scale,
                                               STEADIEST_DURATION_NOISE),
                             normalize_audio=False)
    # A line slowed or hurried has its pauses slowed or hurried with it.
    rate = voice.config.sample_rate
    pause = np.zeros(int(rate * SENTENCE_PAUSE_SECONDS * stretch), dtype=np.float32)
    pieces = []
    for chunk in voice.synthesize(text, syn_config=config):
        audio = chunk.audio_float_array
        loud = np.flatnonzero(np.abs(audio) > SILENCE * max(float(np.abs(audio).max()), 1e-9))
        if loud.size == 0:
            continue
        if pieces:
            pieces.append(pause)
        pieces.append(shorten_pauses(audio[loud[0]:loud[-1] + 1], rate,
                                     LONGEST_PAUSE_SECONDS * stretch))
    if not pieces:
        raise ValueError(f'no speech for "{text}"')
    audio = np.concatenate(pieces)
    samples = np.clip(np.round(audio * 32767.0), -32768, 32767).astype("<i2")
    return voice.config.sample_rate, samples


def read_exactly(sock, size, end_allowed=False):
    data = bytearray()
    while len(data) < size:
        piece = sock.recv(size - len(data))
        if not piece:
            if end_allowed and not data:
                return None
            raise EOFError("the builder closed the link in the middle of a message")
        data.extend(piece)
    return bytes(data)


def failure(message):
    data = message.encode("utf-8")[:LONGEST_TEXT]
    return struct.pack("<iI", 1, len(data)) + data


def main():
    parser = argparse.ArgumentParser(description="Speaks lines for the course builder.")
    parser.add_argument("--model", required=True)
    parser.add_argument("--socket", type=int, required=True)
    args = parser.parse_args()
    sock = socket.socket(fileno=args.socket)
    voice, start_failure = None, ""
    try:
        voice = load_voice(args.model)
    except Exception as e:  # told to every request, so that the builder names it
        start_failure = f"cannot load {args.model}: {e}"
    while True:
        head = read_exactly(sock, 4, end_allowed=True)
        if head is None:
            return 0
        (length,) = struct.unpack("<I", head)
        if length > LONGEST_TEXT:
            print("neural voice worker: a text too long", file=sys.stderr)
            return 1
        text = read_exactly(sock, length).decode("utf-8")
        (stretch,) = struct.unpack("<d", read_exactly(sock, 8))
        if voice is None:
            sock.sendall(failure(start_failure))
            continue
        try:
            rate, samples = speak(voice, text, stretch)
        except Exception as e:
            sock.sendall(failure(f'cannot speak "{text}": {e}'))
            continue
        sock.sendall(struct.pack("<iii", 0, rate, len(samples)) + samples.tobytes())


if __name__ == "__main__":
    sys.exit(main())
