# The commands of the README. Each goal first makes sure its Debian packages are there.
.PHONY: run test build release dev web web-test serve bench assets headless clean

JOBS ?= $(shell nproc 2>/dev/null || echo 2)

run: release
	./build/release/app/heatwave $(ARGS)

headless: release
	./build/release/app/heatwave --headless $(ARGS)

# Playing needs only the program; the benchmarks build their own targets.
release:
	@tools/deps.sh build
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target heatwave

dev:
	@tools/deps.sh test
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

# Every test with CTest. The window tests need a display; without one they run under a
# virtual X server.
test: dev
	@if [ -z "$${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then \
	  xvfb-run -a -s "-screen 0 1920x1080x24" ctest --preset dev -j $(JOBS); \
	else \
	  ctest --preset dev -j $(JOBS); \
	fi

bench: release
	@tools/deps.sh test
	cmake --build --preset release -j $(JOBS) --target scene_bench game_bench
	@for b in build/release/bench/*_bench; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

# The speed goals: builds the release benchmarks and prints each figure beside its goal,
# the web download (gzip -9 of every file of the last web build) among them.
.PHONY: perf
perf:
	@tools/deps.sh test
	cmake --preset release -DHEATWAVE_BENCH=ON >/dev/null
	cmake --build --preset release -j $(JOBS) --target perf_goals
	@web=none; \
	if [ -d build/web/site ]; then \
	  web=$$(find build/web/site -type f -exec sh -c 'gzip -9 -c "$$1" | wc -c' _ {} \; | awk '{s += $$1} END {print s + 0}'); \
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
