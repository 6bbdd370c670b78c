// new and delete expressions. A new-expression calls the operator new of its type's memory for
// the object's size (a run-time count times the element size for an array), the class's own
// unless "::new" is written, and builds the object in the storage it answers: by the
// constructor the arguments choose, by the default constructor, or by the value. A delete-expression
// destroys an object with a destructor, when the pointer is not null, and calls operator delete
// (2198 when the class has virtual functions but no virtual destructor).
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.lowered 2>&1
// RUN: FileCheck --check-prefix=LOWERED --input-file=%t.lowered --implicit-check-not="Internal error" %s
// RUN: goirc --no_wrap_diagnostics --c++ --no_exceptions -DTEMPORARIES %s > %t.temporaries 2>&1
// RUN: FileCheck --check-prefix=TEMPS --input-file=%t.temporaries --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DERRORS %s > %t.errors 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.errors --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

typedef unsigned short size_t;
struct Cell { Cell(int v) : v(v) {} Cell() : v(7) {} ~Cell() {} int v; };
struct Pooled { static void* operator new(size_t); static void operator delete(void*); int m; };
void* operator new(size_t, void* where);

int* value() { return new int(5); }
// LOWERED:      function _Z5valuev()
// LOWERED-NEXT: var [[U:v[0-9]+]]
// LOWERED:      return (seq int * (store int * var=[[U]] {{.*}} (conv int * flag=1 (fcall void * {{.*}} _Znwt(unsigned short)) (arg unsigned short (argend void) (const unsigned short 2))))) (seq int * (store int (load int * var=[[U]] {{.*}}) (const int 5)) (load int * var=[[U]]
int* uninitialized() { return new int; }
// LOWERED:      return (conv int * flag=1 (fcall void * {{.*}} _Znwt(unsigned short)) (arg unsigned short (argend void) (const unsigned short 2))))
Cell* constructed() { return new Cell(3); }
// LOWERED:      function _Z11constructedv()
// LOWERED:      (seq Cell * (fcall void {{.*}} Cell::_ZN4CellC1Ei(Cell *const, int)) (arg Cell * (arg int (argend void) (const int 3)) (load Cell * var=[[C:v[0-9]+]] {{.*}}))) (load Cell * var=[[C]]
// An allocation function with an empty throw list answers null when it cannot allocate: the
// object is built only in storage it did answer.
struct Quiet { Quiet(int v) : v(v) {} static void* operator new(size_t) throw(); int v; };
Quiet* quietly() { return new Quiet(5); }
// LOWERED:      function _Z7quietlyv()
// LOWERED:      return (qmark Quiet * (ne int (store Quiet * var=[[Q:v[0-9]+]] {{.*}} (fcall void * {{.*}} Quiet::_ZN5QuietnwEt(size_t)) {{.*}} (const Quiet * 0)) (alt Quiet * (seq Quiet * (fcall void {{.*}} Quiet::_ZN5QuietC1Ei(Quiet *const, int)) (arg Quiet * (arg int (argend void) (const int 5)) (load Quiet * var=[[Q]] {{.*}}))) (load Quiet * var=[[Q]] {{.*}})) (conv Quiet * flag=1 (const int 0))))
// So does the global one that takes std::nothrow.
namespace std { struct nothrow_t {}; extern const nothrow_t nothrow; }
void* operator new(size_t, const std::nothrow_t&) throw();
void operator delete(void*, const std::nothrow_t&) throw();
Cell* nothrow_cell() { return new (std::nothrow) Cell(1); }
// LOWERED:      function _Z12nothrow_cellv()
// LOWERED:      return (qmark Cell * (ne int (store Cell * var=[[N:v[0-9]+]] {{.*}} (fcall void * {{.*}} _ZnwtRKSt9nothrow_t({{.*}} (const Cell * 0)) (alt Cell * (seq Cell * (fcall void {{.*}} Cell::_ZN4CellC1Ei(Cell *const, int)) (arg Cell * (arg int (argend void) (const int 1)) (load Cell * var=[[N]] {{.*}}))) (load Cell * var=[[N]] {{.*}})) (conv Cell * flag=1 (const int 0))))
Cell* by_default() { return ::new Cell; }
// LOWERED:      function _Z10by_defaultv()
// LOWERED:      (fcall void {{.*}} Cell::_ZN4CellC1Ev(Cell *const))
// A default constructor's default arguments are the new-expression's own.
struct Defaulted { Defaulted(int v = 3) : v(v) {} int v; };
Defaulted* defaulted() { return new Defaulted; }
// LOWERED:      function _Z9defaultedv()
// LOWERED:      (fcall void {{.*}}Defaulted::_ZN9DefaultedC1Ei(Defaulted *const, int)) (arg Defaulted * (arg int (argend void) (const int 3))
Pooled* own() { return new Pooled; }
// LOWERED:      return (conv Pooled * flag=1 (fcall void * {{.*}} Pooled::_ZN6PoolednwEt(size_t)) (arg unsigned short (argend void) (const unsigned short 2))))
int* placed(void* where) { return new (where) int(4); }
// LOWERED:      function _Z6placedPv(void *)
// LOWERED:      return (seq int * (store int * var=[[P:v[0-9]+]] {{.*}} (fcall void * {{.*}} _ZnwtPv(size_t, void *)) (arg unsigned short (arg void * (argend void) (load void * var=v1 {{.*}})) (const unsigned short 2))))) (seq int * (store int (load int * var=[[P]] {{.*}}) (const int 4))
long* counted(unsigned char n) { return new long[n]; }
// LOWERED:      return (conv long * flag=1 (fcall void * {{.*}} _Znat(unsigned short)) (arg unsigned short (argend void) (mul unsigned short (conv unsigned short flag=1 (load unsigned char var=v1 {{.*}})) (const unsigned short 4)))))
void drop(int* p) { delete p; }
// LOWERED:      expr (fcall void {{.*}} _ZdlPv(void *)) (arg void * (argend void) (conv void * flag=1 (load int * var=v1
void destroy(Cell* c) { delete c; }
// LOWERED:      function _Z7destroyP4Cell(Cell *)
// LOWERED:      expr (qmark void (ne int (store Cell * var=[[D:v[0-9]+]] {{.*}} (load Cell * var=v1 {{.*}})) (const Cell * 0)) (alt void (seq void (fcall void {{.*}} Cell::_ZN4CellD1Ev(Cell *const)) (arg Cell * (argend void) (load Cell * var=[[D]] {{.*}}))) (fcall void {{.*}} _ZdlPv(void *)) {{.*}} (conv void flag=1 (const int 0))))
// A null pointer is tested like any other: neither the destructor nor operator delete runs.
void drop_null() { delete (Cell*)0; }
// LOWERED:      function _Z9drop_nullv()
// LOWERED:      expr (qmark void (ne int (store Cell * var={{v[0-9]+}} {{.*}} (const Cell * 0)) (const Cell * 0)) (alt void (seq void (fcall void {{.*}}Cell::_ZN4CellD1Ev{{.*}}_ZdlPv{{.*}} (conv void flag=1 (const int 0))))
void give_back(Pooled* p) { delete p; }
// LOWERED:      expr (fcall void {{.*}} Pooled::_ZN6PooleddlEPv(void *))
void drop_rows(int (*rows)[4]) { delete[] rows; }
// LOWERED:      function _Z9drop_rowsPA4_i(int (*)[4])
// LOWERED:      expr (fcall void {{.*}} _ZdaPv(void *)) (arg void * (argend void) (conv void * flag=1 (conv int * flag=1 (load int (*)[4]
// A class operand is deleted through the pointer its conversion function gives.
struct Handle { operator Cell*() const { return c; } Cell* c; };
void drop_handle(Handle h) { delete h; }
// LOWERED:      function _Z11drop_handle6Handle(Handle)
// LOWERED:      expr (qmark void (ne int (store Cell * var=[[D:v[0-9]+]] {{.*}}(fcall Cell * {{.*}}Handle::_ZNK6HandlecvP4CellEv{{.*}}(const Cell * 0)) (alt void (seq void (fcall void {{.*}}Cell::_ZN4CellD1Ev
// A virtual destructor: the object may be of a derived class. Its deleting destructor (the
// table's second destructor slot) destroys it and calls the operator delete of the object's own
// class; "::delete" destroys through the first slot and gives the global operator delete the
// complete object, whose start the table's offset gives before the object is destroyed.
struct Base { virtual ~Base() {} int v; };
struct Owner { virtual ~Owner() {} static void operator delete(void*); int v; };
// LOWERED:      function Owner::_ZN5OwnerD0Ev(Owner *const)
// LOWERED:      Owner::_ZN5OwnerD1Ev
// LOWERED-NEXT: expr (fcall void {{.*}}Owner::_ZN5OwnerdlEPv(void *))
void drop_base(Base* b) { delete b; }
// LOWERED:      function _Z9drop_baseP4Base(Base *)
// LOWERED:      expr (qmark void (ne int (store Base * var=[[B:v[0-9]+]] {{.*}}(alt void (fcall void {{.*}}(addradd __huge_func void (*const **)() (load Base * var=[[B]] {{.*}}(mul int (const int 1) (const int 3))))) (arg Base * (argend void) (load Base * var=[[B]] {{.*}}(conv void flag=1 (const int 0))))
void drop_base_globally(Base* b) { ::delete b; }
// LOWERED:      function _Z18drop_base_globallyP4Base(Base *)
// LOWERED:      (store void * var=[[TOP:v[0-9]+]] {{.*}}(mul int (const int -2) (const int 3)){{.*}}(mul int (const int 0) (const int 3))))) (arg Base * {{.*}}_ZdlPv(void *)) (arg void * (argend void) (load void * var=[[TOP]]
// LOWERED:      Errors: none

