// A static object's destructor is registered for the program's end once the object is built;
// an array's by a cleanup routine that destroys every element.
struct logger {
  logger();
  ~logger();
  int lines;
};

logger global;
logger many[2];
