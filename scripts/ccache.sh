# Sourced by the build scripts: compile through ccache when it is there, so
# that a second build of the same sources (another build folder, a later run)
# takes what the first one compiled. Without ccache nothing changes.
kvx_cmake_start=()
if command -v ccache >/dev/null 2>&1; then
    kvx_cmake_start=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
