# Quick start:  make run   (set-up, build, sample course, start the program)
#               make test  (set-up, build, the whole test suite)
#               make gui-test (the program played on a virtual desktop)
BUILD   ?= build
COURSE  ?= $(BUILD)/course
JOBS    ?= $(shell nproc)

FUZZ_BUILD ?= build-fuzz
FUZZ_JOBS  ?= 4
TSAN_BUILD ?= build-tsan
CLANG_BUILD ?= build-clang

# FONTS=desktop runs the suite (make test FONTS=desktop) or the program (make
# run FONTS=desktop) with a desktop's fonts as well as the machine's: the Noto
# fonts of Debian's KDE and GNOME tasks, some 2,600 faces, unpacked into
# $(BUILD)/desktop-fonts by scripts/desktop-fonts, not installed.
FONTS ?=
ifeq ($(FONTS),desktop)
FONT_ENV = FONTCONFIG_FILE="$$(bash $(CURDIR)/scripts/desktop-fonts $(abspath $(BUILD))/desktop-fonts)" && export FONTCONFIG_FILE &&
else ifneq ($(FONTS),)
$(error FONTS is empty or "desktop")
endif

.PHONY: deps build course run test gui-test bench bench-nfs fuzz tsan clang clean

deps:
	@bash scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

course: build
	@$(BUILD)/tools/mkcourse/mkcourse --out $(COURSE)

run: course
	$(FONT_ENV) $(BUILD)/lumora "/INI:$(abspath $(COURSE))/lumora.ini"

test: build
	@cd $(BUILD) && $(FONT_ENV) QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300 -j $(JOBS)

# The real program on virtual desks (Xvfb, openbox or IceWM, a PulseAudio null sink),
# signed in and played with real input events, its sound heard and its stored
# results read back; tests/gui/run_gui_tests.py says more. Screenshots of
# failed steps go to $(BUILD)/gui-test/.
gui-test: course
	@bash scripts/install-deps --gui
	@python3 tests/gui/run_gui_tests.py $(BUILD)

# Start-up against a bare Qt window and every benchmark program, as one table
# of medians and budgets; the start-up rows once with the machine's fonts and
# once with a desktop's (FONTS=desktop above). Not part of `make test`; never
# fails on a figure.
bench: course
	@bash scripts/install-deps --bench
	@python3 tools/bench/run_bench.py $(BUILD) $(COURSE)

# The school course's rows with its learner folder on an NFS share, served by a
# user-space NFS server and mounted over the loopback in a private network and
# mount namespace (root). tools/bench/nfs/run_nfs_bench.sh says how.
bench-nfs: course
	@bash scripts/install-deps --bench-nfs
	@bash tools/bench/nfs/run_nfs_bench.sh $(BUILD) $(COURSE)

# The fuzz targets of tests/fuzz as libFuzzer programs (clang, address and
# undefined-behaviour checks), with their seeds from the sample course in
# $(BUILD)/fuzz-seeds/<target>/. README.md says how to run them.
fuzz: course
	@bash scripts/install-deps --fuzz
	@rm -rf $(BUILD)/fuzz-seeds && $(BUILD)/tests/fuzz/fuzz_seeds $(COURSE) $(BUILD)/fuzz-seeds
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMORA_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(FUZZ_JOBS)

# The program and the tests under ThreadSanitizer (clang 19), in $(TSAN_BUILD);
# then the tests of platform, core, content and app (the start-ups among them)
# run in it, and any report with a frame in src/ fails the target. Debian's
# default clang 14 has a runtime that now and then cannot map its shadow memory
# and ends a start-up before it begins; clang 19's runtime places it where the
# kernel's address layout leaves room.
TSAN_CC  ?= clang-19
TSAN_CXX ?= clang++-19
tsan: deps
	@bash scripts/install-deps --tsan
	@cmake -S . -B $(TSAN_BUILD) -DCMAKE_C_COMPILER=$(TSAN_CC) -DCMAKE_CXX_COMPILER=$(TSAN_CXX) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMORA_TSAN=ON >/dev/null
	@cmake --build $(TSAN_BUILD) -j $(FUZZ_JOBS)
	@bash scripts/run-tsan $(TSAN_BUILD)

# The program and every test built with Debian's other compiler (clang) in
# $(CLANG_BUILD), and the whole suite run there.
clang: deps
	@bash scripts/install-deps --fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(CLANG_BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(CLANG_BUILD) -j $(JOBS)
	@cd $(CLANG_BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300 -j $(JOBS)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(TSAN_BUILD) $(CLANG_BUILD)
