// The copy of a temporary into an object of its class is left out, but in strict mode the copy
// constructor it needs must be unique (290), exist (334), take a temporary (692) and be
// accessible (691), for an initialization as for a by-value argument; a constructor that
// takes a temporary and is accessible passes. An object of a class is assigned only by an
// operator function of its class: none for a const source is 371, none for another is 372;
// the assignment the compiler writes for a class calls its members' operators, two equally
// good ones being 373 (an exact match beats two inexact).
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ --strict %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

struct Both { Both(); Both(Both&); Both(const Both&); };
Both make_both();
struct NonConstOnly { NonConstOnly(); NonConstOnly(NonConstOnly&); };
NonConstOnly make_non_const_only();
NonConstOnly non_const_only = make_non_const_only();
// CHECK: copy-and-assignment-messages.cpp",[[@LINE-1]]  Error[Pe692]: "NonConstOnly::NonConstOnly(NonConstOnly &)", required for copy that was eliminated, is not callable because reference parameter cannot be bound to rvalue

void take_non_const_only(NonConstOnly);
void take_both(Both);
void pass_temporaries() {
  take_non_const_only(make_non_const_only());
// CHECK: copy-and-assignment-messages.cpp",[[@LINE-1]]  Error[Pe692]: "NonConstOnly::NonConstOnly(NonConstOnly &)", required for copy that was eliminated, is not callable because reference parameter cannot be bound to rvalue
  take_both(make_both());
}

class Private { Private(const Private&); public: Private(); };
Private make_private();
Private private_copy = make_private();
// CHECK: copy-and-assignment-messages.cpp",[[@LINE-1]]  Error[Pe691]: "Private::Private(Private const &)" (declared at line [[@LINE-3]]), required for copy that was eliminated, is inaccessible

struct TwoCopies { TwoCopies(); TwoCopies(const TwoCopies&); TwoCopies(const TwoCopies&, int = 0); };
TwoCopies make_two_copies();
TwoCopies two_copies = make_two_copies();
// CHECK: copy-and-assignment-messages.cpp",[[@LINE-1]]  Error[Pe290]: copy constructor for class "TwoCopies" is ambiguous

struct Volatiles { Volatiles(); Volatiles(volatile Volatiles&); Volatiles(const volatile Volatiles&); };
Volatiles make_volatiles();
Volatiles volatiles = make_volatiles();
// CHECK: copy-and-assignment-messages.cpp",[[@LINE-1]]  Error[Pe334]: class "Volatiles" has no suitable copy constructor

// A constructor that binds the temporary, beside one that does not; an implicit one.
Both both = make_both();
struct Member { Member(); Member(const Member&); };
struct Implicit { Member m; };
Implicit make_implicit();
Implicit implicit = make_implicit();

struct NonConstAssignment { NonConstAssignment& operator=(NonConstAssignment&); };
struct Holder { NonConstAssignment part; };
const Holder const_holder = Holder();
Holder holder;
struct TwoAssignments { TwoAssignments& operator=(const TwoAssignments&); TwoAssignments& operator=(TwoAssignments); };
struct HoldsTwo { TwoAssignments part; };
// CHECK: copy-and-assignment-messages.cpp",[[@LINE-1]]  Error[Pe373]: ambiguous assignment operator for class "TwoAssignments"
HoldsTwo holds_two;
struct ThreeAssignments {
  ThreeAssignments& operator=(const ThreeAssignments&);
  ThreeAssignments& operator=(volatile ThreeAssignments&);
  ThreeAssignments& operator=(ThreeAssignments&);
};
struct HoldsThree { ThreeAssignments part; NonConstAssignment other; };
HoldsThree holds_three;
void assign() {
  holds_two = holds_two;
  holds_three = holds_three;
  holder = const_holder;
// CHECK: copy-and-assignment-messages.cpp",[[@LINE-1]]  Error[Pe371]: class "Holder" has no assignment operator to copy a const object
  holder = Holder();
// CHECK: copy-and-assignment-messages.cpp",[[@LINE-1]]  Error[Pe372]: class "Holder" has no suitable assignment operator
  holder = holder;
}
