/* The file macros of a unit in a subdirectory. */
const char *file = __FILE__;
const char *base = __BASE_FILE__;
