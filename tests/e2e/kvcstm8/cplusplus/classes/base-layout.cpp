// Base class subobjects in the class layout. Two subobjects of one class type never share an
// address: an empty base takes offset 0 unless a subobject of its type is already there, and a
// field moves past one. Each size is checked by an array whose bound is -1 when it is wrong;
// the error at the end stops the run before the lowering.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error --implicit-check-not="Internal error" %s

struct Empty {};
struct OtherEmpty {};
struct EmptyDerived : Empty {};
struct Pair { int i; char c; };

// Empty bases share offset 0 with data, or with each other when their types differ.
struct WithInt : Empty { int i; };
struct TwoEmpties : Empty, OtherEmpty {};
char with_int[sizeof(WithInt) == 2 ? 1 : -1];
char two_empties[sizeof(TwoEmpties) == 1 ? 1 : -1];
char empty_derived[sizeof(EmptyDerived) == 1 ? 1 : -1];

// A field of the base's type, or one holding it as a base, moves to offset 1.
struct FieldOfBaseType : Empty { Empty e; };
struct FieldHoldingBase : Empty { EmptyDerived d; };
struct ArrayOfBaseType : Empty { Empty e[2]; };
char field_of_base_type[sizeof(FieldOfBaseType) == 2 ? 1 : -1];
char field_holding_base[sizeof(FieldHoldingBase) == 2 ? 1 : -1];
char array_of_base_type[sizeof(ArrayOfBaseType) == 3 ? 1 : -1];

// A second empty base whose own base is already at offset 0 moves behind it.
struct BaseAndHolder : Empty, EmptyDerived {};
char base_and_holder[sizeof(BaseAndHolder) == 2 ? 1 : -1];

// Non-empty bases follow each other; the fields follow the bases.
struct Middle : Pair { char d; };
struct Both : Pair, WithInt { char e; };
struct Deeper : Middle { Pair p; };
char middle[sizeof(Middle) == 4 ? 1 : -1];
char both[sizeof(Both) == 6 ? 1 : -1];
char deeper[sizeof(Deeper) == 7 ? 1 : -1];

int stop = undeclared;
// CHECK: base-layout.cpp",[[@LINE-1]]  Error[Pe020]: identifier "undeclared" is undefined
// CHECK: Errors: 1
