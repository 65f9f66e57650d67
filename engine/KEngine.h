// Engine start-up and shut-down: the top of the engine, the one unit that calls into every
// subsystem. Both run from the engine's static initialisation and destruction.
#pragma once

// Describes the system, chooses the clock, makes the folder archive and registers the
// renderers built here, once (a second
// call returns at once). Runs before main.
void initSystem();
// Releases what the engine holds at exit.
void shutdownEngine();
