# Thin wrapper over CMake; see README.md.
BUILD ?= build
CMAKE_FLAGS ?=

.PHONY: run test build deps bench clean package package-test

run: build
	./dist/VantrelMealPlanner

test: build
	cd $(BUILD) && ctest --output-on-failure --timeout 600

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

build: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)
	cmake --build $(BUILD)

clean:
	rm -rf $(BUILD) dist
