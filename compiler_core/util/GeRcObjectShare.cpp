// Out-of-line destructor: gives the counting base one home for its virtual table.
#include "compiler_core/util/GeRcObjectShare.h"

GeRcObjectShare::~GeRcObjectShare() = default;
