#pragma once
// The file commands' slots: CSV_READ (8), FILE_OPERATION (21), FILE_QUERY (22).

void BindFileCommands();
