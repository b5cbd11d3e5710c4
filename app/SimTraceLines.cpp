/*
 * Builds JSON from the state of the game for the trace and for comparing saved data. The
 * saved-data functions walk the data keys by number and return their result, while the fighter
 * snapshot and the enemy subscription write lines through the TraceWriter they are given, which
 * adds the frame and time. The snapshot is taken once per call; the enemy lines come by themselves
 * for as long as the returned subscription lives.
 */
#include "app/SimTraceLines.h"

#include <cmath>

#include "app/TraceWriter.h"
#include "game/core/PlayerManager.h"
#include "game/data/Data.h"
#include "game/data/DefaultValueAttribute.h"
#include "game/enemy/Enemy.h"
#include "game/fighters/Player.h"

namespace tavrik {

using HyperCasualTemplate::Data;
using ThirdParty::BoxedValue;

// The loop casts 0 to kDataTypeCount - 1 to keys, so the enumerators must stay contiguous from
// zero; a gap would be read as a key.
nlohmann::ordered_json SavedDataJson(prefs::PreferenceStore::View view) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (int i = 0; i < Data::kDataTypeCount; ++i) {
        auto key = static_cast<Data::DataType>(i);
        BoxedValue v =
            view == prefs::PreferenceStore::View::Saved ? Data::ReadSaved(key) : Data::Read(key);
        switch (v.GetType()) {
            case BoxedValue::Type::Bool:
                out[ToString(key)] = v.As<bool>();
                break;
            case BoxedValue::Type::Int:
            case BoxedValue::Type::Long:
                out[ToString(key)] = v.As<int64_t>();
                break;
            case BoxedValue::Type::Float:
            case BoxedValue::Type::Double:
                out[ToString(key)] = v.As<double>();
                break;
            case BoxedValue::Type::String:
                out[ToString(key)] = v.As<std::string>();
                break;
            // A key without a value still gets a member, null, so the object has the same keys in
            // either view.
            case BoxedValue::Type::None:
                out[ToString(key)] = nullptr;
                break;
        }
    }
    return out;
}

nlohmann::ordered_json UnsavedDataKeys() {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (int i = 0; i < Data::kDataTypeCount; ++i) {
        auto key = static_cast<Data::DataType>(i);
        if (Data::Read(key) != Data::ReadSaved(key)) out.push_back(ToString(key));
    }
    return out;
}

namespace {
// Four decimals are plenty to follow a fighter and keep the lines readable.
nlohmann::ordered_json Rounded(engine::Vector3 v) {
    // Widened to double before the rounding, so that 1.23456 is printed as 1.2346; a float result
    // would bring back its stray digits when the JSON stores it as a double.
    auto r = [](float x) { return std::round(static_cast<double>(x) * 1e4) / 1e4; };
    return {r(v.x), r(v.y), r(v.z)};
}
}  // namespace

// All fighters go into one line, so their positions share one frame and time stamp.
void WriteFighterSnapshot(TraceWriter& trace) {
    nlohmann::ordered_json fighters = nlohmann::ordered_json::array();
    for (TavrikBattle::Player* p : TavrikBattle::PlayerManager::PlayerList()) {
        engine::Vector3 hip = p->GetCenterPos();
        engine::Vector3 fwd = p->transform()->Forward();
        nlohmann::ordered_json f;
        f["id"] = p->CharactorId;
        f["hip"] = Rounded(hip);
        f["alive"] = p->IsAlive();
        f["ragdoll"] = p->IsRagdoll();
        f["forward"] = Rounded(fwd);
        fighters.push_back(f);
    }
    nlohmann::ordered_json line;
    line["fighters"] = fighters;
    trace.Write(line);
}

// The callback keeps a reference to the writer, so the subscription has to be disposed before the
// writer is destroyed.
rx::Subscription TraceEnemyPatterns(TraceWriter& trace) {
    return TavrikBattle::Enemy::ActionChanged().Subscribe(
        [&trace](const TavrikBattle::Enemy::ActionChange& change) {
            nlohmann::ordered_json line;
            line["enemy"] = change.letter;
            line["range"] = change.shortRange ? "short" : "long";
            line["time"] = std::round(static_cast<double>(change.time) * 1e4) / 1e4;
            trace.Write(line);
        });
}

}  // namespace tavrik
