# Tests: one QtTest executable per class or behaviour group, registered with CTest.
set(QUOREL_TEST_DIR ${CMAKE_BINARY_DIR}/tests)
# Every test links the same Qt modules so that they can share one precompiled header.
set(QUOREL_TEST_QT_LIBS Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Sql Qt5::Network Qt5::Test)
set(QUOREL_TEST_ENV
  QT_QPA_PLATFORM=offscreen
  QT_QUICK_BACKEND=software
  LANG=C.UTF-8
  LC_ALL=C.UTF-8
  XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/runtime)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/runtime)
file(CHMOD ${CMAKE_BINARY_DIR}/runtime PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
if(QUOREL_SANITIZE STREQUAL "address")
  list(APPEND QUOREL_TEST_ENV
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0"
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/sanitizers/lsan.supp:print_suppressions=0")
elseif(QUOREL_SANITIZE STREQUAL "thread")
  list(APPEND QUOREL_TEST_ENV
    "TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/sanitizers/tsan.supp:halt_on_error=0:exitcode=66"
    "LD_PRELOAD=${QUOREL_TEST_DIR}/libquorel_tsan_qtsync.so")
endif()

# quorel_add_test(<lib> <class> SOURCES ... [LINKS ...] [LABELS ...])
# builds test_<lib>_<class> (lib in lower case) and registers it with CTest.
function(quorel_add_test lib cls)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LINKS;LABELS" ${ARGN})
  string(TOLOWER ${lib} lowerLib)
  set(target test_${lowerLib}_${cls})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE quorel_testcommon ${ARG_LINKS} ${QUOREL_TEST_QT_LIBS})
  target_precompile_headers(${target} REUSE_FROM quorel_test_pch)
  if(TARGET quorel_tsan_qtsync)
    add_dependencies(${target} quorel_tsan_qtsync)
  endif()
  # A test's moc collection is nearly always empty: loading the shared
  # precompiled header (about 150 MB) for it costs more than compiling it bare.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  quorel_unity(${target})
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${QUOREL_TEST_DIR}
    BUILD_RPATH "${QUOREL_BIN_DIR};${QUOREL_TEST_DIR}")
  # From the build folder: relative source paths compiled in resolve there.
  add_test(NAME ${target} COMMAND ${target} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${target} PROPERTIES
    ENVIRONMENT "${QUOREL_TEST_ENV}"
    TIMEOUT ${ARG_TIMEOUT}
    LABELS "${lowerLib};${ARG_LABELS}")
endfunction()
