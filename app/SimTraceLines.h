#pragma once

#include <nlohmann/json.hpp>

namespace tavrik {

class TraceWriter;

// Every saved value by its key, typed as stored ("CurrentLevel":1, "IsSoundOn":true, ...).
nlohmann::ordered_json SavedDataJson();
// {"fighters":[{"id":0,"hip":[x,y,z],"alive":true,"ragdoll":false,"forward":[x,y,z]},...]}
void WriteFighterSnapshot(TraceWriter& trace);

}  // namespace tavrik
