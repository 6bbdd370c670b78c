// Calls of overloaded names with arguments of built-in types: the routine chosen is the one no
// worse for any argument (exact match, then promotion, then conversion, then the ellipsis) and
// better for one; a pointer converted to bool loses against another conversion. Each routine
// returns its own type, so initializing an int * from the call names the type of the routine
// chosen in its message. No routine fitting the arguments is 304 with their types.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --ec++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

char pick(char);
short pick(short);
long pick(long);
double pick(double);
const char *pick(const char *);
void *pick(void *);
bool pick(bool);

int promoted(int);
long promoted(long);

char defaulted(int, int = 2);
double defaulted(double);

char ellipsis(int, ...);
long ellipsis(int, long);

void chosen(int *p, unsigned char u, float f) {
  int *exact_char = pick('a');
  // CHECK: overloaded-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "char" cannot be used to initialize an entity of type "int *"
  int *exact_short = pick((short)1);
  // CHECK: overloaded-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "short" cannot be used to initialize an entity of type "int *"
  int *exact_long = pick(1L);
  // CHECK: overloaded-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "long" cannot be used to initialize an entity of type "int *"
  int *float_promoted = pick(f);
  // CHECK: overloaded-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "double" cannot be used to initialize an entity of type "int *"
  int *string_decayed = pick("text");
  // CHECK: overloaded-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "char const *" cannot be used to initialize an entity of type "int *"
  int *pointer_not_bool = pick(p);
  // CHECK: overloaded-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "void *" cannot be used to initialize an entity of type "int *"
  int *exact_bool = pick(true);
  // CHECK: overloaded-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "bool" cannot be used to initialize an entity of type "int *"
  int *char_promoted = promoted(u);
  // CHECK: overloaded-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "int" cannot be used to initialize an entity of type "int *"
  int *default_taken = defaulted(1);
  // CHECK: overloaded-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "char" cannot be used to initialize an entity of type "int *"
  int *one_double = defaulted(1.0);
  // CHECK: overloaded-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "double" cannot be used to initialize an entity of type "int *"
  int *not_ellipsis = ellipsis(1, 2);
  // CHECK: overloaded-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "long" cannot be used to initialize an entity of type "int *"
  int *only_ellipsis = ellipsis(1, 2, 3);
  // CHECK: overloaded-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "char" cannot be used to initialize an entity of type "int *"
  promoted(p);
  // CHECK: overloaded-calls.cpp",[[# @LINE - 1]]  Error[Pe304]: no instance of overloaded function "promoted" matches the argument list
  // CHECK-NEXT: argument types are: (int *)
  defaulted();
  // CHECK: overloaded-calls.cpp",[[# @LINE - 1]]  Error[Pe304]: no instance of overloaded function "defaulted" matches the argument list
  // CHECK-NOT: argument types
}

// Overloaded member functions selected from an object are chosen as other overloaded names,
// the object matching the qualifiers of each (a const object only the const member, 1087 when
// none takes it); not called, they are 300.
struct S {
  char f(int);
  long f(double);
  short f(int, int);
  float g() const;
  double g();
};

void members(S s, S *p, const S c) {
  int *exact = s.f(1);
  // CHECK: overloaded-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "char" cannot be used to initialize an entity of type "int *"
  int *through_pointer = p->f(1.0);
  // CHECK: overloaded-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "long" cannot be used to initialize an entity of type "int *"
  int *two = s.f(1, 2);
  // CHECK: overloaded-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "short" cannot be used to initialize an entity of type "int *"
  int *const_object = c.g();
  // CHECK: overloaded-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "float" cannot be used to initialize an entity of type "int *"
  int *plain_object = s.g();
  // CHECK: overloaded-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "double" cannot be used to initialize an entity of type "int *"
  c.f(1);
  // CHECK: overloaded-calls.cpp",[[# @LINE - 1]]  Error[Pe1087]: no instance of overloaded function "f" matches the argument list and the qualifiers of the object
  // CHECK-NEXT: argument types are: (int)
  s.f("x");
  // CHECK: overloaded-calls.cpp",[[# @LINE - 1]]  Error[Pe304]: no instance of overloaded function "f" matches the argument list
  // CHECK-NEXT: argument types are: (char const [2])
  int k = s.f;
  // CHECK: overloaded-calls.cpp",[[# @LINE - 1]]  Error[Pe300]: a pointer to a bound function may only be used to call the function
}

// Named alone in a member function, they are called for the object "this" points to, with its
// qualifiers.
class U {
 public:
  void put(const char *t) {
    while (*t) put(*t++);
  }
  void put(char c) { last = c; }
  char last;
  long get(int) const;
  short get(long);
  void from_const() const {
    int *p = get(1);
    // CHECK: overloaded-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "long" cannot be used to initialize an entity of type "int *"
  }
  void from_plain() {
    int *p = get(1L);
    // CHECK: overloaded-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "short" cannot be used to initialize an entity of type "int *"
  }
};

// A parameter a class conversion could reach ranks below every standard conversion, so a routine
// taking the argument by a standard conversion is chosen over it.
struct Wrapped {
  Wrapped(long);
  int w;
};
char convert(Wrapped);
short convert(double);

void user_conversions(int i) {
  int *standard = convert(i);
  // CHECK: overloaded-calls.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "short" cannot be used to initialize an entity of type "int *"
}
