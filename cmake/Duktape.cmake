# norvik_duktape, the JavaScript engine of the proxy scripts of norvik_http. Proxy scripts are downloaded
# code: they run under a time limit, which needs Duktape's execution time-out check, and the
# regular-expression matcher, which that check does not reach, gets a step limit of ten million per match in
# place of a billion. The packaged library has neither, so the engine is built here from the packaged source
# with both.
enable_language(C)
set(duktape_source /usr/share/duktape/duktape.c)
set(duktape_dossier ${PROJECT_BINARY_DIR}/duktape)
file(READ /usr/share/duktape/duk_config.h duktape_config)
foreach(remplacement
    "#undef DUK_USE_EXEC_TIMEOUT_CHECK|#define DUK_USE_EXEC_TIMEOUT_CHECK(udata) NorvikDuktapeDelaiEcoule(udata)"
    "#undef DUK_USE_INTERRUPT_COUNTER|#define DUK_USE_INTERRUPT_COUNTER")
  string(REPLACE "|" ";" paire "${remplacement}")
  list(GET paire 0 avant)
  list(GET paire 1 apres)
  string(FIND "${duktape_config}" "${avant}\n" position)
  if(position EQUAL -1)
    message(FATAL_ERROR "duk_config.h : « ${avant} » introuvable")
  endif()
  string(REPLACE "${avant}\n" "${apres}\n" duktape_config "${duktape_config}")
endforeach()
string(REPLACE "#endif  /* DUK_CONFIG_H_INCLUDED */"
  "#if defined(__cplusplus)\nextern \"C\"\n#endif\nint NorvikDuktapeDelaiEcoule(void *udata);\n#endif  /* DUK_CONFIG_H_INCLUDED */"
  duktape_config "${duktape_config}")
file(WRITE ${duktape_dossier}/duk_config.h.tmp "${duktape_config}")
configure_file(${duktape_dossier}/duk_config.h.tmp ${duktape_dossier}/duk_config.h COPYONLY)
configure_file(/usr/share/duktape/duktape.h ${duktape_dossier}/duktape.h COPYONLY)
file(READ ${duktape_source} duktape_code)
string(FIND "${duktape_code}" "#define DUK_RE_EXECUTE_STEPS_LIMIT 1000000000L" position)
if(position EQUAL -1)
  message(FATAL_ERROR "duktape.c : DUK_RE_EXECUTE_STEPS_LIMIT introuvable")
endif()
string(REPLACE "#define DUK_RE_EXECUTE_STEPS_LIMIT 1000000000L" "#define DUK_RE_EXECUTE_STEPS_LIMIT 10000000L"
  duktape_code "${duktape_code}")
file(WRITE ${duktape_dossier}/duktape.c.tmp "${duktape_code}")
configure_file(${duktape_dossier}/duktape.c.tmp ${duktape_dossier}/duktape.c COPYONLY)
add_library(norvik_duktape STATIC ${duktape_dossier}/duktape.c)
target_include_directories(norvik_duktape BEFORE PUBLIC ${duktape_dossier})
# The fatal-error handler raises a C++ exception through the engine's frames.
target_compile_options(norvik_duktape PRIVATE -fexceptions -w)
set_target_properties(norvik_duktape PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_link_libraries(norvik_duktape PRIVATE m)
# Under the sanitizers and the fuzzer the engine is checked for memory faults (AddressSanitizer), not for the
# undefined-behaviour patterns of its own C, which UBSan reports without a fault behind them.
if(NORVIK_FUZZ)
  target_compile_options(norvik_duktape PRIVATE -fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer)
elseif(NORVIK_SANITIZE)
  target_compile_options(norvik_duktape PRIVATE -fsanitize=address -fno-omit-frame-pointer)
endif()
