# Set-up and everyday commands. `make run` and `make test` work on a fresh machine.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test bench clean sanitize-test

deps:
	@bash tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/vextrel

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/vextrel_bench

# The unit tests built with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize-test: deps
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVEXTREL_SANITIZE=ON -DVEXTREL_BENCH=OFF >/dev/null
	@cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) build-asan