#ifdef TEMPORARIES
// Temporaries of the placement arguments and of the initializer end together with the full
// expression, the last made destroyed first.
struct Token { Token(); ~Token(); operator int() const; };
struct Slot { Slot(int); int v; };
void* operator new(size_t, int);
Slot* slot;
void place_slot() { slot = new (Token() + 0) Slot(Token() + 1); }
// TEMPS-LABEL: function _Z10place_slotv()
// TEMPS:       expr (seq Slot * (fcall void {{.*}}Token::_ZN5TokenC1Ev(Token *const)) (arg Token * (argend void) (varaddr Token * [[A:v[0-9]+]]{{.*}}_Znwti(size_t, int)) {{.*}}Token::_ZN5TokenC1Ev(Token *const)) (arg Token * (argend void) (varaddr Token * [[B:v[0-9]+]]{{.*}}Slot::_ZN4SlotC1Ei
// TEMPS:       expr (fcall void {{.*}}Token::_ZN5TokenD1Ev(Token *const)) (arg Token * (argend void) (varaddr Token * [[B]]
// TEMPS:       expr (fcall void {{.*}}Token::_ZN5TokenD1Ev(Token *const)) (arg Token * (argend void) (varaddr Token * [[A]]
// TEMPS:       Errors: none
#endif

