# Quvana: `make run` starts the application on its embedded defaults,
# `make test` runs every suite. Both install what is missing first.
.PHONY: all deps build page run test bench bench-rig mutation clean FORCE
# No built-in rules: make would otherwise look for a way to remake each of the page's
# thousand sources on every run.
MAKEFLAGS += --no-builtin-rules
.SUFFIXES:

JOBS ?= $(shell nproc)

all: build

deps:
	@scripts/deps.sh

# The page is built (and so embedded again) only when its sources, its packages
# or its build settings (VITE_*, EKRAN) changed since the last build.
SAYFA_KAYNAK := $(shell find sayfa -path sayfa/node_modules -prune -o -path sayfa/dist -prune \
	-o -name '*.tsbuildinfo' -prune -o -type f -print)
SAYFA_AYARLARI := build/sayfa-ayarlari

page: sayfa/dist/index.html

sayfa/dist/index.html: $(SAYFA_KAYNAK) $(SAYFA_AYARLARI) | deps
	cd sayfa && VITE_QUVANA_EKRAN="$(EKRAN)" npm run build
	@touch $@

$(SAYFA_AYARLARI): FORCE
	@mkdir -p $(@D)
	@{ echo "EKRAN=$(EKRAN)"; env | grep '^VITE_' | sort; } >$@.yeni
	@if cmp -s $@.yeni $@; then rm -f $@.yeni; else mv $@.yeni $@; fi

# Configured once; after that ninja runs cmake again itself when a CMakeLists.txt changed.
build: page build/run/build.ninja
	cmake --build build/run -j $(JOBS)

build/run/build.ninja:
	cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUVANA_TESTS=OFF -DQUVANA_BENCH=OFF

run: build
	@QUVANA_EKRAN="$(EKRAN)" scripts/run.sh

test: deps
	@scripts/test-all.sh

# The page benchmarks open the built page against this tree's quvana-sunucu.
bench: page
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUVANA_TESTS=OFF
	cmake --build build/bench -j $(JOBS)
	@scripts/bench.sh build/bench

# Only the same-rig latency benchmark (JACK dummy driver, two engines beside
# two Jamulus clients); `make bench` runs it among the others.
bench-rig: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUVANA_TESTS=OFF
	cmake --build build/bench -j $(JOBS) --target jack_duzenek_bench
	@scripts/bench.sh build/bench jack_duzenek_bench

# The mutation run over the files that guard users and their data (not part of `make test`):
# Stryker over the page's files, then the hand-made native mutants. DOSYA narrows the page's
# run: make mutation DOSYA="src/ana/davetler.ts src/profil/kirpici.ts"
mutation: deps
	@scripts/mutasyon.sh $(DOSYA)

clean:
	rm -rf build sayfa/dist
