#ifdef __SANITIZE_ADDRESS__

// What system libraries never free is no fault of ours. Fontconfig comes in with the text that the packer rasterises.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

#endif
