# The project's entry points; see README.md.
JOBS ?= $(shell nproc)

.PHONY: deps run test bench build-test build-release clean

deps:
	bash scripts/install-deps

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

run: build-release
	./build/release/app/companion $(ARGS)

build-test: deps
	cmake --preset test
	cmake --build --preset test -j $(JOBS)

test: build-test
	ctest --preset test -j $(JOBS)

bench: build-release
	bash scripts/run-benchmarks build/release

clean:
	rm -rf build
