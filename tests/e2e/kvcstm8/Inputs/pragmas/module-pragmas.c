#pragma module_name = "first"
#pragma module_name = "second"
#pragma rtmodel = "key", "a"
#pragma rtmodel = "other", "x"
#pragma rtmodel = "other", "x"
#pragma rtmodel = "key", "b"
#pragma rtmodel = "key" "c"
#pragma qvue_support = io
#pragma qvue_support
#pragma early_dynamic_initialization
int v;
#pragma building_runtime
int w;
