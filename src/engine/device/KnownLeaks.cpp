#ifdef __SANITIZE_ADDRESS__

// What system libraries never free is no fault of ours. Fontconfig comes in with the text that the packer rasterises,
// and D-Bus with the search for a display.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libdbus-1\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

// g++ 12's leak checker guesses at the bounds of a loaded driver's thread-local storage. Now and then it guesses wrong
// and crashes at exit.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

#endif
