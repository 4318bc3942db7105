#pragma once
// The links between subsystems that sit beside each other and never include each other: the
// shell hands each one the other's operations before anything runs.

void LinkSubsystems();
