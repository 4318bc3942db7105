// libemotedriver.so: the engine only checks that the model driver is there before it binds
// libksemote.so; the stand-in's driver is this marker and its version.

extern "C" __attribute__((visibility("default"))) int ksemote_driver_version() { return 1; }
