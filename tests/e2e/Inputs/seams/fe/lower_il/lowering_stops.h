/* Declared stops. */
void lower_templates(int* entry);
/* Unlike the three functions around it, this one gets no body in lowering_stops.cpp. */
void declared_only();
void stops_quietly(int count);
void unreached();
