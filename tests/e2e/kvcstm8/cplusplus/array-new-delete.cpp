// new[] and delete[] of arrays whose elements need construction, destruction or a cookie (the
// element size and count in two size words in front of the array). With the global allocation
// functions the array run-time routines allocate, build and destroy; a class's own allocation
// function is called for the elements' size plus the cookie, and the routines build the elements
// in its block (or the cookie is written in line when no constructor runs); a placed array is
// built in the block the placement function answers. delete[] finds the count through the cookie.
// With exceptions on, a constructor that may throw gets the routines that also take the
// destructor (and a class's allocation pair) to undo what was built.
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.on 2>&1
// RUN: FileCheck --check-prefixes=BOTH,ON --input-file=%t.on --implicit-check-not="Internal error" %s
// RUN: goirc --no_wrap_diagnostics --c++ --no_exceptions %s > %t.off 2>&1
// RUN: FileCheck --check-prefixes=BOTH,OFF --input-file=%t.off --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DERRORS %s > %t.errors 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.errors --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

typedef unsigned short size_t;
struct Arena { unsigned char bytes[32]; };
void* operator new[](size_t, void* where);
void* operator new[](size_t, Arena& arena);
void operator delete[](void*, Arena& arena);
struct Cell { Cell() : v(7) {} ~Cell() {} int v; };
struct Quiet { Quiet() throw() : v(2) {} ~Quiet() {} int v; };
struct Plain { Plain() : v(1) {} int v; };
struct Husk { ~Husk() {} int v; };
struct Holder { Cell c; };
// A default constructor with default arguments is passed as a version that takes `this` alone.
struct Defaulted { Defaulted(int v = 3) : v(v) {} ~Defaulted() {} int v; };
// BOTH:       function [[VERSION:<Unnamed [0-9]+>]]
// BOTH-NEXT:  var
// BOTH:       expr (fcall void {{.*}}Defaulted::_ZN9DefaultedC1Ei(Defaulted *const, int)) (arg Defaulted * (arg int (argend void) (const int 3))

// Global allocation: a destructor means a cookie; only a constructor that may throw needs the
// destructor passed (the element size is 2, the count computed once into a temporary).
Cell* cells(unsigned char n) { return new Cell[n]; }
// BOTH-LABEL: function _Z5cellsh(unsigned char)
// ON:         return (seq Cell * (store unsigned short var=[[N:v[0-9]+]] {{.*}}(load unsigned char var=v1 {{.*}}__aeabi_vec_new_cookie) {{.*}}(argend void) {{.*}}Cell::_ZN4CellD1Ev{{.*}}Cell::_ZN4CellC1Ev{{.*}}(load unsigned short var=[[N]] {{.*}}(const unsigned short 2)))))
// OFF:        return (seq Cell * (store unsigned short var=[[N:v[0-9]+]] {{.*}}__aeabi_vec_new_cookie_nodtor) {{.*}}(argend void) {{.*}}Cell::_ZN4CellC1Ev{{.*}}(load unsigned short var=[[N]] {{.*}}(const unsigned short 2)))))
Quiet* quiet(unsigned char n) { return new Quiet[n]; }
// BOTH-LABEL: function _Z5quieth(unsigned char)
// BOTH:       __aeabi_vec_new_cookie_nodtor) {{.*}}(argend void) {{.*}}Quiet::_ZN5QuietC1Ev
Plain* plains() { return new Plain[4]; }
// BOTH-LABEL: function _Z6plainsv()
// BOTH:       return (conv Plain * flag=1 (fcall void * {{.*}}__aeabi_vec_new_nocookie) {{.*}}(argend void) {{.*}}Plain::_ZN5PlainC1Ev{{.*}} (const unsigned short 4)) (const unsigned short 2))))
Husk* husks(int n) { return new Husk[n]; }
// BOTH-LABEL: function _Z5husksi(int)
// BOTH:       __aeabi_vec_new_cookie_noctor) (arg unsigned short (arg unsigned short (argend void) (load unsigned short var={{v[0-9]+}} {{.*}}(const unsigned short 2))
// An array of arrays counts every innermost element; a generated constructor is passed too.
Cell (*rows(int n))[2] { return new Cell[n][2]; }
// BOTH-LABEL: function _Z4rowsi(int)
// BOTH:       __aeabi_vec_new_cookie{{(_nodtor)?}}) {{.*}}Cell::_ZN4CellC1Ev{{.*}}(mul unsigned short (load unsigned short var={{v[0-9]+}} {{.*}}(const unsigned short 2))) (const unsigned short 2))
Defaulted* defaulted(int n) { return new Defaulted[n]; }
// BOTH-LABEL: function _Z9defaultedi(int)
// BOTH:       __aeabi_vec_new_cookie{{.*}}(funcaddr {{.*}} [[VERSION]])
Holder* holders(int n) { return new Holder[n]; }
// OFF-LABEL:  function _Z7holdersi(int)
// OFF:        __aeabi_vec_new_cookie_nodtor) {{.*}}Holder::_ZN6HolderC1Ev

