# Quvana: `make run` starts the application on its embedded defaults,
# `make test` runs every suite. Both install what is missing first.
.PHONY: all deps build page run test bench clean

JOBS ?= $(shell nproc)

all: build

deps:
	@scripts/deps.sh

page: deps
	cd sayfa && VITE_QUVANA_EKRAN="$(EKRAN)" npm run build

build: page
	cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUVANA_TESTS=OFF -DQUVANA_BENCH=OFF
	cmake --build build/run -j $(JOBS)

run: build
	@QUVANA_EKRAN="$(EKRAN)" scripts/run.sh

test: deps
	@scripts/test-all.sh

bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUVANA_TESTS=OFF
	cmake --build build/bench -j $(JOBS)
	@scripts/bench.sh build/bench

clean:
	rm -rf build sayfa/dist
