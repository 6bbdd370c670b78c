// The register names the target offers as locations: "@ name" and "#pragma location = name"
// place an entity in the register of that name. Registered by the target type setup, handed to
// the front end's location parser when the description is completed.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct location_record;

// Replaces the registered names; the front end's location parser asks them from now on, and
// offers register names in its messages only when there is one.
void pa_set_register_names(const std::vector<std::string>& names);
// A registered name (the first `length` characters of `name`) makes `location` a register
// location holding the registered text; false for any other name.
bool pa_register_location(const char* name, size_t length, location_record* location);
bool pa_has_register_names();
