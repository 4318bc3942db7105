#include "shell/entry_point.h"

int KavoriMain(int, char**) { return 1; }
