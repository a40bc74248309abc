# Language level, warnings, optimisation and the tools that keep rebuilds short.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

set(CASTORA_SANITIZE "" CACHE STRING "Sanitizers to build with, as -fsanitize takes them")

add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -Wnon-virtual-dtor -Werror -g1 -fPIC -pthread)
add_link_options(-pthread)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # GCC is the compiler of record. Clang builds the fuzzer, and finds fault with GCC's standard library.
    add_compile_options(-Wno-error -Wno-deprecated-declarations)
endif()
include_directories("${PROJECT_SOURCE_DIR}")

if(CASTORA_SANITIZE)
    add_compile_options(-O1 -fsanitize=${CASTORA_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${CASTORA_SANITIZE})
    # GCC's flow analysis reports instrumented standard-library code.
    add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized> $<$<CXX_COMPILER_ID:GNU>:-Wno-tsan>)
elseif(NOT CMAKE_BUILD_TYPE)
    add_compile_options(-O2)
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# The options let checkouts in different folders share one cache, precompiled headers included.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime "${CCACHE}")
endif()
