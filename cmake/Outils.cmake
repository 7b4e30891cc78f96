# Compiler launcher, warnings, sanitizers and precompiled headers shared by every target.

find_program(NORVIK_CCACHE ccache)
if(NORVIK_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${NORVIK_CCACHE})
endif()

add_library(norvik_options INTERFACE)
target_compile_options(norvik_options INTERFACE -Wall -Wextra)
if(NORVIK_WERROR)
  target_compile_options(norvik_options INTERFACE -Werror)
endif()
target_compile_definitions(norvik_options INTERFACE QT_NO_KEYWORDS QT_NO_CAST_FROM_ASCII QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)

# Costly checks are on or off for every target at once: header code compiled into both a library and a test
# must not differ between them.
if(NORVIK_VERIFICATIONS_DEBOGAGE OR NORVIK_SANITIZE)
  target_compile_definitions(norvik_options INTERFACE NORVIK_VERIFICATIONS_DEBOGAGE)
endif()

if(NORVIK_SANITIZE)
  # Qt 6.4 compares empty QLists with memcmp on a null pointer (qarraydataops.h): nonnull-attribute stays off.
  # With the sanitizers g++ 12 follows QByteArray::constData() into Qt's one-byte empty array and reports reads
  # past a length check as out of bounds (-Warray-bounds, e.g. the wire payload readers): off in this build only.
  target_compile_options(norvik_options INTERFACE -fsanitize=address,undefined -fno-sanitize=nonnull-attribute
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined -Wno-array-bounds)
  target_link_options(norvik_options INTERFACE -fsanitize=address,undefined)
endif()

# ThreadSanitizer cannot share a process with AddressSanitizer.
if(NORVIK_TSAN AND (NORVIK_SANITIZE OR NORVIK_FUZZ))
  message(FATAL_ERROR "NORVIK_TSAN ne se combine ni avec NORVIK_SANITIZE ni avec NORVIK_FUZZ : "
    "ThreadSanitizer et AddressSanitizer s'excluent ; construire dans un dossier à part (build-tsan)")
endif()
if(NORVIK_TSAN)
  target_compile_options(norvik_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(norvik_options INTERFACE -fsanitize=thread)
endif()

if(NORVIK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "NORVIK_FUZZ demande clang (CXX=clang++)")
  endif()
  # A UBSan report stops the run, so that the fuzzer keeps it as a finding.
  target_compile_options(norvik_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize=nonnull-attribute -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(norvik_options INTERFACE -fsanitize=address,undefined)
endif()

# One static library per folder of src/: norvik_add_library(<name> SOURCES ... DEPENDS ... PRIVATE_DEPENDS ...).
# DEPENDS are public: the other norvik libraries and the third-party libraries whose headers our public
# headers include. PRIVATE_DEPENDS are those only the sources use: their users do not see their headers
# (a target that includes them itself links them itself), the linker still gets them.
function(norvik_add_library nom)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS;PCH" ${ARGN})
  add_library(${nom} STATIC ${ARG_SOURCES})
  target_include_directories(${nom} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${nom} PUBLIC norvik_options ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  if(ARG_PCH)
    target_precompile_headers(${nom} PRIVATE ${ARG_PCH})
  endif()
endfunction()

# One GoogleTest executable per library: norvik_add_test(<name> SOURCES ... DEPENDS ...).
function(norvik_add_test nom)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;LABELS" ${ARGN})
  add_executable(${nom} ${ARG_SOURCES})
  target_link_libraries(${nom} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main)
  # Shared fixtures are included as "support/…".
  target_include_directories(${nom} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_precompile_headers(${nom} PRIVATE <gtest/gtest.h> <QString> ${PROJECT_SOURCE_DIR}/tests/support/AffichageQt.h)
  if(NORVIK_SANITIZE)
    target_sources(${nom} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/SuppressionsFuites.cpp)
  endif()
  set(proprietes ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(ARG_LABELS)
    list(APPEND proprietes LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${nom} DISCOVERY_TIMEOUT 60 PROPERTIES ${proprietes})
endfunction()
