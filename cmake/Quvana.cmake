# Shared build helpers: warnings, sanitizers, tests, fuzzers and benchmarks.

set(QUVANA_TESTDATA ${CMAKE_SOURCE_DIR}/testdata)

# The engines of every suite (fuzz runs included) ask only this machine about the
# network, however ctest is started: the values of scripts/yerel-ag.env go into
# ctest's own environment while it reads the test list, and so to every test.
set(yerel_ag_env ${CMAKE_SOURCE_DIR}/scripts/yerel-ag.env)
file(STRINGS ${yerel_ag_env} yerel_ag REGEX "^[A-Z_]+=")
set(yerel_ag_betigi "")
foreach(satir ${yerel_ag})
  string(REGEX MATCH "^[A-Z_]+" ad "${satir}")
  string(REGEX REPLACE "^[A-Z_]+=" "" deger "${satir}")
  string(APPEND yerel_ag_betigi "set(ENV{${ad}} \"${deger}\")\n")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/yerel-ag.cmake CONTENT "${yerel_ag_betigi}")
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_BINARY_DIR}/yerel-ag.cmake)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${yerel_ag_env})

if(QUVANA_SANITIZE OR QUVANA_TSAN)
  # Line tables are all a sanitizer's report reads; full debug info costs a tenth of the build.
  add_compile_options(-g1)
