#!/usr/bin/env bash
# Builds the libraries of the browser build for Emscripten from Debian's source packages and
# installs them, as static libraries with their CMake files, under
#   build/web-deps/<key>/        (key: the source versions and this script's own text)
# with build/web-deps/current pointing at it. A second run with the same versions builds
# nothing. Only apt talks to the network: with a project-local sources list, lists and cache,
# so the system's apt setup is neither needed nor touched. Prints the prefix on its last line.
#
# What the game needs there: SDL2, SDL2_image (PNG through its built-in stb_image reader and
# miniz writer, no libpng), SDL2_mixer (WAV for the effects, Ogg Vorbis for the songs through
# its built-in stb_vorbis decoder), Box2D, pugixml, zlib, zstd (decoder and encoder,
# single-threaded) and GLM. CLI11 stays out: the
# page has no command line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deps=${GAME_WEB_DEPS:-$root/build/web-deps}
jobs=${JOBS:-4}
packages=(zlib libzstd pugixml box2d glm libsdl2 libsdl2-image libsdl2-mixer)

command -v emcmake >/dev/null || { echo "web-deps: emcmake not found (Debian package emscripten)" >&2; exit 1; }
command -v dpkg-source >/dev/null || { echo "web-deps: dpkg-source not found (Debian package dpkg-dev)" >&2; exit 1; }

# Every compiler call of the configure checks would check Emscripten's setup again.
export EMCC_SKIP_SANITY_CHECK=1

apt_dir=$deps/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$deps/src"
echo "deb-src http://deb.debian.org/debian bookworm main" >"$apt_dir/sources.list"
apt_opts=(-o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -o Debug::NoLocking=1 -o APT::Sandbox::User=root)

# The versions come from the lists; a run without network keeps the lists of the last one.
if ! apt-get "${apt_opts[@]}" update -qq >/dev/null 2>&1 && [ ! -e "$deps/current" ]; then
  echo "web-deps: apt-get update failed and nothing is cached in $deps" >&2
  exit 1
fi
versions=()
for p in "${packages[@]}"; do
  v=$(apt-cache "${apt_opts[@]}" showsrc "$p" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n 1)
  [ -n "$v" ] || { echo "web-deps: Debian has no source package $p" >&2; exit 1; }
  versions+=("$p=$v")
done
key=$( (printf '%s\n' "${versions[@]}"; cat "$0"; emcc --version | head -n 1) | sha256sum | cut -c1-16)
prefix=$deps/$key
if [ -e "$prefix/done" ]; then
  ln -sfn "$key" "$deps/current"
  echo "$prefix"
  exit 0
fi

echo "web-deps: building ${versions[*]} for Emscripten into $prefix" >&2
rm -rf "$prefix"
work=$prefix/work
mkdir -p "$work" "$prefix/log"
log=$prefix/log/sources.txt
for pv in "${versions[@]}"; do
  p=${pv%%=*}
  v=${pv#*=}
  dsc=$(ls "$deps/src/${p}_${v#*:}.dsc" 2>/dev/null || true)
  if [ -z "$dsc" ]; then
    (cd "$deps/src" && apt-get "${apt_opts[@]}" source --download-only -qq "$p=$v" >>"$log" 2>&1) ||
      { echo "web-deps: could not download the source of $p $v (see $log)" >&2; exit 1; }
    dsc=$deps/src/${p}_${v#*:}.dsc
  fi
  dpkg-source --no-check -x "$dsc" "$work/$p" >>"$log" 2>&1 ||
    { echo "web-deps: could not unpack $dsc (see $log)" >&2; exit 1; }
done

# WebGL answers a framebuffer check only once the GPU has finished everything before it: SDL's
# check at each change of render target (the game draws its world into a picture every frame)
# would cost the page a full GPU round trip per frame. The game's one target is a plain RGBA
# texture, which WebGL always completes.
sed -i 's|status = data->glCheckFramebufferStatus(GL_FRAMEBUFFER);|status = GL_FRAMEBUFFER_COMPLETE; /* no check: see scripts/web-deps.sh */|' \
  "$work/libsdl2/src/render/opengles2/SDL_render_gles2.c"
grep -q "no check: see scripts/web-deps.sh" "$work/libsdl2/src/render/opengles2/SDL_render_gles2.c" ||
  { echo "web-deps: SDL's render target check was not found to take out" >&2; exit 1; }

# build NAME SOURCE_SUBDIR CMAKE_ARGS...: configure, build and install one library.
build() {
  local name=$1 dir=$2 log=$prefix/log/$1.txt
  shift 2
  echo "web-deps: $name" >&2
  emcmake cmake -S "$work/$name/$dir" -B "$work/$name/_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >>"$log" 2>&1 &&
    cmake --build "$work/$name/_build" -j "$jobs" >>"$log" 2>&1 &&
    cmake --install "$work/$name/_build" >>"$log" 2>&1 ||
    { echo "web-deps: building $name failed (see $log)" >&2; return 1; }
}

# zlib's CMake wants Windows files that Debian's source leaves out; its own configure does not.
build_zlib() {
  echo "web-deps: zlib" >&2
  (cd "$work/zlib" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" install) \
    >>"$prefix/log/zlib.txt" 2>&1 || { echo "web-deps: building zlib failed (see $prefix/log/zlib.txt)" >&2; return 1; }
}

build_game_libraries() {
  build_zlib &&
    build libzstd build/cmake -DZSTD_BUILD_PROGRAMS=OFF -DZSTD_BUILD_TESTS=OFF -DZSTD_BUILD_SHARED=OFF \
      -DZSTD_MULTITHREAD_SUPPORT=OFF -DZSTD_LEGACY_SUPPORT=OFF &&
    build pugixml . &&
    build box2d . -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF &&
    build glm . -DGLM_TEST_ENABLE=OFF -DBUILD_TESTING=OFF
}

build_sdl_image() {
  build libsdl2-image . -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
    -DSDL2IMAGE_XV=OFF
}

build_sdl_mixer() {
  build libsdl2-mixer . -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
}

# SDL2_image and SDL2_mixer need SDL2 only, so they build side by side after it.
# No threads: a page without cross-origin isolation has no shared memory to run them on. The
# parts the game does not use are left out, which also spares their configure checks.
build_sdl() {
  build libsdl2 . -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
    -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_SENSOR=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF \
    -DSDL_VULKAN=OFF -DSDL_OPENGL=OFF -DSDL_OFFSCREEN=OFF -DSDL_DISKAUDIO=OFF -DSDL_VIRTUAL_JOYSTICK=OFF \
    -DSDL_ASSEMBLY=OFF || return 1
  build_sdl_image &
  local image=$!
  build_sdl_mixer || { wait "$image"; return 1; }
  wait "$image"
}

# Side by side: SDL's configure checks run one at a time and leave the other cores idle.
build_game_libraries &
game_libraries=$!
sdl_status=0
build_sdl || sdl_status=$?
wait "$game_libraries" || exit 1
[ "$sdl_status" -eq 0 ] || exit 1

# SDL2_image's CMake file asks for libpng even when stb_image reads PNG files; nothing of it is
# linked.
sed -i 's/^if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED AND/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED AND/' \
  "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"

rm -rf "$work"
printf '%s\n' "${versions[@]}" >"$prefix/done"
ln -sfn "$key" "$deps/current"
# Builds for other versions (or an earlier recipe) are of no more use.
for old in "$deps"/*/done; do
  old=$(dirname "$old")
  [ "$old" = "$prefix" ] || [ -L "$old" ] || rm -rf "$old"
done
echo "$prefix"
