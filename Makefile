# Thin wrapper round CMake and Ninja.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all run test asan clean

all: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

run: all
	./$(BUILD)/seiler

test: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer.
asan:
	$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DSEILER_SANITIZE=ON $(CMAKE_FLAGS)"

clean:
	rm -rf build build-asan