// A class's own operator new[]: asked for the elements' size plus the 4-byte cookie.
struct Pool { Pool() {} ~Pool() {} static void* operator new[](size_t); static void operator delete[](void*); int v; };
struct Counted { Counted() {} ~Counted() {} static void* operator new[](size_t); static void operator delete[](void*, size_t); int v; };
Pool* pools(int n) { return new Pool[n]; }
// BOTH-LABEL: function _Z5poolsi(int)
// ON:         __cxa_vec_new2) {{.*}}(argend void) (funcaddr {{.*}}Pool::_ZN4PooldaEPv(void *))) (funcaddr {{.*}}Pool::_ZN4PoolnaEt(size_t))) {{.*}}Pool::_ZN4PoolD1Ev{{.*}}Pool::_ZN4PoolC1Ev{{.*}} (const unsigned short 4)) (const unsigned short 2)) (load unsigned short
// OFF:        __aeabi_vec_ctor_cookie_nodtor) {{.*}}(argend void) (load unsigned short var=[[N:v[0-9]+]] {{.*}}(const unsigned short 2)) {{.*}}Pool::_ZN4PoolC1Ev{{.*}}Pool::_ZN4PoolnaEt(size_t)) (arg unsigned short (argend void) (add unsigned short (mul unsigned short (load unsigned short var=[[N]] {{.*}}(const unsigned short 2)) (const unsigned short 4)))
Counted* counted(int n) { return new Counted[n]; }
// ON-LABEL:   function _Z7countedi(int)
// ON:         __cxa_vec_new3) {{.*}}Counted::_ZN7CounteddaEPvt(void *, size_t)
// Without a constructor the cookie is written in line: the block, then the words at p[-2]
// (element size) and p[-1] (count), the array after them.
struct Owned { ~Owned() {} static void* operator new[](size_t); static void operator delete[](void*); int v; };
struct Lean { ~Lean() {} static void* operator new[](size_t) throw(); static void operator delete[](void*); int v; };
Owned* owned(int n) { return new Owned[n]; }
// BOTH-LABEL: function _Z5ownedi(int)
// BOTH:       (store unsigned short * var=[[P:v[0-9]+]] {{.*}}Owned::_ZN5OwnednaEt(size_t)) (arg unsigned short (argend void) (add unsigned short (mul unsigned short {{.*}} (const unsigned short 4)))))) (seq Owned * (store unsigned short * var=[[P]] {{.*}}(addradd unsigned short * (load unsigned short * var=[[P]] {{.*}}(const unsigned short 2)) {{.*}}(store unsigned short (addrsub unsigned short * (load unsigned short * var=[[P]] {{.*}}(const unsigned short 2)) (const short 2))) (const unsigned short 2)) {{.*}}(store unsigned short (addrsub unsigned short * (load unsigned short * var=[[P]] {{.*}}(const unsigned short 1)) (const short 2))) (load unsigned short var=
// An allocation function with an empty throw list may answer null: then nothing is written.
Lean* lean(int n) { return new Lean[n]; }
// ON-LABEL:   function _Z4leani(int)
// ON:         (qmark void * (ne int (load unsigned short * var=[[P:v[0-9]+]] {{.*}}(alt void * (seq void * (store unsigned short * var=[[P]] {{.*}}(conv void * flag=1 (load unsigned short * var=[[P]] {{.*}})))))) (conv void * flag=1 (load unsigned short * var=[[P]]
// Elements without a cookie, built by a constructor that cannot throw: a null block builds none.
struct Frugal { Frugal() throw() : v(5) {} static void* operator new[](size_t) throw(); static void operator delete[](void*); int v; };
Frugal* frugal(int n) { return new Frugal[n]; }
// ON-LABEL:   function _Z6frugali(int)
// ON:         (seq Frugal * (store void * var=[[B:v[0-9]+]] {{.*}}Frugal::_ZN6FrugalnaEt(size_t)) {{.*}}(qmark void * (ne int (load void * var=[[B]] {{.*}}(const void * 0)) (alt void * (fcall void * {{.*}}__aeabi_vec_ctor_nocookie_nodtor) {{.*}}Frugal::_ZN6FrugalC1Ev{{.*}}(load void * var=[[B]] {{.*}}(load void * var=[[B]]

