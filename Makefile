# Thin wrapper round CMake and Ninja.
BUILD ?= build
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 30
CONFIG = -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

.PHONY: all configure run test asan clang fuzz clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

# A build folder remembers the flags it was made with; other flags make it afresh,
# so that an old cache never keeps an option that was left out this time.
configure:
	@if [ ! -f $(BUILD)/build.ninja ] || [ "$$(cat $(BUILD)/configure-flags 2>/dev/null)" != "$(CONFIG)" ]; then \
	  rm -f $(BUILD)/CMakeCache.txt; \
	  cmake -S . -B $(BUILD) $(CONFIG) && echo "$(CONFIG)" > $(BUILD)/configure-flags; \
	fi

run: all
	./$(BUILD)/seiler

test: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer.
asan:
	$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DSEILER_SANITIZE=ON $(CMAKE_FLAGS)"

# The same suite built by clang++.
clang:
	$(MAKE) test BUILD=build-clang CMAKE_FLAGS="-DCMAKE_CXX_COMPILER=clang++ $(CMAKE_FLAGS)"

# Each libFuzzer target in tests/fuzz, built by clang++ and run for FUZZ_SECONDS.
fuzz:
	$(MAKE) configure BUILD=build-fuzz CMAKE_FLAGS="-DCMAKE_CXX_COMPILER=clang++ -DSEILER_FUZZ=ON $(CMAKE_FLAGS)"
	cmake --build build-fuzz -j $(JOBS) --target fuzzers
	for target in build-fuzz/fuzz/*_fuzz; do \
	  echo "$$target: $(FUZZ_SECONDS) s"; \
	  $$target -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 > $$target.log 2>&1 \
	    || { cat $$target.log; exit 1; }; \
	  grep '^Done' $$target.log; \
	done

clean:
	rm -rf build build-asan build-clang build-fuzz
