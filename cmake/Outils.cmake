# Compiler launcher, linker, warnings, sanitizers, batches and precompiled headers shared by every target.

find_program(NORVIK_CCACHE ccache)
if(NORVIK_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${NORVIK_CCACHE})
endif()

# lld links the test programs, which carry the whole GUI, several times faster than ld.bfd.
find_program(NORVIK_LLD ld.lld)
if(NORVIK_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Every source parses the same Qt and project headers again: compiled by batches of neighbouring sources of one
# target, a build does that work once per batch. A source whose file-local names clash with a neighbour's is
# given to norvik_hors_lots in its folder and compiled alone (docs/conventions.md).
if(NORVIK_LOTS)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
endif()

add_library(norvik_options INTERFACE)
target_compile_options(norvik_options INTERFACE -Wall -Wextra)
# Line tables only in the default build: backtraces and sanitizer reports keep their lines, while the full
# debug information doubled the cost of code generation and of every link. A Debug build keeps it all.
target_compile_options(norvik_options INTERFACE $<$<CONFIG:RelWithDebInfo>:-g1>)
if(NORVIK_LOTS)
  # In a batch a fixture of a source's anonymous namespace no longer lives in the main file: GCC then warns of
  # every test derived from it, although the type stays in one translation unit.
  target_compile_options(norvik_options INTERFACE -Wno-subobject-linkage)
endif()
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

# norvik_hors_lots(<source> ...): the sources, relative to the current folder, compiled alone: their file-local
# names clash with a neighbour's in a batch.
function(norvik_hors_lots)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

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

# A test case still running after this many seconds has hung: it fails alone and the run goes on, instead of
# waiting for ctest's own limit.
set(NORVIK_DELAI_TEST 300)

# One GoogleTest executable per library: norvik_add_test(<name> SOURCES ... DEPENDS ...).
function(norvik_add_test nom)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;LABELS" ${ARGN})
  add_executable(${nom} ${ARG_SOURCES})
  target_link_libraries(${nom} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main)
  # Shared fixtures are included as "support/…".
  target_include_directories(${nom} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_precompile_headers(${nom} PRIVATE <gtest/gtest.h> <QString> ${PROJECT_SOURCE_DIR}/tests/support/AffichageQt.h)
  target_sources(${nom} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/DossierExecutionEssai.cpp)
  if(NORVIK_SANITIZE)
    target_sources(${nom} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/SuppressionsFuites.cpp)
  endif()
  if(NORVIK_TSAN)
    target_sources(${nom} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/SuppressionsThreads.cpp)
  endif()
  set(proprietes ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${NORVIK_DELAI_TEST})
  if(ARG_LABELS)
    list(APPEND proprietes LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${nom} DISCOVERY_TIMEOUT 60 PROPERTIES ${proprietes})
  norvik_lister_unites(${nom})
endfunction()

# The list of the units of an executable, written beside it as <executable>.unites: one line per unit of the
# project it is built from (its own sources and those of the norvik libraries it links, directly or not), the
# absolute path of the unit's source. The developer tools find a unit's source through it. Written once every
# target is declared.
function(norvik_lister_unites nom)
  # A deferred call reads its arguments when it runs: the name is written into it now.
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL norvik_ecrire_unites [[${nom}]])")
endfunction()

function(norvik_ecrire_unites nom)
  set(cibles ${nom})
  set(vues "")
  set(unites "")
  while(cibles)
    list(POP_FRONT cibles cible)
    if(cible IN_LIST vues OR NOT TARGET ${cible})
      continue()
    endif()
    list(APPEND vues ${cible})
    get_target_property(dossier ${cible} SOURCE_DIR)
    get_target_property(sources ${cible} SOURCES)
    if(NOT sources)
      set(sources "")
    endif()
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dossier} NORMALIZE)
      cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${source} NORMALIZE dans_projet)
      if(dans_projet AND source MATCHES "\\.cpp$")
        list(APPEND unites ${source})
      endif()
    endforeach()
    get_target_property(liens ${cible} LINK_LIBRARIES)
    foreach(lien IN LISTS liens)
      if(lien MATCHES "^norvik_")
        list(APPEND cibles ${lien})
      endif()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES unites)
  list(SORT unites)
  list(JOIN unites "\n" contenu)
  file(GENERATE OUTPUT $<TARGET_FILE:${nom}>.unites CONTENT "${contenu}\n")
endfunction()
