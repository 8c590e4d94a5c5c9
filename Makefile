# Quick start:  make run   (set-up, build, sample course, start the program)
#               make test  (set-up, build, the whole test suite)
BUILD   ?= build
COURSE  ?= $(BUILD)/course
JOBS    ?= $(shell nproc)

.PHONY: deps build course run test clean

deps:
	@bash scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

course: build
	@$(BUILD)/tools/mkcourse/mkcourse --out $(COURSE)

run: course
	$(BUILD)/lumora "/INI:$(abspath $(COURSE))/lumora.ini"

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300 -j $(JOBS)

clean:
	rm -rf $(BUILD)
