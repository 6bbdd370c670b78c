int before;
#pragma rtmodel = "__CPP_Language", "C++"
#pragma rtmodel = "__CPP_Exceptions", "Disabled"
int after;
