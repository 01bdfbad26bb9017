# The project's entry points; see README.md.
JOBS ?= $(shell nproc)

.PHONY: deps run test bench screens build-test build-release clean

deps:
	bash scripts/install-deps

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

run: build-release
	bash scripts/run build/release $(ARGS)

build-test: deps
	cmake --preset test
	cmake --build --preset test -j $(JOBS)

test: build-test build-fuzz
	ctest --preset test -j $(JOBS)
	bash scripts/run-fuzzers 20

build-fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)

# Each harness for 10 minutes or 10 million inputs.
fuzz: build-fuzz
	bash scripts/run-fuzzers 600 10000000

bench: build-release
	bash scripts/run-benchmarks build/release

screens: build-release
	python3 scripts/screens/render --build build/release

clean:
	rm -rf build