endif()
if(QUVANA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(QUVANA_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  add_custom_target(tsan_suites)
endif()
if(QUVANA_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  add_custom_target(fuzzers)
endif()

# Our own code builds with warnings as errors.
# GCC 12's optimiser-driven checks (restrict, bounds, string ops, maybe-uninitialized) report
# false positives inside the standard library at -O2/-O3; they stay warnings, not errors.
function(quvana_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-error=restrict -Wno-error=array-bounds
      -Wno-error=stringop-overflow -Wno-error=stringop-overread -Wno-error=stringop-truncation
      -Wno-error=maybe-uninitialized)
  endif()
endfunction()

# quvana_test(NAME name SOURCES ... LIBS ... [LABELS ...] [TSAN] [ENV ...] [LOCK resource])
# A GoogleTest binary whose cases become CTest tests. TSAN also builds it in the
# ThreadSanitizer tree; only TSAN suites are built there.
function(quvana_test)
  cmake_parse_arguments(T "TSAN" "NAME;LOCK" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  if(NOT QUVANA_TESTS OR QUVANA_FUZZ)
    return()
  endif()
  if(QUVANA_TSAN AND NOT T_TSAN)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  quvana_warnings(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${T_NAME} PRIVATE QUVANA_TESTDATA="${QUVANA_TESTDATA}"
    QUVANA_BUILD_DIR="${CMAKE_BINARY_DIR}")
  set(labels ${T_LABELS})
  if(QUVANA_TSAN)
    list(APPEND labels tsan)
    add_dependencies(tsan_suites ${T_NAME})
  endif()
  # gtest_discover_tests loses list separators inside PROPERTIES, so the labels
  # become one (ctest -L matches by regular expression: "akis-tsan" is found by
  # -L tsan), and an empty ENVIRONMENT would swallow the next property name.
  list(JOIN labels "-" labels)
  set(props LABELS "${labels}" TIMEOUT 300)
  if(T_ENV)
    list(APPEND props ENVIRONMENT "${T_ENV}")
  endif()
  if(T_LOCK)
    list(APPEND props RESOURCE_LOCK ${T_LOCK})  # cases sharing it run one at a time
  endif()
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()

# quvana_fuzzer(NAME name SOURCES ... LIBS ... [CORPUS dir])
# Built only in the fuzz tree (clang); CTest runs each for a few seconds.
function(quvana_fuzzer)
  cmake_parse_arguments(F "" "NAME;CORPUS" "SOURCES;LIBS" ${ARGN})
  if(NOT QUVANA_FUZZ)
    return()
  endif()
  add_executable(${F_NAME} ${F_SOURCES})
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzzers ${F_NAME})
  set(secs $ENV{QUVANA_FUZZ_SECONDS})
  if(NOT secs)
    set(secs 5)
  endif()
  set(work ${CMAKE_BINARY_DIR}/fuzz-corpus/${F_NAME})
  file(MAKE_DIRECTORY ${work})
  set(dirs ${work})
  if(F_CORPUS)
    list(APPEND dirs ${F_CORPUS})
  endif()
  add_test(NAME ${F_NAME} COMMAND ${F_NAME} -max_total_time=${secs} -rss_limit_mb=2048 ${dirs})
  set_tests_properties(${F_NAME} PROPERTIES LABELS fuzz TIMEOUT 120)
endfunction()

# quvana_bench(NAME name SOURCES ... LIBS ...): a program `make bench` runs.
function(quvana_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT QUVANA_BENCH OR QUVANA_FUZZ OR QUVANA_TSAN)
    return()
  endif()
  add_executable(${B_NAME} ${B_SOURCES})
  quvana_warnings(${B_NAME})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS})
  # Benchmarks share the suites' helpers, which find built programs and keep
  # their logs under the build tree.
  target_compile_definitions(${B_NAME} PRIVATE QUVANA_TESTDATA="${QUVANA_TESTDATA}"
    QUVANA_BUILD_DIR="${CMAKE_BINARY_DIR}")
  set_property(GLOBAL APPEND PROPERTY QUVANA_BENCHES ${B_NAME})
endfunction()

# Folder conventions, so several areas can add files to one folder without
# touching its CMakeLists.txt:
#   tests/<name>_test.cpp       one GoogleTest binary each
#   tests/<name>_tsan_test.cpp  the same, also run under ThreadSanitizer
#   fuzz/<name>_fuzz.cpp        one libFuzzer target each (corpus: testdata/fuzz/<name>, if present)
#   bench/<name>_bench.cpp      one benchmark program each
function(quvana_folder_tests)
  cmake_parse_arguments(G "" "DIR" "LIBS;LABELS;ENV;SES_SUNUCUSU" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${G_DIR}/tests/*_test.cpp)
  foreach(t ${tests})
    get_filename_component(name ${t} NAME_WE)
    set(tsan)
    if(name MATCHES "_tsan_test$")
      set(tsan TSAN)
    endif()
    # Suites that start their own sound server: concurrent servers keep each other from starting.
    set(kilit)
    if(name IN_LIST G_SES_SUNUCUSU)
      set(kilit LOCK ses-sunucusu)
    endif()
    quvana_test(NAME ${name} SOURCES ${t} LIBS ${G_LIBS} LABELS ${G_LABELS} ENV ${G_ENV} ${tsan} ${kilit})
  endforeach()
  file(GLOB fuzzers CONFIGURE_DEPENDS ${G_DIR}/fuzz/*_fuzz.cpp)
  foreach(f ${fuzzers})
    get_filename_component(name ${f} NAME_WE)
    string(REGEX REPLACE "_fuzz$" "" kisa ${name})
    set(corpus)
    if(EXISTS ${QUVANA_TESTDATA}/fuzz/${kisa})
      set(corpus CORPUS ${QUVANA_TESTDATA}/fuzz/${kisa})
    endif()
    quvana_fuzzer(NAME ${name} SOURCES ${f} LIBS ${G_LIBS} ${corpus})
  endforeach()
  file(GLOB benches CONFIGURE_DEPENDS ${G_DIR}/bench/*_bench.cpp)
  foreach(b ${benches})
    get_filename_component(name ${b} NAME_WE)
    quvana_bench(NAME ${name} SOURCES ${b} LIBS ${G_LIBS})
  endforeach()
endfunction()

# Libraries every native part may use, found once.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Boost 1.74 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(OPUS REQUIRED IMPORTED_TARGET opus)
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)
