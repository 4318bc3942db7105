#pragma once
// REGISTRY_READ (76): reads a registry value into a string variable. The key path starts with
// one of the seven root names and a backslash ("/" counts as one); the values come from the
// platform's registry store.

#include <cstdint>

int8_t RegistryReadCommand();
