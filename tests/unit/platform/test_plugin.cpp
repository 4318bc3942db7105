// A library for the dynamic library test: one export by ordinal, one by name.
extern "C" __attribute__((visibility("default"))) int ordinal_7() { return 7; }
extern "C" __attribute__((visibility("default"))) int PluginName() { return 42; }
