# Thin wrapper round CMake and Ninja.
BUILD ?= build
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 30
# Where `make install` puts the program; DESTDIR, if given, goes in front of it.
PREFIX ?= /usr/local
CONFIG = -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS)

.PHONY: all configure run test asan clang fuzz install uninstall deb windows test-windows dist clean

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

# Both forward to CMake's install rules (cmake/Install.cmake).
install: all
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD)

uninstall: configure
	DESTDIR="$(DESTDIR)" cmake --build $(BUILD) --target uninstall

# The Debian package, built by dpkg-buildpackage from a copy of the tree in
# build-deb/, where the .deb lands, so that the tree itself stays as it was.
deb:
	rm -rf build-deb
	mkdir -p build-deb/source
	tar -c --exclude=./.git --exclude=./build --exclude='./build-*' . | tar -x -C build-deb/source
	cd build-deb/source && dpkg-buildpackage -us -uc -b -J$(JOBS)
	rm -rf build-deb/source
	@ls build-deb/*.deb

# seiler.exe for Windows, cross-built by mingw-w64 and linked statically.
WINDOWS_BUILD = build-windows
WINDOWS_FLAGS = -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake $(CMAKE_FLAGS)

windows:
	$(MAKE) configure BUILD=$(WINDOWS_BUILD) CMAKE_FLAGS="$(WINDOWS_FLAGS)"
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target seiler

# The unit and screen tests and the end-to-end tests of seiler.exe, under wine in a
# fresh prefix of its own (tests/e2e/windows/wine.sh), made once for all of them.
test-windows:
	$(MAKE) configure BUILD=$(WINDOWS_BUILD) CMAKE_FLAGS="$(WINDOWS_FLAGS)"
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target seiler seiler_tests
	bash tests/e2e/windows/run_all.sh $(WINDOWS_BUILD)

# The zip for Windows users: seiler.exe and how to start it.
dist: windows
	cmake --build $(WINDOWS_BUILD) --target dist

clean:
	rm -rf build build-asan build-clang build-fuzz build-deb $(WINDOWS_BUILD)
