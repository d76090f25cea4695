// A shared library that is no plug-in: it exports none of the plug-in entry points.
extern "C" __attribute__((visibility("default"))) int FixtureAnswer() { return 42; }
