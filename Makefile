# The two commands a newcomer needs: `make demo` and `make test`.
JOBS ?= $(shell nproc)
TEST_DIR := build/test
RELEASE_DIR := build/release
FUZZ_DIR := build/fuzz
# How long `make fuzz` runs each target.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := snapshot_decode_fuzz intake_fuzz input_decode_fuzz markdown_fuzz frame_fuzz

# The build's own makes need not announce every directory they enter.
MAKEFLAGS += --no-print-directory

# Any sanitizer report fails the run.
export ASAN_OPTIONS := halt_on_error=1:detect_leaks=1:abort_on_error=0:exitcode=23
export UBSAN_OPTIONS := halt_on_error=1:print_stacktrace=1

.PHONY: deps test demo release bench fuzz clean

deps:
	@tools/install-deps

test: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g"
	cmake --build $(TEST_DIR) -j $(JOBS)
	ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS)

# The client and the demo bridge only: the benchmarks are built by `make bench`.
release: deps
	@cmake -S . -B $(RELEASE_DIR) --log-level=WARNING -DCMAKE_BUILD_TYPE=Release -DORVANE_TESTS=OFF -DORVANE_BENCH=OFF
	@echo "Building orvane-tui and the demo bridge (Release) in $(RELEASE_DIR); the first build takes a few minutes"
	@cmake --build $(RELEASE_DIR) -j $(JOBS) --target orvane-tui orvane-demo

demo: release
	$(RELEASE_DIR)/orvane-demo

bench: deps
	@cmake -S . -B $(RELEASE_DIR) --log-level=WARNING -DCMAKE_BUILD_TYPE=Release -DORVANE_TESTS=OFF -DORVANE_BENCH=ON
	@echo "Building the benchmarks (Release) in $(RELEASE_DIR)"
	@cmake --build $(RELEASE_DIR) -j $(JOBS) --target benchmarks
	@for b in $(RELEASE_DIR)/bench/bench_*; do echo "== $$b"; $$b || exit 1; done

# libFuzzer targets (clang with the sanitizers), seeded from a recording of the demo, each
# run for FUZZ_SECONDS; new inputs gather in $(FUZZ_DIR)/corpus and failures in
# $(FUZZ_DIR)/crashes. Not part of `make test`.
fuzz:
	@tools/install-deps fuzz
	@cmake -S . -B $(FUZZ_DIR) --log-level=WARNING -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
		-DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DORVANE_SANITIZE=ON -DORVANE_FUZZ=ON -DORVANE_TESTS=OFF
	@echo "Building the fuzz targets (clang, AddressSanitizer and UndefinedBehaviorSanitizer) in $(FUZZ_DIR)"
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_seeds $(FUZZ_TARGETS)
	@$(FUZZ_DIR)/fuzz/fuzz_seeds $(FUZZ_DIR)/seeds fuzz/recordings/*.rec
	@mkdir -p $(FUZZ_DIR)/crashes
	@for t in $(FUZZ_TARGETS); do \
		echo "== $$t for $(FUZZ_SECONDS) s"; mkdir -p $(FUZZ_DIR)/corpus/$$t; \
		$(FUZZ_DIR)/fuzz/$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
			-artifact_prefix=$(FUZZ_DIR)/crashes/$$t- $(FUZZ_DIR)/corpus/$$t $(FUZZ_DIR)/seeds/$$t || exit 1; \
	done

clean:
	rm -rf build
