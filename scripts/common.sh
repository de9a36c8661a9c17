# Shared set-up of the two commands: Debian packages, then a configured and built tree.
# shellcheck shell=bash

TOWER_PACKAGES=(cmake g++ ninja-build libsqlite3-dev zlib1g-dev rapidjson-dev libtinyxml2-dev
    libcurl4-openssl-dev libbox2d-dev libgtest-dev libgmock-dev libbenchmark-dev
    openjdk-17-jdk-headless clang libclang-rt-14-dev
    libpng-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core libmuparser-dev)

tower_install_packages() {
    local missing=()
    local package
    for package in "${TOWER_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# tower_build DIR [cmake options...]
tower_build() {
    local dir=$1
    shift
    cmake -S "$TOWER_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
}
