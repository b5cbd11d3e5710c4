// libdbus, which SDL's video uses, keeps one allocation of its own past the end of the
// process; it is not ours to free. Only the window tests (under a display) load it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
