# The two commands of the README. Both install what is missing first.
PRESETS_TESTED := release sanitize

.PHONY: run test deps build build-% test-% format clean bench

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

bench: build-release
	for b in build/release/bench/*/bench_*; do echo "== $$b"; $$b; done

format:
	find src tests tools bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
