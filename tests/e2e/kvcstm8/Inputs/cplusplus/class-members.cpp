// Collects member declarations from the edges of the class grammar, among them a nameless one, an
// empty one and an access specifier without its colon.
struct Forward;
struct Forward *pointer;
class C {
  int;
  mutable const int m;
  int initialized = 3;
  public int missing_colon;
  private:
  ;
  struct Nested { int inner; };
  virtual struct Tag;
};
