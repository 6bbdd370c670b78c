// One member of the parameter's type: the instance is as large as its argument.
template<class T> struct Box { T value; };
Box<long> a;
Box<char> b;
typedef char long_box[sizeof(a) == sizeof(long) ? 1 : -1];
typedef char char_box[sizeof(b) == 1 ? 1 : -1];
