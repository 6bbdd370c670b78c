// The storage of a new-expression goes back when the initialization of the object in it throws:
// the operator delete matching the allocation function (the placement one with the placement
// arguments again, each evaluated once; a sized one with the object's size) is called from a
// landing of the constructor's call, which then goes on where the exception went (here the
// landing of a live local object). Nothing is given back for a constructor that cannot throw,
// nor with exceptions off. For arrays the run-time routines that take the class's allocation
// pair get the matching operator delete[], the global one when the class declares none; a
// placed array gives back the whole block, cookie included.
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.on 2>&1
// RUN: FileCheck --check-prefix=ON --input-file=%t.on --implicit-check-not="Internal error" %s
// RUN: goirc --no_wrap_diagnostics --c++ --no_exceptions %s > %t.off 2>&1
// RUN: FileCheck --check-prefix=OFF --input-file=%t.off --implicit-check-not="Internal error" --implicit-check-not="operator delete" --implicit-check-not=_Zdl --implicit-check-not=_Zda --implicit-check-not=dlEPvt %s

typedef unsigned short size_t;
struct Arena { char bytes[32]; };
struct Tag {};
extern const Tag tag;
void* operator new(size_t, Arena&);
void operator delete(void*, Arena&);
void* operator new[](size_t, Arena&);
void operator delete[](void*, Arena&);
void* operator new(size_t, const Tag&) throw();
void operator delete(void*, const Tag&) throw();
int mayThrow();
Arena& nextArena();
struct Cell { Cell(int v) : v(v + mayThrow()) {} Cell() : v(mayThrow()) {} ~Cell() {} int v; };
struct Quiet { Quiet() throw() {} int q; };
struct Pooled { Pooled(); static void* operator new[](size_t); int m; };
struct Sized { Sized(); static void* operator new(size_t); static void operator delete(void*, size_t); int m; };

Cell* within() { Cell local(1); return new Cell(2); }
// ON-LABEL:   function _Z6withinv()
// ON:         (fcall void unwind=[[BUILD:L[0-9]+]] {{.*}}Cell::_ZN4CellC1Ei(Cell *const, int)) (arg Cell * (arg int (argend void) (const int 2)) (load Cell * var=[[U:v[0-9]+]]
// ON:         label [[BUILD]] flag=1
// ON-NEXT:    sync Expression
// ON-NEXT:    expr (fcall void {{.*}} _ZdlPv(void *)) (arg void * (argend void) (conv void * flag=1 (load Cell * var=[[U]]
// ON-NEXT:    jump {{L[0-9]+}}
// OFF-LABEL:  function _Z6withinv()
// OFF:        Cell::_ZN4CellC1Ei(Cell *const, int)) (arg Cell * (arg int (argend void) (const int 2))

Cell* placed() { return new (nextArena()) Cell(3); }
// ON-LABEL:   function _Z6placedv()
// ON:         _ZnwtR5Arena(size_t, Arena &)) (arg unsigned short (arg Arena * (argend void) (store Arena * var=[[ARENA:v[0-9]+]] {{.*}}(fcall Arena * {{.*}}_Z9nextArenav()) {{.*}}(fcall void unwind=[[BUILD:L[0-9]+]] {{.*}}Cell::_ZN4CellC1Ei
// ON:         label [[BUILD]] flag=1
// ON-NEXT:    sync Expression
// ON-NEXT:    expr (fcall void {{.*}}_ZdlPvR5Arena(void *, Arena &)) (arg void * (arg Arena * (argend void) (load Arena * var=[[ARENA]] {{.*}})) (conv void * flag=1 (load Cell * var=
// ON-NOT:     _Z9nextArenav

// An allocation function with an empty throw list may answer null: the construction, only in
// storage it did answer, is what the cleanup protects.
Cell* tagged() { return new (tag) Cell(4); }
// ON-LABEL:   function _Z6taggedv()
// ON:         return (qmark Cell * (ne int (store Cell * var=[[U:v[0-9]+]] {{.*}}_ZnwtRK3Tag{{.*}}(alt Cell * (seq Cell * (fcall void unwind=[[BUILD:L[0-9]+]] {{.*}}Cell::_ZN4CellC1Ei
// ON:         label [[BUILD]] flag=1
// ON-NEXT:    sync Expression
// ON-NEXT:    expr (fcall void {{.*}}_ZdlPvRK3Tag(void *, Tag const &)) (arg void * (arg Tag const * (argend void) (varaddr Tag const * [[TAG:v[0-9]+]])) (conv void * flag=1 (load Cell * var=[[U]]

Sized* sized() { return new Sized; }
// ON-LABEL:   function _Z5sizedv()
// ON:         (fcall void unwind=[[BUILD:L[0-9]+]] {{.*}}Sized::_ZN5SizedC1Ev
// ON:         label [[BUILD]] flag=1
// ON-NEXT:    sync Expression
// ON-NEXT:    expr (fcall void {{.*}}Sized::_ZN5SizeddlEPvt(void *, size_t)) (arg void * (arg unsigned short (argend void) (const unsigned short 2)) (conv void * flag=1

Quiet* quiet() { return new Quiet; }
// ON-LABEL:   function _Z5quietv()
// ON-NOT:     delete

Cell* placed_array(Arena& a, int n) { return new (a) Cell[n]; }
// ON-LABEL:   function _Z12placed_arrayR5Arenai(Arena &, int)
// ON:         (store Cell * var=[[M:v[0-9]+]] {{.*}}_ZnatR5Arena(size_t, Arena &)) (arg unsigned short (arg Arena * (argend void) (store Arena * var=[[ARENA:v[0-9]+]] {{.*}}(fcall void * unwind=[[BUILD:L[0-9]+]] {{.*}}__cxa_vec_ctor)
// ON:         label [[BUILD]] flag=1
// ON-NEXT:    sync Expression
// ON-NEXT:    expr (fcall void {{.*}}_ZdaPvR5Arena(void *, Arena &)) (arg void * (arg Arena * (argend void) (load Arena * var=[[ARENA]] {{.*}})) (conv void * flag=1 (addrsub char * (conv char * flag=1 (load Cell * var=[[M]] {{.*}})) (const short 4))))
// OFF-LABEL:  function _Z12placed_arrayR5Arenai(Arena &, int)
// OFF:        __aeabi_vec_ctor_nocookie_nodtor

Pooled* pooled(int n) { return new Pooled[n]; }
// ON-LABEL:   function _Z6pooledi(int)
// ON:         __cxa_vec_new2) {{.*}}(funcaddr __far_func void (*)(void *) _ZdaPv(void *))) (funcaddr {{.*}}Pooled::_ZN6PoolednaEt(size_t)))
// OFF-LABEL:  function _Z6pooledi(int)
// OFF:        __aeabi_vec_ctor_nocookie_nodtor) {{.*}}Pooled::_ZN6PoolednaEt(size_t))
// ON:         Errors: none
// OFF:        Errors: none
