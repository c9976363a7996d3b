#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Builds Qt for 64-bit Windows from Debian's own qt6-base source, the version of the host's Qt tools
# (which generate the program's code), with the MinGW-w64 cross compilers. The result is a relocatable
# prefix (unpack or move it anywhere): Core, Gui, Widgets, Network, Test, the windows, offscreen and
# minimal platform plugins, the windowsvista style, the gif, ico and jpeg image formats, and the MinGW
# runtime DLLs in bin/. About 50 CPU-minutes.
# Usage: build-qt-windows.sh PREFIX [TARBALL]   (as root or with sudo; WORK=DIR for the sources and
#        the build, default PREFIX.work; JOBS=N, default the number of processors)
set -euo pipefail
(($# >= 1)) || { echo "usage: $0 PREFIX [TARBALL]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(realpath -m "$1")
tarball=${2:+$(realpath -m "$2")}
work=$(realpath -m "${WORK:-$prefix.work}")
jobs=${JOBS:-$(nproc)}
start=$SECONDS
note() { echo "[build-qt-windows $((SECONDS - start))s] $*"; }

as_root=()
((EUID == 0)) || as_root=(sudo)
"$here/install-packages.sh" g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
    mingw-w64-tools qt6-base-dev qt6-base-dev-tools cmake ninja-build perl xz-utils dpkg-dev

# The source of the host's own Qt, so that its moc, rcc and uic match the libraries built here.
version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
upstream=${version%%-*}
mkdir -p "$work/source"
if ! compgen -G "$work/source/qt6-base_${upstream}.orig.tar.*" >/dev/null; then
    if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        # Source packages come from the same archive as the machine's binary packages: each of its
        # "Types: deb" entries again as deb-src.
        note "adding deb-src entries"
        awk 'BEGIN { RS = ""; ORS = "\n\n" } /(^|\n)Types: deb(\n|$)/ { sub(/Types: deb/, "Types: deb-src"); print }' \
            /etc/apt/sources.list.d/debian.sources | "${as_root[@]}" tee /etc/apt/sources.list.d/ledgewin-deb-src.sources >/dev/null
        "${as_root[@]}" apt-get update -qq
    fi
    note "fetching qt6-base $version"
    (cd "$work/source" && apt-get source --download-only "qt6-base=$version")
fi

note "unpacking"
orig=$(compgen -G "$work/source/qt6-base_${upstream}.orig.tar.*")
src=$work/$(tar -tf "$orig" | awk -F/ 'NR == 1 { print $1 }')
rm -rf "$src" "$work/debian"
tar -C "$work" -xf "$orig"
tar -C "$work" -xf "$work"/source/qt6-base_"${version}".debian.tar.*
# Debian's security fixes and upstream back-ports; its other patches are about its own packaging.
grep -E '^(cve-|CVE-|upstream_)' "$work/debian/patches/series" | while read -r patch; do
    patch -d "$src" -p1 -s <"$work/debian/patches/$patch"
done

cat >"$work/toolchain.cmake" <<TOOLCHAIN
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 $prefix)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TOOLCHAIN

# Only what the program and its tests use. The +dfsg source has no wintab headers (tablet events) and
# no SQLite; zstd, ICU, glib, D-Bus and OpenSSL are the host's and not built for Windows here (TLS goes
# through Schannel); the bundled copies of the image, font and regular-expression libraries are used.
note "configuring"
build=$work/build
rm -rf "$build"
cmake -G Ninja -S "$src" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_dbus=OFF -DFEATURE_vulkan=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
    -DFEATURE_zstd=OFF -DFEATURE_openssl=OFF -DFEATURE_icu=OFF -DFEATURE_glib=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_doubleconversion=OFF \
    >"$work/configure.log" 2>&1 || { tail -40 "$work/configure.log"; exit 1; }

note "building with $jobs jobs"
nice -n 19 cmake --build "$build" --parallel "$jobs" >"$work/build.log" 2>&1 || { tail -40 "$work/build.log"; exit 1; }
rm -rf "$prefix"
cmake --install "$build" >"$work/install.log" 2>&1

# Every program built with this Qt needs the compiler's runtime beside it; stripped, libstdc++ is a
# tenth of its size.
runtime=(/usr/lib/gcc/x86_64-w64-mingw32/*-posix/libstdc++-6.dll /usr/lib/gcc/x86_64-w64-mingw32/*-posix/libgcc_s_seh-1.dll
    /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll)
for dll in "${runtime[@]}"; do
    x86_64-w64-mingw32-strip --strip-unneeded -o "$prefix/bin/$(basename "$dll")" "$dll"
done

if [[ -n $tarball ]]; then
    note "packing $tarball"
    tar -C "$(dirname "$prefix")" -cf - "$(basename "$prefix")" | xz -T"$jobs" -6 >"$tarball"
fi
note "done: $prefix"
