// Read by LeakSanitizer at exit in sanitizer builds: leaks of system libraries that are not ours to mend.
// Fontconfig keeps its configuration caches until the process ends. Qt keeps each thread's default collator
// (QString::localeAwareCompare) in a thread storage whose data for the main thread is never freed.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:QCollator::defaultCompare\n";
}
