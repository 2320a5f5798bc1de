# Thin wrapper over CMake; see README.md.
BUILD ?= build
CMAKE_FLAGS ?=

.PHONY: run test build deps bench clean

run: build
	./dist/VantrelMealPlanner

test: build
	cd $(BUILD) && ctest --output-on-failure --timeout 600

bench: build
	cmake --build $(BUILD) --target bench_all
	cd $(BUILD) && ./bench/run-benchmarks

deps:
	bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)
	cmake --build $(BUILD)

clean:
	rm -rf $(BUILD) dist
