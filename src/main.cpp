/*
 * Passes the process arguments to KavoriMain, whose result becomes the exit code.
 */
#include "shell/entry_point.h"

int main(int argc, char** argv) { return KavoriMain(argc, argv); }
