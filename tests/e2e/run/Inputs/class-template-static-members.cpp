// Static data members of class template instances, used through the instance, an object, a
// member function, a derived class, another template's default argument and a member declared
// again with other arguments.
template<class T> struct Traits {
  static const int size = sizeof(T);
  static const bool wide = sizeof(T) > 2;
};

template<class T, int N = Traits<T>::size> struct Buffer {
  static const int count = N * 2;
  T data[4];
  int capacity() const { return count + Traits<T>::size; }
};

struct Bytes : Buffer<char> {
  int room() const { return count - 1; }
};

int main() {
  Buffer<long> longs;
  Bytes bytes;
  int result = Traits<long>::size * 1000 + Traits<char>::wide * 500 + Traits<long>::wide * 200;
  result += longs.count * 10 + longs.capacity() + bytes.room() + Buffer<int, 3>::count;
  return result;
}
