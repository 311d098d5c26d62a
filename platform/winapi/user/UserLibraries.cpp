/*
 * Two fixed export tables pair each exported name with the function of user/ that carries it out,
 * and each table hangs on a library entry marked as loaded.
 */
#include "platform/winapi/user/UserLibraries.h"

#include "platform/winapi/user/Foreground.h"
#include "platform/winapi/user/Input.h"

namespace {

const TSystemExport kUser32Exports[] = {SystemExport("SetLayeredWindowAttributes", &SetLayeredWindowAttributes)};
const TSystemExport kComCtl32Exports[] = {SystemExport("_TrackMouseEvent", &_TrackMouseEvent)};

}  // namespace

const TSystemLibraryInfo kUser32Library{u"user32.dll", TSystemLibraryState::Loaded, kUser32Exports};
const TSystemLibraryInfo kComCtl32Library{u"comctl32.dll", TSystemLibraryState::Loaded, kComCtl32Exports};
