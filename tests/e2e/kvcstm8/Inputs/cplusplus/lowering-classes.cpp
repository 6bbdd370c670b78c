// Namespace-scope objects of class types, among them a union, an empty class and a nested struct,
// start zeroed.
struct point { int x; int y; };
class account {
public:
  long balance;
  char owner[8];
};
point origin;
account main_account;
union word { unsigned value; unsigned char bytes[2]; };
struct empty {};
struct gauge {
  struct range { int low; int high; } limits;
  int read();
};
word status;
empty nothing;
gauge meter;
