// The test programs never unload a shared library. The leak checker knows what a system
// library keeps until exit by the library's name (tests/lsan.supp); once SDL has unloaded
// the GL driver, the driver's blocks come from no module at all and match no name.
extern "C" int dlclose(void*) { return 0; }
