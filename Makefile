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

test: build-test
	ctest --preset test -j $(JOBS)

bench: build-release
	bash scripts/run-benchmarks build/release

screens: build-release
	python3 scripts/screens/render --build build/release

clean:
	rm -rf build
