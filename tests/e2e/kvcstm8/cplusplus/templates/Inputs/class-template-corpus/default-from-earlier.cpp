// Defaults computed from the parameters before them, of both kinds.
template<class T, int N = sizeof(T) * 2> struct Buffer { char bytes[N]; };
template<int N, int M = N + 1, class T = char[M]> struct Shape { T data; char more[M - N]; };
typedef char long_buffer[sizeof(Buffer<long>) == 2 * sizeof(long) ? 1 : -1];
typedef char own_size[sizeof(Buffer<char, 5>) == 5 ? 1 : -1];
typedef char shape_size[sizeof(Shape<3>) == 4 + 1 ? 1 : -1];
typedef char shape_given[sizeof(Shape<3, 7>) == 7 + 4 ? 1 : -1];
Buffer<short> b;
Shape<2> s;
char (*data)[3] = &s.data;
