// Places mode after a member function's declarator, inside its parentheses and on a static member,
// then uses all three results in one sum.
struct Holder {
  int after(void) __attribute__((mode(QI)));
  int (named __attribute__((mode(QI))))();
  static int shared() __attribute__((mode(HI)));
};
int calls(Holder& h) { return h.after() + h.named() + Holder::shared(); }
