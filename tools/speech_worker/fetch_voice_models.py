"""Finds the neural voices' models on the model hub, through its client and into its cache.

Prints "NAME<tab>PATH" for each voice whose model it has, and "NAME" alone for a voice the hub
does not serve; exits with 3 when any is missing.

    fetch_voice_models.py NAME...   (NAME as en_GB-cori-high)
"""

import sys

from huggingface_hub import hf_hub_download

REPOSITORY = "rhasspy/piper-voices"


def path_in_repository(name):
    language, speaker, quality = name.split("-")
    return f"{language.split('_')[0]}/{language}/{speaker}/{quality}/{name}"


def main():
    missing = False
    for name in sys.argv[1:]:
        try:
            stem = path_in_repository(name)
            hf_hub_download(REPOSITORY, stem + ".onnx.json")
            model = hf_hub_download(REPOSITORY, stem + ".onnx")
            print(f"{name}\t{model}", flush=True)
        except Exception as e:  # not served, a bad name or no answer: the builder says so
            print(f"{name}: {type(e).__name__}", file=sys.stderr)
            print(name, flush=True)
            missing = True
    return 3 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
