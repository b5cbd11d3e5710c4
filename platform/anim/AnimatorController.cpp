/*
 * Builds a state machine out of named parts and looks them up again. Names are resolved as they
 * are added: states and parameters get a hash and a fixed position in their vector, and
 * transitions and speed parameters store those positions. Whatever a call refers to must therefore
 * have been added before it. FromJson goes through the same building methods in that order, and
 * Load puts a process-wide cache in front of it. A building call that succeeds raises version_;
 * one that rejects its arguments changes nothing.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/engine/AssetCache.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace anim {

using engine::Json;

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {}

// Shared end of AddFloat, AddBool and AddTrigger. The returned index stays valid because
// parameters are only ever appended.
int AnimatorController::AddParameter(AnimatorControllerParameter p) {
    if (p.name.empty())
        throw std::invalid_argument("controller '" + name_ + "': unnamed parameter");
    // Overwrites whatever hash the caller passed; the three Add methods pass 0.
    p.nameHash = StringToHash(p.name);
    // Duplicates are judged by hash, not by text, because lookups see only the hash and a second
    // entry with the same one could never be found.
    if (FindParameter(p.nameHash) >= 0)
        throw std::invalid_argument("controller '" + name_ + "': parameter '" + p.name +
                                    "' is declared twice");
    parameters_.push_back(std::move(p));
    ++version_;
    return static_cast<int>(parameters_.size()) - 1;
}

int AnimatorController::AddFloat(std::string name, float defaultValue) {
    return AddParameter(
        {std::move(name), 0, AnimatorControllerParameterType::Float, defaultValue, false});
}

int AnimatorController::AddBool(std::string name, bool defaultValue) {
    return AddParameter(
        {std::move(name), 0, AnimatorControllerParameterType::Bool, 0, defaultValue});
}

int AnimatorController::AddTrigger(std::string name) {
    return AddParameter({std::move(name), 0, AnimatorControllerParameterType::Trigger, 0, false});
}

int AnimatorController::AddState(std::string fullName, std::shared_ptr<const AnimationClip> clip,
                                 float speed) {
    // A dot at either end would leave an empty part in the path. "GetUp." would get an empty short
    // name, whose hash is 0, the value FindState treats as no state.
    if (fullName.empty() || fullName.front() == '.' || fullName.back() == '.')
        throw std::invalid_argument("controller '" + name_ + "': bad state name '" + fullName +
                                    "'");
    AnimatorState s;
    s.fullPathHash = StringToHash(fullName);
    const size_t dot = fullName.rfind('.');
    // For "GetUp.GetUpFromBelly" the last dot is at 5, so the short name starts at 6. Without a
    // dot both hashes are the same.
    s.shortNameHash =
        dot == std::string::npos ? s.fullPathHash : StringToHash(fullName.substr(dot + 1));
    // Only full paths have to be unique. "A.Hit" and "B.Hit" can coexist, and the short name "Hit"
    // then finds whichever was added first.
    for (const auto& other : states_)
        if (other.fullPathHash == s.fullPathHash)
            throw std::invalid_argument("controller '" + name_ + "': state '" + fullName +
                                        "' is declared twice");
    s.name = std::move(fullName);
    s.clip = std::move(clip);
    s.speed = speed;
    states_.push_back(std::move(s));
    ++version_;
    return static_cast<int>(states_.size()) - 1;
}

// Turns a failed lookup into an exception, so callers can index states_ with the result unchecked.
// Like FindState it accepts a short name as well as a full path.
int AnimatorController::RequireState(std::string_view name) const {
    int i = FindState(name);
    if (i < 0)
        throw std::invalid_argument("controller '" + name_ + "': no state '" + std::string(name) +
                                    "'");
    return i;
}

void AnimatorController::SetSpeedParameter(std::string_view state, std::string_view parameter) {
    int s = RequireState(state);
    int p = FindParameter(parameter);
    // The test for p < 0 has to come first, as it keeps -1 from being used as an index.
    if (p < 0 || parameters_[p].type != AnimatorControllerParameterType::Float)
        throw std::invalid_argument("controller '" + name_ + "': speed parameter '" +
                                    std::string(parameter) + "' of state '" + std::string(state) +
                                    "' is not a float parameter");
    states_[s].speedParameter = p;
    ++version_;
}

void AnimatorController::SetDefaultState(std::string_view state) {
    // RequireState throws before the assignment, so an unknown name leaves the previous default in
    // place. Until the first call the index is 0, the first state added.
    defaultState_ = RequireState(state);
    ++version_;
}

void AnimatorController::AddBehaviour(std::string_view state,
                                      StateMachineBehaviour::Factory factory) {
    states_[RequireState(state)].behaviours.push_back({"", std::move(factory)});
    ++version_;
}

void AnimatorController::AddBehaviour(std::string_view state, std::string registeredName) {
    // The factory stays null and the name is stored as given. It is not looked up here, so an
    // unregistered name raises no error at this point.
    states_[RequireState(state)].behaviours.push_back({std::move(registeredName), nullptr});
    ++version_;
}

// The transition is assembled in a local and appended only after the last check, so a bad
// condition halfway through leaves transitions_ untouched.
int AnimatorController::AddTransition(const TransitionDesc& desc) {
    AnimatorStateTransition t;
    // "*" is handled before the lookup. kAnyState is -1, which RequireState never returns, so it
    // cannot be confused with a real source.
    t.from = desc.from == "*" ? AnimatorStateTransition::kAnyState : RequireState(desc.from);
    t.to = RequireState(desc.to);
    t.hasExitTime = desc.exitTime.has_value();
    // The 1.0 only fills the field when no exit time was given; hasExitTime tells that case from
    // an explicit 1.0.
    t.exitTime = desc.exitTime.value_or(1.0f);
    // Negative durations become 0, and so does NaN, since it fails the comparison.
    t.duration = desc.duration > 0 ? desc.duration : 0;
    t.offset = desc.offset;
    t.canTransitionToSelf = desc.canTransitionToSelf;
    for (const auto& c : desc.conditions) {
        int p = FindParameter(c.parameter);
        if (p < 0)
            throw std::invalid_argument("controller '" + name_ + "': transition to '" + desc.to +
                                        "' tests unknown parameter '" + c.parameter + "'");
        const auto type = parameters_[p].type;
        const bool numeric =
            c.mode == AnimatorConditionMode::Greater || c.mode == AnimatorConditionMode::Less;
        // Greater and Less need a float, a trigger takes only If, and If or IfNot otherwise need a
        // bool. So IfNot on a trigger and If on a float are both refused.
        const bool fits = numeric ? type == AnimatorControllerParameterType::Float
                          : type == AnimatorControllerParameterType::Trigger
                              ? c.mode == AnimatorConditionMode::If
                              : type == AnimatorControllerParameterType::Bool;
        if (!fits)
            throw std::invalid_argument("controller '" + name_ + "': transition to '" + desc.to +
                                        "' tests parameter '" + c.parameter +
                                        "' with a mode that does not suit its type");
        t.conditions.push_back({c.mode, p, c.threshold});
    }
    // Presence counts here, not value: an exit time of 0 is enough without conditions.
    if (!t.hasExitTime && t.conditions.empty())
        throw std::invalid_argument("controller '" + name_ + "': transition from '" + desc.from +
                                    "' to '" + desc.to +
                                    "' has neither an exit time nor a condition");
    transitions_.push_back(std::move(t));
    ++version_;
    return static_cast<int>(transitions_.size()) - 1;
}

// Two full passes, so an exact path beats a short name wherever the states stand. With "A.Run" at
// 0 and "Run" at 1, the hash of "Run" gives 1; testing both hashes in one loop would give 0.
int AnimatorController::FindState(int hash) const {
    if (hash == 0) return -1;
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].fullPathHash == hash) return static_cast<int>(i);
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].shortNameHash == hash) return static_cast<int>(i);
    return -1;
}

// AddParameter keeps the hashes distinct, so at most one entry can match.
int AnimatorController::FindParameter(int nameHash) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

// --- JSON --------------------------------------------------------------------------------

namespace {
// Throws runtime_error, which is not an invalid_argument, so the catch in FromJson lets it through
// as it is.
[[noreturn]] void Fail(const std::string& controller, const std::string& what) {
    throw std::runtime_error("controller '" + controller + "': " + what);
}

// A missing key, a value of another type and an empty string all end in the same error.
std::string RequireString(const Json& obj, const char* key, const std::string& controller,
                          const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_string() || it->get<std::string>().empty())
        Fail(controller, where + " has no \"" + key + "\"");
    return it->get<std::string>();
}

float OptionalNumber(const Json& obj, const char* key, float fallback,
                     const std::string& controller, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    // A key that is present with the wrong type, null included, is an error and does not get the
    // fallback. The finite test also turns away numbers too large for a float, such as 1e39.
    if (!it->is_number() || !std::isfinite(it->get<float>()))
        Fail(controller, where + ": \"" + key + "\" is not a number");
    return it->get<float>();
}

bool OptionalBool(const Json& obj, const char* key, bool fallback, const std::string& controller,
                  const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_boolean()) Fail(controller, where + ": \"" + key + "\" is not true or false");
    return it->get<bool>();
}

// Null means the key is absent; an empty list comes back as a valid pointer. The pointer refers
// into obj and must not outlive it.
const Json* OptionalList(const Json& obj, const char* key, const std::string& controller,
                         const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return nullptr;
    if (!it->is_array()) Fail(controller, where + ": \"" + key + "\" is not a list");
    return &*it;
}

engine::AssetCache<const AnimatorController>& ControllerCache() {
    // Created on first use, and the one instance that Load and ClearCache share.
    static engine::AssetCache<const AnimatorController> cache;
    return cache;
}
}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& json,
                                                                 std::string_view fallbackName) {
    // Errors found before "name" has been read are reported under the fallback name.
    std::string name(fallbackName);
    if (!json.is_object()) Fail(name, "not a JSON object");
    if (auto it = json.find("name"); it != json.end()) {
        if (!it->is_string()) Fail(name, "\"name\" is not a string");
        name = it->get<std::string>();
    }
    // Held only by this local until the end, so an exception discards the half-built controller.
    auto c = std::make_shared<AnimatorController>(name);
    try {
        // Parameters come first because a state's "speedParameter" and the transition conditions
        // are resolved against them.
        if (const Json* params = OptionalList(json, "parameters", name, "the controller")) {
            for (const Json& p : *params) {
                if (!p.is_object()) Fail(name, "a parameter is not an object");
                const std::string pname = RequireString(p, "name", name, "a parameter");
                const std::string where = "parameter '" + pname + "'";
                const std::string type = RequireString(p, "type", name, where);
                if (type == "float")
                    c->AddFloat(pname, OptionalNumber(p, "default", 0, name, where));
                else if (type == "bool")
                    c->AddBool(pname, OptionalBool(p, "default", false, name, where));
                else if (type == "trigger")
                    c->AddTrigger(pname);
                else
                    Fail(name,
                         where + " has type '" + type + "' (expected float, bool or trigger)");
            }
        }

        const Json* states = OptionalList(json, "states", name, "the controller");
        // An absent list and an empty one are both refused, so a controller made from a file has
        // at least one state for its default index 0.
        if (!states || states->empty()) Fail(name, "has no states");
        for (const Json& s : *states) {
            if (!s.is_object()) Fail(name, "a state is not an object");
            const std::string sname = RequireString(s, "name", name, "a state");
            const std::string where = "state '" + sname + "'";
            std::shared_ptr<const AnimationClip> clip;
            if (auto it = s.find("clip"); it != s.end()) {
                if (it->is_string()) {
                    clip = AnimationClip::Load(it->get<std::string>());
                    // The one problem that does not reject the file: the state is still added,
                    // with a null clip.
                    if (!clip)
                        engine::Log::Warning("Animator controller " + name + ": " + where +
                                             " plays nothing (clip " + it->get<std::string>() +
                                             " could not be loaded)");
                } else if (it->is_object()) {
                    clip = AnimationClip::FromJson(*it, sname);
                } else {
                    Fail(name, where + ": \"clip\" is neither a resource name nor a clip");
                }
            }
            c->AddState(sname, clip, OptionalNumber(s, "speed", 1, name, where));
            if (auto it = s.find("speedParameter"); it != s.end()) {
                if (!it->is_string()) Fail(name, where + ": \"speedParameter\" is not a string");
                // Addressed by the full name just added. As paths are matched before short names,
                // this reaches the new state even if an earlier one has the same short name.
                c->SetSpeedParameter(sname, it->get<std::string>());
            }
            if (const Json* bs = OptionalList(s, "behaviours", name, where))
                for (const Json& b : *bs) {
                    if (!b.is_string()) Fail(name, where + ": a behaviour is not a name");
                    c->AddBehaviour(sname, b.get<std::string>());
                }
        }
        // Read after the whole state list, so it can name a state from anywhere in it. The same
        // holds for the transitions below.
        if (auto it = json.find("defaultState"); it != json.end()) {
            if (!it->is_string()) Fail(name, "\"defaultState\" is not a string");
            c->SetDefaultState(it->get<std::string>());
        }

        if (const Json* ts = OptionalList(json, "transitions", name, "the controller")) {
            for (const Json& t : *ts) {
                if (!t.is_object()) Fail(name, "a transition is not an object");
                // Starts out as "*", so a transition without "from" applies to any state.
                TransitionDesc desc("*", RequireString(t, "to", name, "a transition"));
                const std::string where = "transition to '" + desc.to + "'";
                if (t.contains("from")) desc.from = RequireString(t, "from", name, where);
                // Set only when the key is there. Calling it with a fallback would give each
                // transition an exit time and defeat the check in AddTransition.
                if (t.contains("exitTime"))
                    desc.ExitTime(OptionalNumber(t, "exitTime", 1, name, where));
                desc.Duration(OptionalNumber(t, "duration", 0, name, where));
                desc.Offset(OptionalNumber(t, "offset", 0, name, where));
                desc.CanTransitionToSelf(
                    OptionalBool(t, "canTransitionToSelf", false, name, where));
                if (const Json* cs = OptionalList(t, "conditions", name, where))
                    for (const Json& cj : *cs) {
                        if (!cj.is_object()) Fail(name, where + ": a condition is not an object");
                        const std::string parameter = RequireString(cj, "parameter", name, where);
                        const std::string mode =
                            cj.contains("mode") ? RequireString(cj, "mode", name, where) : "if";
                        AnimatorConditionMode m = AnimatorConditionMode::If;
                        if (mode == "if")
                            m = AnimatorConditionMode::If;
                        else if (mode == "ifNot")
                            m = AnimatorConditionMode::IfNot;
                        else if (mode == "greater")
                            m = AnimatorConditionMode::Greater;
                        else if (mode == "less")
                            m = AnimatorConditionMode::Less;
                        else
                            Fail(name, where + ": condition mode '" + mode +
                                           "' (expected if, ifNot, greater or less)");
                        // The threshold is read for "if" and "ifNot" too, so a malformed one is an
                        // error there as well. Left out, it is 0, and "greater" then means above
                        // zero.
                        desc.When(parameter, m, OptionalNumber(cj, "threshold", 0, name, where));
                    }
                c->AddTransition(desc);
            }
        }
    } catch (const std::invalid_argument& e) {
        // The building methods already put the controller's name in their messages, so the text is
        // passed on unchanged.
        throw std::runtime_error(e.what());  // one kind of error for bad files
    }
    return c;
}

// FromJson receives the name handed over by the cache as its fallback name.
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view resourceName) {
    return ControllerCache().Load(
        resourceName, "Animator controller",
        [](const engine::Json& json, std::string_view name) { return FromJson(json, name); });
}

void AnimatorController::ClearCache() {
    // Controllers still held through a shared_ptr stay alive.
    ControllerCache().Clear();
}

}  // namespace anim
