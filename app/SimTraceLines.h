#pragma once

#include <nlohmann/json.hpp>

#include "platform/prefs/PreferenceStore.h"
#include "platform/rx/Subscription.h"

namespace tavrik {

class TraceWriter;

// Every saved value by its key, typed as stored ("CurrentLevel":1, "IsSoundOn":true, ...): the
// values in play, or with the Saved view those on disk.
nlohmann::ordered_json SavedDataJson(
    prefs::PreferenceStore::View view = prefs::PreferenceStore::View::Current);
// The keys of the saved values whose value in play is not the one on disk (a save failed).
nlohmann::ordered_json UnsavedDataKeys();
// {"fighters":[{"id":0,"hip":[x,y,z],"alive":true,"ragdoll":false,"forward":[x,y,z]},...]}
void WriteFighterSnapshot(TraceWriter& trace);
// {"enemy":"N","range":"short"|"long","time":3} for every pattern the enemy starts, until the
// subscription is disposed.
rx::Subscription TraceEnemyPatterns(TraceWriter& trace);

}  // namespace tavrik
