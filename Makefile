# The two entry points for a fresh Debian 12 machine: `make run` and `make test`.
BUILD_DIR  ?= build
CLANG_DIR  ?= build-clang
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc)
# Line tables only, unity batches, precompiled headers and the test programs' own code at
# -Og: the tree a fresh clone and CI build with a cold compiler cache (cmake/BuildSpeed.cmake,
# cmake/Testing.cmake). `make DEBUG_INFO=full run` gives a tree to debug in.
DEBUG_INFO ?= lines
CMAKE_OPTIONS ?= -DKV_DEBUG_INFO=$(DEBUG_INFO) -DKV_UNITY_BUILD=ON -DKV_PCH=ON -DKV_TEST_OPTIMIZATION=-Og

.PHONY: all deps configure build run test test-slow clang clean

all: build

deps:
	tools/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_OPTIONS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Compiles the example with debug information, links it with the start-up and the runtime
# library into blink.elf and blink.hex, and runs it on the simulator to three stops on a source
# line (examples/run-blink.sh).
RUNTIME := $(BUILD_DIR)/runtime/stm8
run: build
	$(BUILD_DIR)/bin/kvcstm8 --code_model=small -e -r examples/blink.c -o $(BUILD_DIR)/blink.o
	$(BUILD_DIR)/bin/stm8link -o $(BUILD_DIR)/blink.elf --hex $(BUILD_DIR)/blink.hex --map $(BUILD_DIR)/blink.map \
	  $(RUNTIME)/startup_small.o $(BUILD_DIR)/blink.o $(RUNTIME)/kvrt_small.a
	sh examples/run-blink.sh $(BUILD_DIR)

# A program the tests call that is missing is named before they run; the skipped tests are
# named with their reasons after. The whole-program tests run inside ctest with JOBS workers
# of their own, not one per core.
test: build
	tools/install-deps.sh --check-tools
	LIT_OPTS="-j $(JOBS) $$LIT_OPTS" ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) -LE slow; status=$$?; \
	  tools/skipped-tests.py $(BUILD_DIR); exit $$status

test-slow: build
	tools/install-deps.sh --check-tools
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) -L slow; status=$$?; \
	  tools/skipped-tests.py $(BUILD_DIR); exit $$status

# The same tree built and tested with clang 16, in a folder of its own, each source compiled on
# its own (no batches); CI does not run it.
clang:
	tools/install-deps.sh --clang
	cmake -S . -B $(CLANG_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
	  -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 -DKV_DEBUG_INFO=$(DEBUG_INFO)
	cmake --build $(CLANG_DIR) -j $(JOBS)
	ctest --test-dir $(CLANG_DIR) --output-on-failure -j $(JOBS) -LE slow

clean:
	rm -rf $(BUILD_DIR) $(CLANG_DIR)
