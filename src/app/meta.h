#pragma once
// The metadata record of this run, stored once by Execute and read-only
// afterwards (command description, window title; the bridge gets its own
// copy when it is built).
#include "meta/meta.h"

namespace app {

// The record stored by Execute (empty before).
const meta::Meta& CurrentMeta();
void SetCurrentMeta(const meta::Meta& meta);

}  // namespace app