#ifdef ERRORS
struct Later;
struct Shape { virtual int area() = 0; };
void* nothing() { return new void; }
// ERRORS: new-delete-expressions.cpp",[[# @LINE - 1]]  Error[Pe356]: an object type is required
Later* incomplete() { return new Later; }
// ERRORS: new-delete-expressions.cpp",[[# @LINE - 1]]  Error[Pe070]: incomplete type is not allowed
Shape* abstract() { return new Shape; }
// ERRORS: new-delete-expressions.cpp",[[# @LINE - 1]]  Error[Pe322]: object of abstract class type "Shape" is not allowed:
int* initialized_array() { return new int[2](1); }
// ERRORS: new-delete-expressions.cpp",[[# @LINE - 1]]  Error[Pe391]: a new-initializer may not be specified for an array
int* empty_placement() { return new () int; }
// ERRORS: new-delete-expressions.cpp",[[# @LINE - 1]]  Error[Pe029]: expected an expression
Cell* no_constructor() { return new Cell(1, 2); }
// ERRORS: new-delete-expressions.cpp",[[# @LINE - 1]]  Error[Pe289]
void function(void (*f)()) { delete f; }
// ERRORS: new-delete-expressions.cpp",[[# @LINE - 1]]  Error[Pe435]: a pointer to function may not be deleted
void not_pointer(int i) { delete i; }
// ERRORS: new-delete-expressions.cpp",[[# @LINE - 1]]  Error[Pe044]: expression must have pointer type
struct Count { operator int() const { return 0; } };
void not_pointer_class(Count c) { delete c; }
// ERRORS: new-delete-expressions.cpp",[[# @LINE - 1]]  Error[Pe044]: expression must have pointer type
void incomplete_class(Later* p) { delete p; }
// ERRORS: new-delete-expressions.cpp",[[# @LINE - 1]]  Error[Pe414]: delete of pointer to incomplete class
void counted_delete(int* p) { delete[2] p; }
// ERRORS: new-delete-expressions.cpp",[[# @LINE - 1]]  {{Warning|Error}}[Pe387]: delete array size expression used (anachronism)
void array_pointer(int (*rows)[4]) { delete rows; }
// ERRORS: new-delete-expressions.cpp",[[# @LINE - 1]]  {{Warning|Error}}[Pe1765]: delete of a pointer to an array type; delete[] assumed
struct Shaped { virtual int sides(); int n; };
void polymorphic(Shaped* s) { delete s; }
// ERRORS: new-delete-expressions.cpp",[[# @LINE - 1]]  Warning[Pa096]: delete of class with virtual functions but no virtual destructor
Cell* placed_cell(void* where) { return new (where) Cell; }
// ERRORS: new-delete-expressions.cpp",[[# @LINE - 1]]  Warning[Pe830]: function "operator new" has no corresponding operator delete (to be called if an exception is thrown during initialization of an allocated object)
enum { Constant = new int != 0 };
// ERRORS: new-delete-expressions.cpp",[[# @LINE - 1]]  Error[Pe057]: this operator is not allowed in a constant expression
#endif
