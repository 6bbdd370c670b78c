// Static data members of a class in a namespace, one public and one private.
namespace hw {
class port {
 public:
  static int count;
  int value;
 private:
  static long hidden;
};
int port::count = 4;
long port::hidden;
port first;
}  // namespace hw
