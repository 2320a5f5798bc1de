# Thin wrapper over CMake; see README.md.
BUILD ?= build
CMAKE_FLAGS ?=
# Tests that share the browser or the window wait for each other through a
# CTest resource lock; the rest run beside them.
TEST_JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test build configure deps bench clean package package-test

# The program, its two archives and the staged dist/ only: no tests.
run: configure
	cmake --build $(BUILD) --target stage
	./dist/VantrelMealPlanner

test: build
	cd $(BUILD) && ctest --output-on-failure --timeout 600 -j $(TEST_JOBS)

bench: build
	cmake --build $(BUILD) --target bench_all
	cd $(BUILD) && ./bench/run-benchmarks

# The Debian package, in $(BUILD)/packages (see "Install" in README.md).
package: build
	cmake --build $(BUILD) --target package

# Only the package's tests (they are part of `make test` as well).
package-test: build
	cd $(BUILD) && ctest -R '^package_' --output-on-failure

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD)

clean:
	rm -rf $(BUILD) dist
