// A static object's destructor is registered for the program's end once the object is built.
struct logger {
  logger();
  ~logger();
  int lines;
};

logger global;
