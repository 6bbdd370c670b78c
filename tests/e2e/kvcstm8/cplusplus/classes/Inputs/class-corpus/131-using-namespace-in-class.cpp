// expect: Pe040
namespace N { int v; } struct S { using namespace N; };
