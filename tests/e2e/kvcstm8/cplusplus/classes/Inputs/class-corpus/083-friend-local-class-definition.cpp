// expect: Pe551
void h() { struct L { friend void g() {} }; }
