// Binds references to objects in near, far, tiny and EEPROM memory, at file scope, in calls and in
// results.
__far int b; __near int a; __tiny int t; __eeprom __no_init int e;
struct Registers { unsigned long hours[2]; };
__eeprom __no_init Registers registers;
int& near_to_far = b;
int __far& far_to_far = b;
int __far& far_to_near = a;
int& near_to_tiny = t;
int& near_to_eeprom = e;
// Refers to a single element inside the structure, one unsigned long past its start.
unsigned long __eeprom& member = registers.hours[1];
void take(int&);
void pass() { take(b); }
int& chosen(int c) { return c ? a : b; }
// The return type is a plain int, so the value of `b` is read through `r` and copied out.
int copied() { const int& r = b; return r; }
struct S { int x; };
__far S fs; __near S ns;
S& near_to_far_object = fs;
S __far& far_to_near_object = ns;
int get(const S&);
int passed_object() { return get(fs); }
