/*
 * Turns a script's JSON value into the std::any argument of one event type. FromJson picks a
 * converter by event type, and Haptic, Joint, AnchorPoint and Generic each write `out` only when
 * they accept the value. A refusal becomes a message that quotes the value through ShortJsonText.
 * The exact C++ type stored matters, because std::any_cast does not convert: an int put where a
 * float is read would not be found.
 */
#include "app/BusParams.h"

#include "game/fighters/JointAnchor.h"
#include "game/fighters/JointAnchorPoint.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Vector3.h"
#include "platform/sdk/HapticTypes.h"

namespace tavrik {

using GameLib::GameEventType;

namespace {

// Takes a preset as a number from -1 to 8 or as its exact name. Either way the any holds an
// sdk::HapticTypes, not an int, so a reader needs only one cast.
bool Haptic(const nlohmann::json& v, std::any& out) {
    if (v.is_number_integer()) {
        int n = v.get<int>();
        if (n < -1 || n > 8) return false;
        out = static_cast<sdk::HapticTypes>(n);
        return true;
    }
    if (!v.is_string()) return false;
    // Walks the same range the number check allows, so a preset is reachable by name exactly when
    // it is reachable by number.
    for (int n = -1; n <= 8; ++n)
        if (v.get<std::string>() == sdk::HapticTypeName(static_cast<sdk::HapticTypes>(n))) {
            out = static_cast<sdk::HapticTypes>(n);
            return true;
        }
    return false;
}

// A limb by name ("HandR") or number (0 ... 4).
bool Joint(const nlohmann::json& v, std::any& out) {
    using JointId = TavrikBattle::JointAnchor::JointId;
    if (v.is_number_integer()) {
        const int n = v.get<int>();
        if (n < 0 || n >= TavrikBattle::JointAnchor::JointIdCount) return false;
        out = static_cast<JointId>(n);
        return true;
    }
    if (!v.is_string()) return false;
    const auto id = TavrikBattle::JointAnchor::JointIdFromName(v.get<std::string>());
    if (!id) return false;
    out = *id;
    return true;
}

// A limb handle by its object's name ("AnchorPoint_HandR").
bool AnchorPoint(const nlohmann::json& v, std::any& out) {
    // Runtime::Current() is only asked for once a runtime is known to exist; without one the name
    // cannot be resolved and the value is refused.
    if (!v.is_string() || !engine::Runtime::HasCurrent()) return false;
    for (auto* point :
         engine::Runtime::Current().FindObjectsOfType<TavrikBattle::JointAnchorPoint>(true))
        if (point->gameObject()->Name() == v.get<std::string>()) {
            // Stores a plain JointAnchorPoint pointer that owns nothing, so the argument is good
            // only while that object lives. Where two objects share the name, the first one found
            // wins.
            out = point;
            return true;
        }
    return false;
}

// Anything the table below does not know: numbers, bools, strings and [x, y, z] as themselves.
bool Generic(const nlohmann::json& v, std::any& out) {
    // The integer test has to come before is_number(), which is true for integers too: 3 is stored
    // as an int, 3.0 as a float. With the two swapped, no int would ever come out.
    if (v.is_boolean())
        out = v.get<bool>();
    else if (v.is_number_integer())
        out = v.get<int>();
    else if (v.is_number())
        out = v.get<float>();
    else if (v.is_string())
        out = v.get<std::string>();
    else if (v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() &&
             v[2].is_number())
        out = engine::Vector3{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    else
        return false;
    return true;
}

// Appends to `out` until it is longer than `limit`, and may overshoot. The excess is deliberate:
// it is how ShortJsonText tells a cut text from one that just fits.
void AppendShort(const nlohmann::json& v, std::string& out, size_t limit) {
    // Each level adds a bracket, so the budget also bounds the recursion.
    if (out.size() > limit) return;
    auto dump = [](const nlohmann::json& scalar) {
        // a string cut inside a character must not throw
        return scalar.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    if (v.is_structured()) {
        out += v.is_array() ? '[' : '{';
        bool first = true;
        for (auto it = v.begin(); it != v.end() && out.size() <= limit; ++it) {
            if (!first) out += ',';
            first = false;
            // One character more than the limit is enough to push `out` past it, so a huge key is
            // never escaped in full.
            if (v.is_object()) out += dump(it.key().substr(0, limit + 1)) + ":";
            AppendShort(*it, out, limit);
        }
        out += v.is_array() ? ']' : '}';
    } else if (v.is_string()) {
        // get_ref reads the string in place, so only the first limit + 1 bytes are copied, however
        // long it is.
        out += dump(v.get_ref<const std::string&>().substr(0, limit + 1));
    } else {
        out += dump(v);
    }
}

}  // namespace

std::string ShortJsonText(const nlohmann::json& value, size_t limit) {
    std::string out;
    AppendShort(value, out, limit);
    // With the default limit, a text of 40 is shown whole, while one of 41 or more becomes its
    // first 40 and "...".
    if (out.size() > limit) out = out.substr(0, limit) + "...";
    return out;
}

bool BusParams::FromJson(GameEventType type, const nlohmann::json& v, std::any& out,
                         std::string* error) {
    // Clearing first means that a null value succeeds with an empty any, and that a refused value
    // leaves no stale argument from an earlier call.
    out.reset();
    if (v.is_null()) return true;
    bool ok = true;
    switch (type) {
        // Integers pass as well: 3 is stored as 3.0f, so a script need not write the decimal
        // point.
        case GameEventType::CommandShakeCamera:
        case GameEventType::NotificationDragPow:
            ok = v.is_number();
            if (ok) out = v.get<float>();
            break;
        case GameEventType::CommandHaptic:
            ok = Haptic(v, out);
            break;
        case GameEventType::NotificationDamageEnemy:
        case GameEventType::NotificationDamagePlayer:
            ok = v.is_boolean();
            if (ok) out = v.get<bool>();
            break;
        // Only whole numbers fit here; 2.5 is refused, not rounded.
        case GameEventType::NotificationChangeAtk:
        case GameEventType::NotificationChangeDef:
        case GameEventType::NotificationChangeCoin:
            ok = v.is_number_integer();
            if (ok) out = v.get<int>();
            break;
        case GameEventType::NotificationAttackPlayer:
        case GameEventType::NotificationExAttackPlayer:
        case GameEventType::NotificationExAttackEndPlayer:
        case GameEventType::NotificationChargeMax:
            ok = Joint(v, out);
            break;
        case GameEventType::CommandAnchorPointOff:
            ok = AnchorPoint(v, out);
            break;
        case GameEventType::NotificationOnClickSkinItem:
            ok = v.is_string();
            if (ok) out = v.get<std::string>();
            break;
        default:
            ok = Generic(v, out);
            break;
    }
    if (!ok && error)
        *error = "argument " + ShortJsonText(v) + " does not fit " +
                 std::string(GameLib::GameEventTypeName(type));
    return ok;
}

}  // namespace tavrik
