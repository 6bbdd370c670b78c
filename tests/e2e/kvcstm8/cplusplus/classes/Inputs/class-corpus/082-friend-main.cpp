// expect: accept
struct S { friend int main(); }; int main() { return 0; }
