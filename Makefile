# Set-up and everyday commands. `make run` and `make test` work on a fresh machine.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test bench clean sanitize-build sanitize-test soak fuzz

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
sanitize-build: deps
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVEXTREL_SANITIZE=ON -DVEXTREL_BENCH=OFF >/dev/null
	@cmake --build build-asan -j $(JOBS)

sanitize-test: sanitize-build
	cd build-asan && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j $(JOBS)

# The soak bot under the sanitizers: random input over every mode, from the
# menu and from levels. SOAK_FRAMES sets how long (CI runs a short one).
SOAK_FRAMES ?= 10000000
SOAK_SEED ?= 1
soak: sanitize-build
	ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ./build-asan/vextrel_soak --frames $(SOAK_FRAMES) --seed $(SOAK_SEED)

# The libFuzzer targets, built with clang, each run for FUZZ_SECONDS from
# the committed seed corpus (new finds go to build-fuzz/corpus, not the tree).
FUZZ_SECONDS ?= 600
fuzz:
	@bash tools/install-deps.sh --fuzz
	@CXX=clang++ CC=clang cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXTREL_FUZZ=ON -DVEXTREL_TESTS=OFF \
	  -DVEXTREL_BENCH=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz_ini_reader fuzz_input_script
	@for t in ini_reader input_script; do \
	  mkdir -p build-fuzz/corpus/$$t; \
	  echo "fuzz_$$t for $(FUZZ_SECONDS) s"; \
	  ./build-fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    build-fuzz/corpus/$$t tests/fuzz/corpus/$$t 2>build-fuzz/fuzz_$$t.log || { tail -50 build-fuzz/fuzz_$$t.log; exit 1; }; \
	  grep -E "stat::number_of_executed_units|stat::new_units_added" build-fuzz/fuzz_$$t.log; \
	done

clean:
	rm -rf $(BUILD) build-asan build-fuzz
