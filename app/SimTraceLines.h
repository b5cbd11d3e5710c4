#pragma once

#include <nlohmann/json.hpp>

#include "platform/rx/Subscription.h"

namespace tavrik {

class TraceWriter;

// Every saved value by its key, typed as stored ("CurrentLevel":1, "IsSoundOn":true, ...).
nlohmann::ordered_json SavedDataJson();
// {"fighters":[{"id":0,"hip":[x,y,z],"alive":true,"ragdoll":false,"forward":[x,y,z]},...]}
void WriteFighterSnapshot(TraceWriter& trace);
// {"enemy":"N","range":"short"|"long","time":3} for every pattern the enemy starts, until the
// subscription is disposed.
rx::Subscription TraceEnemyPatterns(TraceWriter& trace);

}  // namespace tavrik
