#pragma once
// Start-up's offer of the unsaved changes that ended runs left behind.

#include "mission/app_state.h"

namespace velnok {

class Platform;
class RecoveryStore;
class RecoveryWriter;

// Reads every recovery file that ended runs left in `store`'s folder. Those that cannot be
// recovered are reported together in one message and removed; each of the others is offered,
// newest first, by the whole path of its mission and with a word when that file has changed
// since. The first one the user takes becomes the mission in `st` and, through `writer`, this
// run's own recovery file; the older ones wait for the next start. Returns whether one was
// taken.
bool OfferLeftRecovery(RecoveryStore& store, RecoveryWriter& writer, AppState& st,
                       Platform& platform);

} // namespace velnok