// Placed arrays: the reserved placement form keeps no cookie; another placement function is
// asked for the cookie too, which is written in front of the elements built in the block.
Cell* placed(void* where) { return new (where) Cell[3]; }
// No operator delete[] matches the placement function to give the block back if a constructor
// throws (the arena's has one):
// ERRORS:     array-new-delete.cpp",[[# @LINE - 3]]  Warning[Pe830]: function "operator new[]" has no corresponding operator delete[] (to be called if an exception is thrown during initialization of an allocated object)
// BOTH-LABEL: function _Z6placedPv(void *)
// ON:         return (qmark Cell * (ne int (store Cell * var=[[M:v[0-9]+]] {{.*}}_ZnatPv(size_t, void *)) {{.*}} (const unsigned short 6))))) (const Cell * 0)) (alt Cell * (seq Cell * (conv void flag=1 (fcall void * {{.*}}__cxa_vec_ctor) {{.*}}Cell::_ZN4CellD1Ev{{.*}}Cell::_ZN4CellC1Ev{{.*}}(const unsigned short 2)) (const unsigned short 3)) (conv void * flag=1 (load Cell * var=[[M]] {{.*}}(load Cell * var=[[M]] {{.*}}(conv Cell * flag=1 (const int 0))))
// OFF:        (alt Cell * (seq Cell * (conv void flag=1 (fcall void * {{.*}}__aeabi_vec_ctor_nocookie_nodtor) {{.*}}(const unsigned short 3)) (const unsigned short 2)) {{.*}}Cell::_ZN4CellC1Ev
Cell* in_arena(Arena& arena) { return new (arena) Cell[3]; }
// BOTH-LABEL: function _Z8in_arenaR5Arena(Arena &)
// BOTH:       return (qmark Cell * (ne int (store Cell * var=[[M:v[0-9]+]] {{.*}}_ZnatR5Arena(size_t, Arena &)) {{.*}}(add unsigned short (const unsigned short 6) (const unsigned short 4)))))) (const Cell * 0)) (alt Cell * (seq Cell * (store Cell * var=[[M]] {{.*}}(addradd char * {{.*}} (const short 4)))) {{.*}}(mul short (conv short (const unsigned short 2)) (const short 2))) (const unsigned short 2)) {{.*}}(mul short (conv short (const unsigned short 1)) (const short 2))) (const unsigned short 3)) {{.*}}vec_ctor

