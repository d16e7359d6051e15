# The two commands of the README. Both install what is missing first.
SHELL := /bin/bash
PRESETS_TESTED := release sanitize fuzz
FUZZERS := fuzz_content_loader fuzz_scenario fuzz_opus_stream fuzz_png
FUZZ_SECONDS ?= 1200

.PHONY: run test deps build build-% test-% format clean bench fuzz

deps:
	./scripts/install-deps

build: deps build-release

build-%: deps
	cmake --preset $* >/dev/null
	cmake --build --preset $*

run: build
	./build/release/english-course

test: deps $(addprefix test-,$(PRESETS_TESTED))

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

bench: build-release
	for b in build/release/bench/*/bench_*; do echo "== $$b"; $$b; done

format:
	find src tests tools bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
