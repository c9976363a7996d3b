#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Builds Ledgewin for 64-bit Windows on Debian 12: build-windows/ledgewin.exe and
# build-windows/ledgewin-<version>-win64.zip, a folder with the program and every DLL and Qt plugin it
# loads (unpack it anywhere and run ledgewin.exe).
# The Windows Qt: LW_WIN_QT_TARBALL names a packed prefix (a path relative to the checkout's root or
# absolute); without it, or when that file is missing, scripts/build-qt-windows.sh builds one from
# Debian's source into build-windows/qt (once; about 50 CPU-minutes).
# Usage: build-windows.sh [CMAKE TARGET...]   (default: the program only; "all" for the tests as well)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build-windows
"$root/scripts/install-packages.sh" g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix \
    binutils-mingw-w64-x86-64 mingw-w64-tools qt6-base-dev qt6-base-dev-tools cmake ninja-build xz-utils
mkdir -p "$out"

# The Windows Qt, unpacked or built once; a different tarball replaces it.
tarball=${LW_WIN_QT_TARBALL:-}
[[ -z $tarball || $tarball == /* ]] || tarball=$root/$tarball
qt=$out/qt
if [[ -n $tarball && -f $tarball ]]; then
    stamp="$(realpath "$tarball") $(stat -c '%s %Y' "$tarball")"
    if [[ ! -f $qt/.from || $(cat "$qt/.from") != "$stamp" ]]; then
        echo "unpacking the Windows Qt from $tarball"
        rm -rf "$qt"
        mkdir -p "$qt"
        tar -C "$qt" -xf "$tarball"
        echo "$stamp" >"$qt/.from"
    fi
else
    [[ -z $tarball ]] || echo "no Windows Qt at $tarball: building it from Debian's source"
    if [[ ! -f $qt/.from || $(cat "$qt/.from") != built ]]; then
        rm -rf "$qt"
        "$root/scripts/build-qt-windows.sh" "$qt/qt6-mingw"
        echo built >"$qt/.from"
    fi
fi
qtprefix=$(dirname "$(compgen -G "$qt/*/lib/cmake/Qt6/Qt6Config.cmake" | head -n 1)")
qtprefix=${qtprefix%/lib/cmake/Qt6}
[[ -d $qtprefix/bin ]] || { echo "error: no Qt prefix found under $qt" >&2; exit 1; }

cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake" -DCMAKE_PREFIX_PATH="$qtprefix"
targets=("$@")
((${#targets[@]})) || targets=(ledgewin)
cmake --build "$out" -j"$(nproc)" --target "${targets[@]}" ledgewin

# The folder of the zip: the program, then every DLL it or a DLL before it imports that is in the Qt
# prefix or the compiler's runtime (the system's own DLLs are on every Windows), and the plugins Qt
# loads by name at run time with theirs.
version=$(sed -n 's/^project(Ledgewin VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
name=ledgewin-$version-win64
stage=$out/zip/$name
rm -rf "$out/zip"
mkdir -p "$stage"
x86_64-w64-mingw32-strip -o "$stage/ledgewin.exe" "$out/ledgewin.exe"
for plugin in platforms/qwindows.dll styles/qwindowsvistastyle.dll imageformats/qgif.dll imageformats/qico.dll \
    imageformats/qjpeg.dll; do
    mkdir -p "$stage/$(dirname "$plugin")"
    cp "$qtprefix/plugins/$plugin" "$stage/$plugin"
done
dll_dirs=("$qtprefix/bin" /usr/lib/gcc/x86_64-w64-mingw32/*-posix /usr/x86_64-w64-mingw32/lib)
imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'; }
queue=("$stage/ledgewin.exe" "$stage"/*/*.dll)
while ((${#queue[@]})); do
    file=${queue[0]}
    queue=("${queue[@]:1}")
    while read -r dll; do
        [[ -e $stage/$dll ]] && continue
        for dir in "${dll_dirs[@]}"; do
            if [[ -f $dir/$dll ]]; then
                cp "$dir/$dll" "$stage/$dll"
                queue+=("$stage/$dll")
                break
            fi
        done
    done < <(imports "$file")
done
rm -f "$out/$name.zip"
(cd "$out/zip" && cmake -E tar cf "$out/$name.zip" --format=zip "$name")
echo "built $out/ledgewin.exe and $out/$name.zip ($(du -k "$out/$name.zip" | cut -f1) KB):"
(cd "$stage" && find . -type f | sort | sed 's|^\./|  |')
