// expect: accept
class S { typedef int T; friend T f(); }; S::T f() { return 0; }
