# The libraries of the browser build, from Debian's source packages, built once with Emscripten into
# a cache. Sourced by scripts/web; the cache key is the source versions, this recipe and the compiler,
# so a new Debian revision or a change here builds them afresh and anything else reuses them.

# Debian source package → what the game takes from it.
web_dep_sources=(libsdl2 libsdl2-ttf freetype harfbuzz zlib libpng1.6 box2d sqlite3 imgui nlohmann-json3)

web_cache_root() { echo "${XDG_CACHE_HOME:-$HOME/.cache}/anvil/web"; }

# Adds the deb-src twin of Debian's own entry when apt knows no source packages yet.
web_enable_sources() {
  apt-cache showsrc libsdl2 >/dev/null 2>&1 && return 0
  local list=/etc/apt/sources.list.d/debian.sources twin=/etc/apt/sources.list.d/debian-src.sources
  [[ -f $list ]] || { echo "scripts/web: no $list to take the source entry from" >&2; return 1; }
  echo "Adding the Debian source packages ($twin)"
  sed 's/^Types: deb$/Types: deb-src/' "$list" | "${sudo[@]}" tee "$twin" >/dev/null
  "${sudo[@]}" apt-get update -qq
}

# The version apt would fetch of each source package, one "name version" a line.
web_dep_versions() {
  local pkg
  for pkg in "${web_dep_sources[@]}"; do
    echo "$pkg $(apt-cache showsrc --only-source "$pkg" | awk '/^Version:/ {print $2}' | sort -V | tail -1)"
  done
}

# An Emscripten configuration of our own whose cache may grow (Debian's is frozen), over a tree of
# links to Debian's prebuilt system libraries. Its JavaScript tools need Debian's node-acorn, which a
# Node.js from elsewhere does not look for.
web_emscripten_config() {
  local root=$1 config=$1/emscripten/config
  if [[ ! -d $root/emscripten/cache ]]; then
    mkdir -p "$root/emscripten"
    cp -rs /usr/share/emscripten/cache "$root/emscripten/cache.part"
    mv "$root/emscripten/cache.part" "$root/emscripten/cache"
  fi
  {
    sed -e 's/^FROZEN_CACHE = .*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten
    printf "\nCACHE = '%s'\n" "$root/emscripten/cache"
    printf "import os\nos.environ['NODE_PATH'] = '/usr/share/nodejs'\n"
  } >"$config.part"
  mv "$config.part" "$config"
  export EM_CONFIG=$config
}

