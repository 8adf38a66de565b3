# The commands of the README. Each goal first makes sure its Debian packages are there.
.PHONY: run test build release dev web web-test serve bench assets headless clean sim fuzz soak balance

JOBS ?= $(shell nproc 2>/dev/null || echo 2)

run: release
	./build/release/app/heatwave $(ARGS)

headless: release
	./build/release/app/heatwave --headless $(ARGS)

# Playing needs only the program; the benchmarks build their own targets.
release: release-configure
	cmake --build --preset release -j $(JOBS) --target heatwave

.PHONY: release-configure
release-configure:
	@tools/deps.sh build
	cmake --preset release >/dev/null

# DEV_CMAKE_ARGS go to the dev preset's configure step and stay in its cache. CI gives
# -DCMAKE_CXX_FLAGS_DEBUG=-g1: line tables only, which is all a sanitizer's report needs
# (function, file and line of every frame), for a tenth less compile and link time; a debugger
# wants the default -g.
DEV_CMAKE_ARGS ?=
dev:
	@tools/deps.sh test
	cmake --preset dev $(DEV_CMAKE_ARGS) >/dev/null
	cmake --build --preset dev -j $(JOBS)

# Every test with CTest. The window tests need a display; without one they run under a
# virtual X server.
test: dev
	@if [ -z "$${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then \
	  xvfb-run -a -s "-screen 0 1920x1080x24" ctest --preset dev -j $(JOBS); \
	else \
	  ctest --preset dev -j $(JOBS); \
	fi

# Configured again after the packages, so that a release folder made without Google
# Benchmark picks it up.
bench: release
	@tools/deps.sh bench
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target scene_bench game_bench
	@for b in build/release/bench/*_bench; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

# The speed goals: builds the release benchmarks and prints each figure beside its goal,
# the web download among them: gzip -9 of every file a visitor's first visit fetches from
# the last web build (not the .gz/.br copies beside them, nor the two large icons that only
# an installing browser asks for).
.PHONY: perf
perf:
	@tools/deps.sh bench
	cmake --preset release -DHEATWAVE_BENCH=ON >/dev/null
	cmake --build --preset release -j $(JOBS) --target perf_goals
	@web=none; \
	if [ -d build/web/site ]; then \
	  web=$$(find build/web/site -type f ! -name '*.gz' ! -name '*.br' ! -name 'icon-512.png' ! -name 'icon-maskable-512.png' -exec sh -c 'gzip -9 -c "$$1" | wc -c' _ {} \; | awk '{s += $$1} END {print s + 0}'); \
	fi; \
	./build/release/bench/perf_goals --web-gzip-bytes=$$web

web:
	@tools/deps.sh web
	tools/web/build.sh

web-test: web
	tools/web/test.sh

serve: web
	tools/web/serve.sh

assets:
	@tools/deps.sh assets
	python3 tools/assets/make_font.py
	python3 tools/assets/make_atlas.py

clean:
	rm -rf build

# The balance simulator (release build): make sim ARGS="--games 100 --strategy sensible"
sim: release-configure
	cmake --build --preset release -j $(JOBS) --target heatwave-sim
	./build/release/sim/heatwave-sim $(ARGS)

# The balance targets (sim/BalanceCheck.h) played on BALANCE_GAMES games of each
# strategy from seed BALANCE_SEED, in the release build; fails naming every target that
# does not hold. CONTENT=DIR plays a retuned copy of content/ instead of the shipped one;
# BALANCE_JOBS limits the worker processes (default: one per core).
BALANCE_GAMES ?= 50
BALANCE_SEED ?= 1
BALANCE_JOBS ?=
CONTENT ?=
# BALANCE_BUILD=package plays them with the package's build (the same optimised,
# link-time optimised game) instead of configuring build/release: CI builds that one anyway.
BALANCE_BUILD ?= release
ifeq ($(BALANCE_BUILD),package)
balance: package-configure
	cmake --build $(PACKAGE_BUILD) -j $(JOBS) --target heatwave-sim
	$(PACKAGE_BUILD)/sim/heatwave-sim --check --games $(BALANCE_GAMES) --seed $(BALANCE_SEED) \
	  $(if $(BALANCE_JOBS),--jobs $(BALANCE_JOBS)) $(if $(CONTENT),--content "$(CONTENT)")
else
balance: release-configure
	cmake --build --preset release -j $(JOBS) --target heatwave-sim
	./build/release/sim/heatwave-sim --check --games $(BALANCE_GAMES) --seed $(BALANCE_SEED) \
	  $(if $(BALANCE_JOBS),--jobs $(BALANCE_JOBS)) $(if $(CONTENT),--content "$(CONTENT)")
endif

# libFuzzer on the readers of outside input, FUZZ_SECONDS each (clang, ASan, UBSan). New
# inputs go to build/fuzz/corpus-*; the seeds in fuzz/corpus are never written to.
# UBSan stops at its first report, so that libFuzzer keeps the input and the run fails.
# Its `function` check is left out: clang 14 cannot emit its prologue data for the split
# parts of a coroutine ("Cannot represent a difference across sections").
FUZZ_SECONDS ?= 60
FUZZERS := fuzz_content fuzz_driver fuzz_save
# The game's own stderr (a line for every problem a reader finds) is dropped: tens of
# thousands of lines a second. libFuzzer's and the sanitizers' reports still show; replay
# an artifact (build/fuzz/fuzz/NAME FILE) to see everything.
FUZZ_FLAGS := -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 -close_fd_mask=2
# fuzz_save rebuilds the whole game scene for every record it accepts, which touches tens
# of thousands of coverage points: libFuzzer's entropic weighting of each of them and a
# leak scan of the scene's heap after every new input would cost 30 times the input
# itself. Leaks are still reported, by the sanitizer's check when the run ends.
FUZZ_SAVE_FLAGS := -entropic=0 -detect_leaks=0
# The fuzzers run side by side, each on a core of its own for all of FUZZ_SECONDS.
FUZZ_JOBS ?= $(JOBS)
fuzz:
	@tools/deps.sh fuzz
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHEATWAVE_TESTS=OFF -DHEATWAVE_BENCH=OFF -DHEATWAVE_WINDOW=OFF \
	  -DHEATWAVE_FUZZ=ON -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined" >/dev/null
	cmake --build build/fuzz -j $(JOBS) --target $(FUZZERS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) FUZZ_FLAGS="$(FUZZ_FLAGS)" FUZZ_SAVE_FLAGS="$(FUZZ_SAVE_FLAGS)" \
	  tools/fuzz/run.sh $(FUZZERS)

# Random taps under AddressSanitizer and UndefinedBehaviorSanitizer (the dev build), with
# the rules of sim/SoakCheck.h checked after every frame.
SOAK_GAMES ?= 1000
SOAK_DAYS ?= 30
soak:
	@tools/deps.sh test
	cmake --preset dev $(DEV_CMAKE_ARGS) >/dev/null
	cmake --build --preset dev -j $(JOBS) --target heatwave-sim
	./build/dev/sim/heatwave-sim --strategy random-taps --soak --games $(SOAK_GAMES) --days $(SOAK_DAYS) --seed 1

# The game played against damaged records, killed saves, store faults, deleted content
# members and bad driver lines (tools/reliability/campaign.py), with the release build;
# RELIABILITY_ARGS="--quick" samples each family, "--only records,store" picks families.
RELIABILITY_ARGS ?=
.PHONY: reliability
reliability: release
	python3 tools/reliability/campaign.py --binary build/release/app/heatwave --jobs $(JOBS) $(RELIABILITY_ARGS)

# The desktop game installed or packed (cmake/Package.cmake), from a build of its own
# that compiles in no path of this machine: it finds its data from where it is installed.
.PHONY: package install package-test package-build
PREFIX ?= /usr/local
PACKAGE_BUILD := build/package

package-build: package-configure
	cmake --build $(PACKAGE_BUILD) -j $(JOBS) --target heatwave

.PHONY: package-configure
package-configure:
	@tools/deps.sh build
	cmake -S . -B $(PACKAGE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON \
	  -DHEATWAVE_RELOCATABLE=ON -DHEATWAVE_TESTS=OFF -DHEATWAVE_BENCH=OFF >/dev/null

# build/package/package/heatwave_<version>_<arch>.deb
package: package-build
	cd $(PACKAGE_BUILD) && cpack -G DEB

# Into PREFIX (default /usr/local); DESTDIR is honoured for staging.
install: package-build
	cmake --install $(PACKAGE_BUILD) --prefix "$(PREFIX)" --strip

# Unpacks the package into a scratch root and plays the installed program from there.
package-test: package
	tools/package/test.sh
