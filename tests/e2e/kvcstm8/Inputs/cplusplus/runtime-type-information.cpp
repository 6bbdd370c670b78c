// Type information of fundamental types and of pointers to them, which the run-time library
// supplies; a unit of the library itself (RUNTIME) defines them.
#ifdef RUNTIME
#pragma building_runtime
#endif
struct own { int v; };
void fail(int code) { throw code; }
void fail_text(const char* text) { throw text; }
void fail_own() { throw own(); }
