// A module without a version record and without dependencies on the project.
extern "C" [[gnu::visibility("default")]] int ProbePlain() { return 1; }
