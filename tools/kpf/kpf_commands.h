#pragma once
// The kpf subcommands. Each takes the arguments after its name and returns the exit code
// (0 success, 1 failure, 2 wrong usage), printing its errors to standard error.

#include <string>
#include <vector>

using Arguments = std::vector<std::string>;

int CreateCommand(const Arguments& args);
int ListCommand(const Arguments& args);
int ExtractCommand(const Arguments& args);
int VerifyCommand(const Arguments& args);
int BundleCommand(const Arguments& args);

// Prints "kpf: <message>" to standard error and gives `code`.
int Fail(const std::string& message, int code = 1);