// "()": scalars and elements that no constructor builds are zeroed; a constructor builds them.
struct Bare { ~Bare() {} int v; };
int* zeros(int n) { return new int[n](); }
// BOTH-LABEL: function _Z5zerosi(int)
// BOTH:       return (seq int * (store int * var=[[U:v[0-9]+]] {{.*}}_Znat(unsigned short)) (arg unsigned short (argend void) (store unsigned short var=[[S:v[0-9]+]] {{.*}}(mul unsigned short {{.*}}memset) {{.*}}(load unsigned short var=[[S]] {{.*}}(const int 0)) (conv void * flag=1 (load int * var=[[U]]
Bare* bare(int n) { return new Bare[n](); }
// BOTH-LABEL: function _Z4barei(int)
// The allocation call takes the count and the element size alone (the zeroing once added its
// factor to the count node the call shares).
// BOTH:       (store Bare * var=[[U:v[0-9]+]] {{.*}}__aeabi_vec_new_cookie_noctor) (arg unsigned short (arg unsigned short (argend void) (load unsigned short var={{v[0-9]+}} {{.*}}) (const unsigned short 2))))) {{.*}}memset) {{.*}}(mul unsigned short (load unsigned short var={{v[0-9]+}} {{.*}}(const unsigned short 2))) (const int 0)) (conv void * flag=1 (load Bare * var=[[U]]
// Placed, likewise, in the block the placement function answers (behind the cookie the arena's keeps).
Bare* bare_placed(void* where, int n) { return new (where) Bare[n](); }
// BOTH-LABEL: function _Z11bare_placedPvi(void *, int)
// BOTH:       (alt Bare * (seq Bare * (fcall void * {{.*}}memset) {{.*}}(mul unsigned short (load unsigned short var=[[N:v[0-9]+]] {{.*}}(const unsigned short 2))) (const int 0)) (conv void * flag=1 (load Bare * var=[[M:v[0-9]+]] {{.*}}(load Bare * var=[[M]] {{.*}}(conv Bare * flag=1 (const int 0))
Bare* bare_in_arena(Arena& arena, int n) { return new (arena) Bare[n](); }
// BOTH-LABEL: function _Z13bare_in_arenaR5Arenai(Arena &, int)
// BOTH:       (store Bare * var=[[M:v[0-9]+]] {{.*}}(addradd char * {{.*}} (const short 4)))) {{.*}}(load unsigned short var=[[N:v[0-9]+]] {{.*}}memset) {{.*}}(mul unsigned short (load unsigned short var=[[N]] {{.*}}(const unsigned short 2))) (const int 0)) (conv void * flag=1 (load Bare * var=[[M]]
// An allocation function with an empty throw list may answer null: nothing is zeroed then.
struct Calm { static void* operator new[](size_t) throw(); static void operator delete[](void*); int v; };
Calm* calm(int n) { return new Calm[n](); }
// ON-LABEL:   function _Z4calmi(int)
// ON:         return (qmark Calm * (ne int (store Calm * var=[[U:v[0-9]+]] {{.*}}Calm::_ZN4CalmnaEt(size_t)) {{.*}}(const Calm * 0)) (alt Calm * (seq Calm * (fcall void * {{.*}}memset) {{.*}}(load Calm * var=[[U]] {{.*}}(load Calm * var=[[U]] {{.*}}(load Calm * var=[[U]]
Plain* value_initialized(int n) { return new Plain[n](); }
// BOTH-LABEL: function _Z17value_initializedi(int)
// BOTH:       __aeabi_vec_new_nocookie) {{.*}}Plain::_ZN5PlainC1Ev

