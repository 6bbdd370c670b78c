// A member function called once: pasted into main, described through its declaration.
volatile int sink;

class Counter {
public:
  Counter() : count_(0) {}
  void Add(int step) {
    int next = count_ + step;
    count_ = next;
    sink = next;
  }
  int Value() const { return count_; }

private:
  int count_;
};

int main()
{
  Counter counter;
  counter.Add(sink);
  return counter.Value();
}
