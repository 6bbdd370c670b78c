/* A constructor and then a member function called on the same local object: the constructor's
   call is void in the lowered code, so the member call keeps the object's address. */
struct Counter {
  int n;
  Counter();
  void add(int k);
};

#pragma inline=never
Counter::Counter() : n(1) {}

#pragma inline=never
void Counter::add(int k) { n += k; }

int main() {
  Counter c;
  c.add(2);
  return c.n;
}
