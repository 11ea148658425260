#!/usr/bin/env bash
# Static analysis of the whole tree: which file of src/ is whose and what it
# includes (scripts/lint_includes.py, against cmake/portable_files.cmake),
# the format (.clang-format, clang-format 14), clang-tidy with the checks in
# .clang-tidy, and cppcheck with the options below. Any finding fails.
#
# Three configurations are needed to see every source: the native one
# (portable code, unit tests, the benchmark's X11 programs), the fuzz one
# (fuzz/) and the MinGW one (the Win32 sources, the benchmark's among them). They are only configured, in build/lint/, for their
# compilation databases. clang-tidy parses the Win32 sources as clang for
# x86_64-w64-mingw32 with MinGW's own libstdc++ and Windows headers.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="$(nproc)"

# Run on its own, it installs what it needs; scripts/test.sh has done that.
if [ -z "${TETHRA_DEPS_READY:-}" ]; then
    bash scripts/install-deps.sh test
fi
lint=build/lint

cmake -S . -B "$lint/native" -DBUILD_TESTING=ON -DTETHRA_BENCH=ON >/dev/null
CXX=clang++ cmake -S . -B "$lint/fuzz" -DBUILD_TESTING=ON -DTETHRA_FUZZ=ON >/dev/null
cmake -S . -B "$lint/mingw" -DBUILD_TESTING=ON -DTETHRA_BENCH=ON -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_CXX_USE_RESPONSE_FILE_FOR_INCLUDES=OFF --no-warn-unused-cli >/dev/null

# MinGW's C++ library headers, which clang does not find by itself in
# Debian's "12-posix" layout.
mingw_cxx_includes="$(x86_64-w64-mingw32-g++-posix -std=c++20 -E -x c++ -v - </dev/null 2>&1 |
    sed -n '/search starts here/,/End of search list/p' | grep '/include/c++' | tr -d ' ' | tr '\n' ' ')"

# One database for clang-tidy: every native file, the fuzz targets, and the
# Win32 files that only the MinGW configuration builds (the program and the
# Windows tools of the end-to-end tests).
python3 scripts/lint_compile_database.py "$root" "$lint" "$mingw_cxx_includes"

status=0
echo "sources and includes:"
cmake -P cmake/portable_files.cmake >"$lint/portable_files.txt"
if python3 scripts/lint_includes.py "$root" "$lint/portable_files.txt" "$lint/native/compile_commands.json"; then
    echo "  no findings"
else
    status=1
fi

# Every C++ file of the tree as clang-format 14 (Debian 12's) lays it out.
echo "clang-format:"
# A file not formatted is one finding (clang-format-14 -i FILE formats it).
unformatted=0
while IFS= read -r file; do
    if ! clang-format-14 --dry-run -Werror "$file" >/dev/null 2>&1; then
        echo "  $file: not formatted"
        unformatted=1
    fi
done < <(find src tests fuzz bench kwin \( -name '*.cpp' -o -name '*.h' \) | sort)
if [ "$unformatted" -eq 0 ]; then
    echo "  no findings"
else
    status=1
fi

echo "clang-tidy:"
tidy=0
if ! run-clang-tidy -quiet -p "$lint/all" -j "$jobs" -header-filter="^$root/(src|tests|fuzz|bench)/" \
    "^$root/(src|tests|fuzz|bench)/" >"$lint/clang-tidy.log" 2>&1; then
    tidy=1
fi
# run-clang-tidy prints each file's command line and colours its findings;
# only the findings matter.
sed -i 's/\x1b\[[0-9;]*m//g' "$lint/clang-tidy.log"
if grep -E '(warning|error):' "$lint/clang-tidy.log"; then
    status=1
elif [ "$tidy" -ne 0 ]; then
    cat "$lint/clang-tidy.log"
    status=1
else
    echo "  no findings"
fi

# cppcheck's checks beyond style; its style checks only restate, in this
# code, what clang-tidy and the compiler already check, with false alarms.
cppcheck_options=(--std=c++20 --language=c++ --enable=warning,performance,portability --inline-suppr
    --error-exitcode=1 --quiet -j "$jobs" --library=googletest)
echo "cppcheck:"
if cppcheck "${cppcheck_options[@]}" --project="$lint/native/compile_commands.json" &&
    cppcheck "${cppcheck_options[@]}" --project="$lint/fuzz/compile_commands.json" --file-filter='fuzz/*' &&
    cppcheck "${cppcheck_options[@]}" --library=windows --platform=win64 \
        --project="$lint/mingw/compile_commands.json" --file-filter='src/*' --file-filter='tests/e2e/tools/*' \
        --file-filter='bench/*'; then
    echo "  no findings"
else
    status=1
fi
exit "$status"
