#pragma once
// The signals that end kvhost from outside: SIGINT, SIGTERM and SIGHUP.

// From now on each of them first deletes the pending temporary files of the writers, then ends
// the process as its default does. A signal that kvhost was started with ignored stays ignored.
void DeletePendingFilesOnEndingSignals();
