// Declares an unnamed struct whose one member uses the name operator delete.
struct {
  void operator  delete
 };
