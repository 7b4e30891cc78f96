// Read by LeakSanitizer at exit in sanitizer builds: leaks of system libraries that are not ours to mend.
// Fontconfig keeps its configuration caches until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