// delete[] through the cookie.
struct Sized { static void operator delete[](void*, size_t); int v; };
struct Tidy { ~Tidy() {} static void operator delete(void*, size_t); int v; };
void drop_cells(Cell* p) { delete[] p; }
// BOTH-LABEL: function _Z10drop_cellsP4Cell(Cell *)
// BOTH:       expr (fcall void {{.*}}__aeabi_vec_delete) (arg void * (arg {{.*}} (argend void) {{.*}}Cell::_ZN4CellD1Ev{{.*}} (conv void * flag=1 (load Cell * var=v1
void drop_plains(Plain* p) { delete[] p; }
// BOTH-LABEL: function _Z11drop_plainsP5Plain(Plain *)
// BOTH:       expr (fcall void {{.*}}_ZdaPv(void *)) (arg void * (argend void) (conv void * flag=1 (load Plain * var=v1
void drop_pools(Pool* p) { delete[] p; }
// BOTH-LABEL: function _Z10drop_poolsP4Pool(Pool *)
// BOTH:       expr (fcall void {{.*}}Pool::_ZN4PooldaEPv(void *)) (arg void * (argend void) (fcall void * {{.*}}__aeabi_vec_dtor_cookie) {{.*}}Pool::_ZN4PoolD1Ev
void drop_counted(Counted* p) { delete[] p; }
// BOTH-LABEL: function _Z12drop_countedP7Counted(Counted *)
// BOTH:       expr (fcall void {{.*}}__aeabi_vec_delete3) (arg void * (arg {{.*}} (arg {{.*}} (argend void) (funcaddr {{.*}}Counted::_ZN7CounteddaEPvt(void *, size_t))) {{.*}}Counted::_ZN7CountedD1Ev
// A trivial destructor, but a class's operator delete[] that takes the size keeps a cookie.
void drop_sized(Sized* p) { delete[] p; }
// BOTH-LABEL: function _Z10drop_sizedP5Sized(Sized *)
// BOTH:       expr (fcall void {{.*}}__aeabi_vec_delete3_nodtor) {{.*}}Sized::_ZN5SizeddaEPvt(void *, size_t)
// The global operator delete[] gets the block's start, two size words in front; a null array
// gives nothing back.
void drop_sized_globally(Sized* p) { ::delete[] p; }
// BOTH-LABEL: function _Z19drop_sized_globallyP5Sized(Sized *)
// BOTH:       expr (qmark void (ne int (store void * var=[[A:v[0-9]+]] {{.*}}(alt void (fcall void {{.*}}_ZdaPv(void *)) (arg void * (argend void) (conv void * flag=1 (addrsub unsigned short * (conv unsigned short * flag=1 (load void * var=[[A]] {{.*}}(const unsigned short 2)) (const short 2)))))) (conv void flag=1 (const int 0))))
// A usual operator delete taking the size gets the object's.
void drop_tidy(Tidy* p) { delete p; }
// BOTH-LABEL: function _Z9drop_tidyP4Tidy(Tidy *)
// BOTH:       Tidy::_ZN4TidyD1Ev{{.*}}Tidy::_ZN4TidydlEPvt(void *, size_t)) (arg void * (arg unsigned short (argend void) (const unsigned short 2))

// A member array whose constructor may throw: the elements built are destroyed by the routine.
struct Row { Row(); Cell cells[4]; };
Row::Row() {}
// BOTH-LABEL: function Row::_ZN3RowC1Ev(Row *const)
// ON:         expr (fcall void * {{.*}}__cxa_vec_ctor) {{.*}}Cell::_ZN4CellD1Ev{{.*}}Cell::_ZN4CellC1Ev{{.*}} (const unsigned short 2)) (const unsigned short 4))
// OFF:        expr (fcall void * {{.*}}__aeabi_vec_ctor_nocookie_nodtor) {{.*}}(const unsigned short 4)) (const unsigned short 2)) {{.*}}Cell::_ZN4CellC1Ev
// A local array likewise; it is destroyed at the end of its block.
void use(Cell* cells);
void local_cells() { Cell cells[4]; use(cells); }
// BOTH-LABEL: function _Z11local_cellsv()
// ON:         expr (fcall void * {{.*}}__cxa_vec_ctor) {{.*}}Cell::_ZN4CellD1Ev{{.*}}Cell::_ZN4CellC1Ev{{.*}} (const unsigned short 2)) (const unsigned short 4)) (conv void * flag=1 (conv Cell * (varaddr Cell (*)[4] [[A:v[0-9]+]]
// OFF:        expr (fcall void * {{.*}}__aeabi_vec_ctor_nocookie_nodtor) {{.*}}Cell::_ZN4CellC1Ev{{.*}}(varaddr Cell (*)[4] [[A:v[0-9]+]]
// BOTH:       _Z3useP4Cell
// BOTH:       expr (fcall void * {{.*}}__aeabi_vec_dtor) {{.*}}(const unsigned short 4)) (const unsigned short 2)) {{.*}}Cell::_ZN4CellD1Ev{{.*}}(varaddr Cell (*)[4] [[A]]
// BOTH:       Errors: none

#ifdef ERRORS
Cell* initialized() { return new Cell[2](1); }
// ERRORS: array-new-delete.cpp",[[# @LINE - 1]]  Error[Pe391]: a new-initializer may not be specified for an array
#endif

