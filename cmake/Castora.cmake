# The functions with which a folder declares what it builds. Files are found by where they lie, so adding a
# source, a resource, a test or a benchmark needs no edit here.

include(GoogleTest)

# Two precompiled headers serve every target: one for the product and one, unoptimised, for the tests.
set(CASTORA_COMMON_HEADERS <algorithm> <array> <atomic> <chrono> <cmath> <condition_variable> <cstdint> <deque>
    <functional> <map> <memory> <mutex> <optional> <span> <string> <thread> <unordered_map> <variant> <vector>
    <QByteArray> <QDateTime> <QString> <QStringList>)
file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/Empty.cpp" CONTENT "")

add_library(product_headers OBJECT "${PROJECT_BINARY_DIR}/Empty.cpp")
target_link_libraries(product_headers PRIVATE Qt6::Core)
target_precompile_headers(product_headers PRIVATE ${CASTORA_COMMON_HEADERS})

add_library(test_headers OBJECT "${PROJECT_BINARY_DIR}/Empty.cpp")
target_link_libraries(test_headers PRIVATE Qt6::Core GTest::gmock)
target_compile_options(test_headers PRIVATE -O0)
target_precompile_headers(test_headers PRIVATE ${CASTORA_COMMON_HEADERS} <gmock/gmock.h> <gtest/gtest.h>)

add_custom_target(benchmarks)

# The .cpp files below <root>/<folder>, without main.cpp and without sub-folders that are libraries of their own.
function(castora_find_sources result root folder)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS "${root}/${folder}/*.cpp")
    list(FILTER files EXCLUDE REGEX "/main\\.cpp$")
    file(GLOB nested RELATIVE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/${folder}/*/CMakeLists.txt")
    foreach(list IN LISTS nested)
        cmake_path(GET list PARENT_PATH library)
        file(GLOB_RECURSE foreign "${root}/${library}/*.cpp")
        list(REMOVE_ITEM files "" ${foreign})
    endforeach()
    set(${result} ${files} PARENT_SCOPE)
endfunction()

# Compiles <target> as test code.
function(castora_test_code target)
    target_link_libraries(${target} PUBLIC Qt6::Core GTest::gmock)
    target_compile_options(${target} PRIVATE -O0)
    target_precompile_headers(${target} REUSE_FROM test_headers)
endfunction()

# castora_library([PUBLIC libs...] [PRIVATE libs...] [TEST libs...] [PROGRAM name])
#
# For the calling folder, say graphics/image, declares:
#   graphics_image        the static library; resources/x.png is compiled in as "graphics/image/x.png"
#   graphics_image_test   build/tests/..., from tests/graphics/image, linked with the TEST libraries too
#   graphics_image_bench  build/bench/..., from bench/graphics/image, likewise
#   <name>                build/bin/<name>, from main.cpp
function(castora_library)
    cmake_parse_arguments(ARG "" PROGRAM "PUBLIC;PRIVATE;TEST" ${ARGN})
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REPLACE "/" "_" target "${folder}")

    castora_find_sources(sources "${PROJECT_SOURCE_DIR}" "${folder}")
    add_library(${target} STATIC ${sources} "${PROJECT_BINARY_DIR}/Empty.cpp")
    target_link_libraries(${target} PUBLIC Qt6::Core ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    target_precompile_headers(${target} REUSE_FROM product_headers)

    file(GLOB_RECURSE resources CONFIGURE_DEPENDS "resources/*")
    if(resources)
        qt_add_resources(${target} ${target} PREFIX "/${folder}" BASE resources FILES ${resources})
    endif()

    if(ARG_PROGRAM)
        add_executable(${ARG_PROGRAM} main.cpp)
        target_link_libraries(${ARG_PROGRAM} PRIVATE ${target})
        set_target_properties(${ARG_PROGRAM} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")
    endif()

    castora_find_sources(tests "${PROJECT_SOURCE_DIR}/tests" "${folder}")
    if(tests)
        add_executable(${target}_test ${tests})
        castora_test_code(${target}_test)
        target_link_libraries(${target}_test PRIVATE ${target} ${ARG_TEST} test_main)
        set_target_properties(${target}_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/tests")
        gtest_discover_tests(${target}_test TEST_PREFIX "${folder}/" DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
            NO_PRETTY_VALUES PROPERTIES TIMEOUT 300)
    endif()

    castora_find_sources(benches "${PROJECT_SOURCE_DIR}/bench" "${folder}")
    if(benches)
        add_executable(${target}_bench ${benches})
        target_link_libraries(${target}_bench PRIVATE ${target} ${ARG_TEST} test_support benchmark::benchmark_main)
        target_precompile_headers(${target}_bench REUSE_FROM product_headers)
        set_target_properties(${target}_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bench")
        add_dependencies(benchmarks ${target}_bench)
    endif()
endfunction()
