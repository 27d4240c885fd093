# Set-up and everyday commands. `make run` and `make test` work on a fresh machine.
BUILD ?= build
JOBS ?= $(shell nproc)
# WERROR=ON turns compiler warnings into errors (CI does).
WERROR ?= OFF

.PHONY: deps configure build run test bench clean sanitize-build sanitize-test soak fuzz web web-libs serve-web web-test web-bench

deps:
	@bash tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXTREL_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the game: the tests and benchmarks wait for `make test` and `make bench`.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target vextrel
	./$(BUILD)/vextrel

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/vextrel_bench

# The unit tests built with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize-build: deps
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVEXTREL_SANITIZE=ON -DVEXTREL_BENCH=OFF -DVEXTREL_WERROR=$(WERROR) >/dev/null
	@cmake --build build-asan -j $(JOBS)

sanitize-test: sanitize-build
	cd build-asan && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j $(JOBS)

# The soak bot under the sanitizers: random input over every mode, from the
# menu and from levels. SOAK_FRAMES sets how long (CI runs a short one).
SOAK_FRAMES ?= 10000000
SOAK_SEED ?= 1
soak: sanitize-build
	ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ./build-asan/vextrel_soak --frames $(SOAK_FRAMES) --seed $(SOAK_SEED)

# The libFuzzer targets (the INI reader, input scripts, run links), built with clang, each run for FUZZ_SECONDS from
# the committed seed corpus (new finds go to build-fuzz/corpus, not the tree).
FUZZ_SECONDS ?= 600
fuzz:
	@bash tools/install-deps.sh --fuzz
	@CXX=clang++ CC=clang cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXTREL_FUZZ=ON -DVEXTREL_TESTS=OFF \
	  -DVEXTREL_BENCH=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz_ini_reader fuzz_input_script fuzz_run_link
	@for t in ini_reader input_script run_link; do \
	  mkdir -p build-fuzz/corpus/$$t; \
	  echo "fuzz_$$t for $(FUZZ_SECONDS) s"; \
	  ./build-fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    build-fuzz/corpus/$$t tests/fuzz/corpus/$$t 2>build-fuzz/fuzz_$$t.log || { tail -50 build-fuzz/fuzz_$$t.log; exit 1; }; \
	  grep -E "stat::number_of_executed_units|stat::new_units_added" build-fuzz/fuzz_$$t.log; \
	done

# The browser build. The libraries are built once from Debian's source
# packages into $(WEB_BUILD)/libs and reused while nothing changed; the game
# and its page go to $(WEB_BUILD)/site.
WEB_BUILD ?= build-web
WEB_PORT ?= 8080
WEB_HOST ?= 127.0.0.1
WEB_ENV = NODE_PATH=/usr/share/nodejs PKG_CONFIG_LIBDIR=$(abspath $(WEB_BUILD))/libs/sysroot/lib/pkgconfig

web-libs:
	@bash tools/install-deps.sh --web
	@bash tools/web/build-libs.sh $(WEB_BUILD)/libs

web: web-libs
	@$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_FIND_ROOT_PATH=$(abspath $(WEB_BUILD))/libs/sysroot -DVEXTREL_WEB_SYSROOT=$(abspath $(WEB_BUILD))/libs/sysroot >/dev/null
	@$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

serve-web: web
	/usr/bin/python3 tools/web/serve.py --dir $(WEB_BUILD)/site --host $(WEB_HOST) --port $(WEB_PORT)

# The node build plays every recording; Chromium plays the page as a phone, keeps its
# progress and watches a shared run; serve.py hands out only its own folder's files.
web-test: web build
	bash tests/web/replays.sh $(WEB_BUILD)/vextrel_node.js $(BUILD)/vextrel
	/usr/bin/python3 tests/web/browser_test.py --site $(WEB_BUILD)/site --out $(WEB_BUILD)/browser-test
	/usr/bin/python3 tests/web/serve_test.py && /usr/bin/python3 tests/web/storage_test.py --site $(WEB_BUILD)/site --out $(WEB_BUILD)/storage-test
	/usr/bin/python3 tests/web/watch_test.py --site $(WEB_BUILD)/site --native $(BUILD)/vextrel --out $(WEB_BUILD)/watch-test

# The web game's first menu frame and download beside a bare SDL page's.
web-bench: web
	@$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS) --target bare_window_web
	/usr/bin/python3 bench/web_start.py --site $(WEB_BUILD)/site --floor $(WEB_BUILD)

clean:
	rm -rf $(BUILD) build-asan build-fuzz $(WEB_BUILD)
