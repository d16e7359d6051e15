# The two commands of the README. Each installs first what is missing for its purpose
# (scripts/install-deps run|test|web).
SHELL := /bin/bash
PRESETS_TESTED := release sanitize fuzz
FUZZERS := fuzz_content_loader fuzz_scenario fuzz_opus_stream fuzz_png
FUZZ_SECONDS ?= 1200

.PHONY: run test deps deps-run deps-test deps-web app build build-% test-% format clean bench \
        fuzz web serve test-web voice-figures speech-report web-battery lighthouse

deps: deps-run deps-test deps-web

deps-run deps-test deps-web: deps-%:
	./scripts/install-deps $*

# The app and the content it loads, on what running needs alone; the tests and benchmarks are
# configured only where their packages are installed.
app: deps-run
	cmake --preset release >/dev/null
	cmake --build --preset release --target english-course

run: app
	./build/release/english-course

build: build-release

build-%: deps-test
	cmake --preset $* -DCOURSE_TESTS=ON >/dev/null
	cmake --build --preset $*

test: $(addprefix test-,$(PRESETS_TESTED))

test-%: build-%
	ctest --preset $*

# Every fuzz target at once for FUZZ_SECONDS each (20 minutes unless told); new inputs and any
# crash land in build/fuzz/runs/NAME/.
fuzz: build-fuzz
	status=0; for f in $(FUZZERS); do \
	  COURSE_ASSETS=build/fuzz/assets tests/fuzz/run-fuzzer build/fuzz/tests/fuzz/$$f $(FUZZ_SECONDS) \
	    build/fuzz/runs > build/fuzz/$$f.log 2>&1 & done; \
	for f in $(FUZZERS); do wait -n || status=1; done; \
	grep -H "stat::number_of_executed_units\|^Done\|ERROR" build/fuzz/*.log; exit $$status

# Each voice's pace, pitch, loudness and true peak in the built course, and how far apart each
# lesson's speakers are, measured in a Python environment of its own.
voice-figures: app
	./scripts/make-venv build/figures-venv tools/voice_figures/requirements.txt
	build/figures-venv/bin/python tools/voice_figures/voice_figures.py build/release/assets

# Whisper's hearing of the built course: word error rates per voice, per track, for the
# narration and the words, the worst lines, the narrator's pace, pitch and loudness. Kept out of
# make test: whisper-small takes a while on a CPU.
SPEECH_REPORT_MODEL ?= openai/whisper-small
SPEECH_REPORT_THREADS ?= 6
speech-report: app
	./scripts/make-venv build/report-venv tools/speech_report/requirements.txt
	build/report-venv/bin/python tools/speech_report/speech_report.py --assets build/release/assets \
	  --model $(SPEECH_REPORT_MODEL) --threads $(SPEECH_REPORT_THREADS) \
	  --json build/release/speech-report-whisper.json

bench: build-release
	for b in build/release/bench/*/bench_*; do echo "== $$b"; $$b; done

# The course in a browser: build/web/ holds the page, the app in WebAssembly and the content.
# Debian's emscripten finds its optimiser's node modules through NODE_PATH.
WEB_ENV := NODE_PATH=/usr/share/nodejs
PORT ?= 8000

web: app deps-web
	$(WEB_ENV) ./scripts/build-web-deps
	$(WEB_ENV) emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	$(WEB_ENV) cmake --build build/web-build

# Serves build/web/ to this machine and its network, for a phone or tablet nearby.
serve: web
	python3 -m http.server $(PORT) --bind 0.0.0.0 --directory build/web

# The page's checks run the accessibility rules and the page audit from npm, at the versions
# tests/web/package-lock.json holds, installed under build/web-checks/.
WEB_CHECKS := build/web-checks/node_modules/.package-lock.json

$(WEB_CHECKS): tests/web/package.json tests/web/package-lock.json
	mkdir -p build/web-checks
	cp tests/web/package.json tests/web/package-lock.json build/web-checks/
	cd build/web-checks && npm ci --no-audit --no-fund --loglevel=error

test-web: web $(WEB_CHECKS)
	node --experimental-websocket tests/web/browser_test.mjs

# What the page costs the browser while lesson 1 speaks, beside a plain page playing the same
# track and lines (bench/web_cost_vs_plain_page.mjs; its flags through BATTERY_FLAGS).
web-battery: web
	node --experimental-websocket bench/web_cost_vs_plain_page.mjs $(BATTERY_FLAGS)

# The page audited as a phone on a slow network would see it; prints its scores.
lighthouse: web $(WEB_CHECKS)
	node --experimental-websocket tests/web/lighthouse.mjs

format:
	find src tests tools bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
