// expect: Pe998
namespace N { void g(); } struct S { friend void N::g() {} };
