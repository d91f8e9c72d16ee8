# Set-up and everyday commands. `make play` and `make test` install what is missing first.
BUILD ?= build
JOBS  ?= $(shell nproc)
DEBS  := g++ cmake make pkg-config \
         libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev \
         libpugixml-dev libcurl4-openssl-dev libssl-dev libsqlite3-dev \
         nlohmann-json3-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev \
         fonts-dejavu-core xvfb xauth
SUDO  := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps build test play bench format clean

deps:
	@missing=$$(for p in $(DEBS); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

play: build
	./$(BUILD)/gemfall

bench: build
	./$(BUILD)/gemfall-bench

format:
	find engine game app tools tests -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
