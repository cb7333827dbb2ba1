#!/usr/bin/env bash
# Packs the build with `cpack -G DEB` into a scratch folder and checks the Debian package:
# its name, the programs, desktop entry and icon under /usr, and that it depends on the Qt 6
# and GStreamer libraries and on the plugin sets that open and write the containers. The
# unpacked ostrel-cli must run against the system's libraries.
set -euo pipefail
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "$*" >&2; exit 1; }

version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build_dir/CPackConfig.cmake")
[ -n "$version" ] || fail "no package version in $build_dir/CPackConfig.cmake"
cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb="$work/out/ostrel_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$work/out" >&2; fail "no package named $(basename "$deb")"; }

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/ostrel ./usr/bin/ostrel-cli ./usr/share/applications/ostrel.desktop \
            ./usr/share/icons/hicolor/scalable/apps/ostrel.svg; do
  grep -qx -- "$file" <<< "$contents" || fail "missing from the package: $file"
done

[ "$(dpkg-deb -f "$deb" Package)" = ostrel ] || fail "the package is not named ostrel"
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
for package in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins libgstreamer1.0-0 \
               libgstreamer-plugins-base1.0-0 gstreamer1.0-plugins-base gstreamer1.0-plugins-good \
               gstreamer1.0-plugins-bad gstreamer1.0-plugins-ugly gstreamer1.0-libav; do
  grep -qx -- "$package" <<< "$depends" || fail "the package does not depend on $package"
done

dpkg-deb -x "$deb" "$work/root"
"$work/root/usr/bin/ostrel-cli" --version | grep -qx "ostrel-cli $version" \
  || fail "the packed ostrel-cli does not run"
echo "package ok: $(basename "$deb")"
