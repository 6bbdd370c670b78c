/* Friend declarations naming function templates: every instance of a befriended template
   reads the private members of the classes that name it (one a member's body calls as well);
   two classes may befriend one template. main returns 40 + 3 + 7 + 2 + 50 = 102 (0x0066), as
   the host C++ compiler's build does. */
template <class T> int peek(T);
template <class T> int poke(T, int);

class Box {
  int secret;

 public:
  explicit Box(int s) : secret(s) {}
  template <class T> friend int peek(T);
  template <class U> friend int poke(U, int);
  int early() const { return poke(*this, 2); }
};

class Tin {
  char secret;

 public:
  explicit Tin(char s) : secret(s) {}
  template <class T> friend int peek(T);
};

template <class T> int peek(T box) { return box.secret; }
template <class T> int poke(T box, int by) { return box.secret + by; }

int main() { return peek(Box(40)) + Box(1).early() + peek(Box(7)) + poke(Box(0), 2) + peek(Tin(50)); }
