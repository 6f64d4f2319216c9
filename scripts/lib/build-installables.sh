# Sourced by scripts/install-user.sh and scripts/package-deb.sh, which set root and build.
# build_installables [PACKAGE...]: installs the missing build packages (and those named),
# configures the build folder if it is new and builds what an install copies.
build_installables() {
    bash "$root/scripts/deps.sh" "$@"
    [ -f "$build/CMakeCache.txt" ] || "$root/scripts/configure.sh" "$build" -DCMAKE_BUILD_TYPE=Release
    cmake --build "$build" --target gravelo_installables -j"$(nproc)"
}