# Compiles C or C++ files in parallel into one static library: web_compile LIB CC FLAGS… -- FILES…
web_compile() {
  local lib=$1 cc=$2
  shift 2
  local flags=()
  while [[ $1 != -- ]]; do flags+=("$1"); shift; done
  shift
  local objects=$work/objects/$(basename "$lib" .a)
  mkdir -p "$objects"
  printf '%s\n' "$@" | xargs -P "$jobs" -I{} sh -c \
    'f=$1; shift; exec "$@" -c "$f" -o "'"$objects"'/$(echo "$f" | tr / _).o"' _ {} "$cc" "${flags[@]}"
  emar rcs "$lib" "$objects"/*.o
}

# Builds every library into $prefix (include/, lib/); $work is a scratch folder.
web_build_deps() {
  local src=$work/src opt=(-Os)
  mkdir -p "$src" "$prefix/include" "$prefix/lib"
  (cd "$work" && apt-get source --download-only "${web_dep_sources[@]}" >/dev/null 2>&1) ||
    { echo "scripts/web: apt-get source failed" >&2; return 1; }
  local dsc
  for dsc in "$work"/*.dsc; do
    local name
    name=$(basename "$dsc" .dsc)
    (cd "$src" && dpkg-source -x "$dsc" "${name%%_*}" >/dev/null 2>&1) ||
      { echo "scripts/web: cannot unpack $dsc" >&2; return 1; }
  done

  # zlib and libpng: their plain sources, with libpng's stock configuration.
  (cd "$src/zlib" && web_compile "$prefix/lib/libz.a" emcc "${opt[@]}" -DZ_HAVE_UNISTD_H -- \
    adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c gzwrite.c infback.c inffast.c \
    inflate.c inftrees.c trees.c uncompr.c zutil.c)
  cp "$src/zlib/zlib.h" "$src/zlib/zconf.h" "$prefix/include/"
  (cd "$src/libpng1.6" && cp scripts/pnglibconf.h.prebuilt pnglibconf.h &&
    web_compile "$prefix/lib/libpng.a" emcc "${opt[@]}" -I"$prefix/include" -- \
      png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c pngrtran.c pngrutil.c pngset.c \
      pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c)
  cp "$src/libpng1.6/png.h" "$src/libpng1.6/pngconf.h" "$src/libpng1.6/pnglibconf.h" "$prefix/include/"

  # FreeType for TrueType fonts only (over our zlib, not a copy of its own); HarfBuzz as its
  # one-file build over it.
  emcmake cmake -S "$src/freetype" -B "$work/freetype" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >/dev/null
  cmake --build "$work/freetype" -j "$jobs" --target install >/dev/null
  (cd "$src/harfbuzz/src" && web_compile "$prefix/lib/libharfbuzz.a" em++ "${opt[@]}" -fno-exceptions -fno-rtti \
    -DHAVE_FREETYPE -DHB_NO_MT -I"$prefix/include/freetype2" -- harfbuzz.cc)
  mkdir -p "$prefix/include/harfbuzz"
  cp "$src/harfbuzz/src"/hb.h "$src/harfbuzz/src"/hb-*.h "$prefix/include/harfbuzz/"

  # SDL2 itself, static, without its tests.
  emcmake cmake -S "$src/libsdl2" -B "$work/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF >/dev/null
  cmake --build "$work/sdl2" -j "$jobs" --target install >/dev/null
  (cd "$src/libsdl2-ttf" && web_compile "$prefix/lib/libSDL2_ttf.a" emcc "${opt[@]}" -DTTF_USE_HARFBUZZ=1 \
    -I"$prefix/include/SDL2" -I"$prefix/include/freetype2" -I"$prefix/include/harfbuzz" -- SDL_ttf.c)
  cp "$src/libsdl2-ttf/SDL_ttf.h" "$prefix/include/SDL2/"

  # Box2D and SQLite (its one-file form, made by its own tools on the host).
  (cd "$src/box2d" && web_compile "$prefix/lib/libbox2d.a" em++ "${opt[@]}" -Iinclude -Isrc -- src/*/*.cpp)
  cp -r "$src/box2d/include/box2d" "$prefix/include/"
  mkdir -p "$work/sqlite-host"
  (cd "$work/sqlite-host" && "$src/sqlite3/configure" --disable-tcl >/dev/null && make -s sqlite3.c >/dev/null)
  (cd "$work/sqlite-host" && web_compile "$prefix/lib/libsqlite3.a" emcc "${opt[@]}" -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_LOAD_EXTENSION -- sqlite3.c)
  cp "$work/sqlite-host/sqlite3.h" "$prefix/include/"

  # Dear ImGui's core and the nlohmann-json headers.
  (cd "$src/imgui" && web_compile "$prefix/lib/libimgui.a" em++ "${opt[@]}" -- \
    imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp)
  mkdir -p "$prefix/include/imgui"
  cp "$src/imgui"/imgui.h "$src/imgui"/imgui_internal.h "$src/imgui"/imconfig.h "$src/imgui"/imstb_*.h \
    "$prefix/include/imgui/"
  cp -r "$src/nlohmann-json3/include/nlohmann" "$prefix/include/"
}

# Sets prefix to the cached libraries, building them first when the cache has none for this key.
web_deps() {
  local root
  root=$(web_cache_root)
  web_emscripten_config "$root"
  local key
  key=$( { web_dep_versions; cat "${BASH_SOURCE[0]}"; emcc --version | head -1; } | sha256sum | cut -c1-16)
  prefix=$root/deps-$key
  [[ -f $prefix/.complete ]] && return 0
  echo "Building the browser build's libraries into $prefix"
  local started=$SECONDS
  work=$(mktemp -d "$root/work.XXXXXX")
  rm -rf "$prefix"
  web_build_deps
  touch "$prefix/.complete"
  rm -rf "$work"
  echo "Libraries built in $((SECONDS - started)) s"
}
