/*
 * Turns the fighter's JSON description into a FighterRig, refusing misspelt members and dangling
 * names, and answers lookups on the result. FromJson reads the sections in an order that matters:
 * bones come first, then whatever names a bone, and the attack volumes come before the anchors and
 * enemy attacks that refer to them. Errors leave as exceptions carrying the path of the offending
 * member. Load catches them, logs a warning and caches the outcome, failures included. The Find
 * functions scan the rig's vectors, so their pointers hold only while those vectors stay
 * unchanged.
 */
#include "game/scenes/FighterRig.h"

#include <map>
#include <set>
#include <stdexcept>

#include "game/tables/SettingJson.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace TavrikBattle {

using engine::Json;

namespace {

// The fighter's bones hang below these two objects of the template.
constexpr const char* kModelPath = "ScaleRoot/Model";

// Refuses members outside the given list, so that a typo is reported instead of quietly leaving a
// default in place. It does not ask that the listed members are present. A stray "radus" in the
// root's collider reads "FighterRig.root.collider.radus: unknown member".
void Known(const Json& obj, std::initializer_list<std::string_view> keys,
           const std::string& where) {
    // The type check goes first because the loop below makes sense only for the members of an
    // object.
    SettingJson::RequireObject(obj, where);
    for (const auto& [key, value] : obj.items()) {
        bool found = false;
        for (std::string_view k : keys)
            found = found || key == k;
        if (!found) throw std::runtime_error(where + "." + key + ": unknown member");
    }
}

// Fetches a section that has no default. The result refers into obj, so obj must outlive it.
const Json& Member(const Json& obj, std::string_view key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) throw std::runtime_error(where + "." + std::string(key) + ": missing");
    return *it;
}

// An empty string has a meaning of its own in the rig, such as the model root for a bone's parent,
// so a name that must refer to something may not be empty.
std::string RequiredName(const Json& obj, std::string_view key, const std::string& where) {
    std::string s = SettingJson::String(obj, key, where);
    if (s.empty()) SettingJson::Fail(where, key, "a name");
    return s;
}

// The fallback decides whether the member may be left out. A caller passing -1 makes it required,
// because the fallback then fails the check below; a scale with fallback 1 may be absent.
float Positive(const Json& obj, std::string_view key, const std::string& where, float fallback) {
    float v = SettingJson::Float(obj, key, where, fallback);
    // Written as a negation so that NaN fails too, which a test for v <= 0 would let through.
    if (!(v > 0)) SettingJson::Fail(where, key, "a number above 0");
    return v;
}

// The shape decides which members are required; the others keep the struct's defaults. Known
// accepts the members of every shape here, so a radius given for a box is ignored and not
// reported.
FighterRig::Collider ReadCollider(const Json& j, const std::string& where) {
    Known(j, {"shape", "size", "radius", "height", "direction", "center"}, where);
    FighterRig::Collider c;
    const std::string shape = SettingJson::String(j, "shape", where);
    c.Center = SettingJson::Vector3(j, "center", where);
    if (shape == "box") {
        c.Kind = FighterRig::Collider::Shape::Box;
        // The fallback of -1 on each axis makes the size required, since it cannot pass the test
        // that follows.
        c.Size = SettingJson::Vector3(j, "size", where, {-1, -1, -1});
        if (c.Size.x <= 0 || c.Size.y <= 0 || c.Size.z <= 0)
            SettingJson::Fail(where, "size", "three sizes above 0");
    } else if (shape == "sphere") {
        c.Kind = FighterRig::Collider::Shape::Sphere;
        c.Radius = Positive(j, "radius", where, -1);
    } else if (shape == "capsule") {
        c.Kind = FighterRig::Collider::Shape::Capsule;
        c.Radius = Positive(j, "radius", where, -1);
        c.Height = Positive(j, "height", where, -1);
        // The axis letter becomes the index that the capsule collider is later given: x is 0, y is
        // 1, z is 2. Left out, it is y.
        const std::string dir = SettingJson::String(j, "direction", where, "y");
        if (dir == "x")
            c.Direction = 0;
        else if (dir == "y")
            c.Direction = 1;
        else if (dir == "z")
            c.Direction = 2;
        else
            SettingJson::Fail(where, "direction", "x, y or z");
    } else {
        SettingJson::Fail(where, "shape", "box, sphere or capsule");
    }
    return c;
}

CharacterDefHit::HitSite ReadSite(const Json& j, const std::string& where) {
    auto site = CharacterDefHit::SiteFromName(SettingJson::String(j, "site", where));
    // The code relies on Fail leaving by an exception: the optional is dereferenced right after
    // it.
    if (!site) SettingJson::Fail(where, "site", "High, Middle, Low or Shield");
    return *site;
}

// Reads only the four members that the hat, weapon and shield share. The caller checks for unknown
// members first, because the shield allows more of them, and checks afterwards that the bone
// exists.
FighterRig::Attachment ReadAttachment(const Json& j, const std::string& where) {
    FighterRig::Attachment a;
    a.Bone = RequiredName(j, "bone", where);
    a.Position = SettingJson::Vector3(j, "position", where);
    a.Rotation = SettingJson::Vector3(j, "rotation", where);
    a.Scale = Positive(j, "scale", where, 1.0f);
    return a;
}

// Calls f with each item of a list and with the item's path for error messages, counting from 0:
// the third body is "FighterRig.bodies[2]". An empty list calls nothing, so lists that need an
// entry are checked by the caller.
template <class F>
void Each(const Json& obj, std::string_view key, const std::string& where, F&& f) {
    int i = 0;
    for (const Json& item : SettingJson::Array(obj, key, where))
        f(item, where + "." + std::string(key) + "[" + std::to_string(i++) + "]");
}

}  // namespace

// Fills a new rig section by section. An exception part way drops it, so a caller gets a fully
// checked rig or none. The name also serves as the first part of each error path.
std::shared_ptr<FighterRig> FighterRig::FromJson(const Json& json, std::string_view name) {
    const std::string where(name);
    Known(json,
          {"comment", "bones", "root", "ragdoll", "bodies", "defence", "attack", "anchors",
           "enemyAttacks", "attachments", "weakPointMarkers", "looks", "controllers", "effects"},
          where);
    auto rig = std::make_shared<FighterRig>();
    rig->Name = where;

    // Holds the names read so far. It serves the parent check during the loop and, once complete,
    // all later references to bones.
    std::set<std::string> bones;
    Each(json, "bones", where, [&](const Json& b, const std::string& at) {
        Known(b, {"name", "parent", "position", "rotation"}, at);
        Bone bone;
        bone.Name = RequiredName(b, "name", at);
        bone.Parent = SettingJson::String(b, "parent", at);
        // The parent is looked up before the bone's own name is inserted, so a bone cannot be its
        // own parent and no cycle can form. BonePath needs that to end its walk, and the template
        // needs it to find each parent already created.
        if (!bone.Parent.empty() && !bones.count(bone.Parent))
            SettingJson::Fail(at, "parent", "a bone listed before it");
        if (!bones.insert(bone.Name).second)
            SettingJson::Fail(at, "name", "a name not used before");
        bone.Position = SettingJson::Vector3(b, "position", at);
        bone.Rotation = SettingJson::Vector3(b, "rotation", at);
        rig->Bones.push_back(std::move(bone));
    });
    if (rig->Bones.empty()) SettingJson::Fail(where, "bones", "at least one bone");
    // Meant for the sections after the bones, when the set is complete; unlike a parent, a bone
    // named there may stand anywhere in the list.
    auto requireBone = [&](const std::string& bone, const std::string& at, std::string_view key) {
        if (!bones.count(bone)) SettingJson::Fail(at, key, "one of the bones");
    };

    {
        const std::string at = where + ".root";
        const Json& r = Member(json, "root", where);
        Known(r, {"mass", "collider", "groundBrake"}, at);
        rig->RootMass = Positive(r, "mass", at, -1);
        rig->RootShape = ReadCollider(Member(r, "collider", at), at + ".collider");
        // The field's own value is passed as the fallback, so the defaults are kept in one place,
        // the struct. The same pattern returns for the ragdoll, the joints and the wobble.
        rig->GroundBrake = SettingJson::Float(r, "groundBrake", at, rig->GroundBrake);
    }
    {
        const std::string at = where + ".ragdoll";
        const Json& r = Member(json, "ragdoll", where);
        Known(r, {"hips", "blendTime", "drag", "angularDrag", "freezeHipsDepth", "bonusLaunchPow"},
              at);
        rig->HipsBone = RequiredName(r, "hips", at);
        // This proves only that the hips are a bone. Whether they also carry a body can be told
        // only after the bodies are read, further down.
        requireBone(rig->HipsBone, at, "hips");
        rig->BlendTime = SettingJson::Float(r, "blendTime", at, rig->BlendTime);
        rig->RagdollDrag = SettingJson::Float(r, "drag", at, rig->RagdollDrag);
        rig->RagdollAngularDrag = SettingJson::Float(r, "angularDrag", at, rig->RagdollAngularDrag);
        rig->FreezeHipsDepth = SettingJson::Bool(r, "freezeHipsDepth", at);
        rig->BonusLaunchPow = SettingJson::Float(r, "bonusLaunchPow", at, rig->BonusLaunchPow);
        // The default of 1 is also the lowest value accepted, so the member may be left out. The
        // negated test refuses NaN as well.
        if (!(rig->BonusLaunchPow >= 1.0f)) SettingJson::Fail(at, "bonusLaunchPow", "1 or more");
    }

    // Bodies are known by their bone, at most one to each, because the template puts the rigid
    // body on the bone's own object and looks it up by the bone's name.
    std::set<std::string> bodies;
    Each(json, "bodies", where, [&](const Json& b, const std::string& at) {
        Known(b, {"bone", "mass", "collider", "joint"}, at);
        Body body;
        body.Bone = RequiredName(b, "bone", at);
        requireBone(body.Bone, at, "bone");
        if (!bodies.insert(body.Bone).second)
            SettingJson::Fail(at, "bone", "a bone without a body yet");
        body.Mass = Positive(b, "mass", at, -1);
        body.Shape = ReadCollider(Member(b, "collider", at), at + ".collider");
        // A body without a joint keeps JointTo empty, and the template then gives it no joint. The
        // hips' body must be of this kind.
        if (b.contains("joint")) {
            const std::string jat = at + ".joint";
            const Json& j = b["joint"];
            Known(j, {"connectedTo", "anchor", "axis", "swingAxis", "twist", "swing1", "swing2"},
                  jat);
            Joint joint;
            joint.ConnectedTo = RequiredName(j, "connectedTo", jat);
            if (!bodies.count(joint.ConnectedTo))
                SettingJson::Fail(jat, "connectedTo", "a body listed before it");
            joint.Anchor = SettingJson::Vector3(j, "anchor", jat);
            joint.Axis = SettingJson::Vector3(j, "axis", jat, joint.Axis);
            joint.SwingAxis = SettingJson::Vector3(j, "swingAxis", jat, joint.SwingAxis);
            // The two limits come as a pair, in order: [-20, 20] gives a LowTwist of -20 and a
            // HighTwist of 20, while [20, -20] or a single number is refused. Equal limits pass.
            std::vector<float> twist = SettingJson::FloatList(j, "twist", jat);
            if (twist.size() != 2 || twist[0] > twist[1])
                SettingJson::Fail(jat, "twist", "[low, high]");
            joint.LowTwist = twist[0];
            joint.HighTwist = twist[1];
            joint.Swing1 = SettingJson::Float(j, "swing1", jat, joint.Swing1);
            joint.Swing2 = SettingJson::Float(j, "swing2", jat, joint.Swing2);
            body.JointTo = joint;
        }
        rig->Bodies.push_back(std::move(body));
    });
    // The template fetches the hips' body with at() for both the blender and the player, so a rig
    // without one must not get through.
    if (!bodies.count(rig->HipsBone))
        SettingJson::Fail(where + ".ragdoll", "hips", "a bone with a body");
    // The hips are the free end of the joint chain: other bodies may hang on them, but they hang
    // on nothing.
    for (const Body& b : rig->Bodies)
        if (b.Bone == rig->HipsBone && b.JointTo)
            SettingJson::Fail(where + ".bodies", "joint", "no joint on the hips' body");

    // Shared by the defence and attack volumes, so a name is unique across both lists. The
    // template later finds the enemy's attack volumes in the object tree by name alone.
    std::set<std::string> volumes;
    int ragdollOnly = 0;
    Each(json, "defence", where, [&](const Json& d, const std::string& at) {
        Known(d, {"name", "bone", "site", "collider", "weakPoint", "ragdollOnly"}, at);
        Defence def;
        def.Name = RequiredName(d, "name", at);
        if (!volumes.insert(def.Name).second)
            SettingJson::Fail(at, "name", "a name not used before");
        def.Bone = RequiredName(d, "bone", at);
        requireBone(def.Bone, at, "bone");
        def.Site = ReadSite(d, at);
        def.Shape = ReadCollider(Member(d, "collider", at), at + ".collider");
        def.WeakPoint = SettingJson::Bool(d, "weakPoint", at);
        def.RagdollOnly = SettingJson::Bool(d, "ragdollOnly", at);
        // The flag adds 0 or 1, which makes this a count of the volumes marked so.
        ragdollOnly += def.RagdollOnly;
        rig->Defences.push_back(std::move(def));
    });
    // The template keeps a single pointer for this volume, so a second one would replace the first
    // there.
    if (ragdollOnly > 1) SettingJson::Fail(where, "defence", "at most one ragdollOnly volume");
    bool anyWeakPoint = false;
    for (const Defence& d : rig->Defences)
        anyWeakPoint = anyWeakPoint || d.WeakPoint;
    // The first weak point becomes the one the fighter starts with and the one the markers follow,
    // so the list of candidates may not be empty.
    if (!anyWeakPoint) SettingJson::Fail(where, "defence", "at least one weak point");

    // Must come before the anchors and the enemy attacks, whose FindAttack calls see only what has
    // been stored in the rig by then.
    Each(json, "attack", where, [&](const Json& a, const std::string& at) {
        Known(a, {"name", "bone", "radius", "position", "rotation"}, at);
        Attack atk;
        atk.Name = RequiredName(a, "name", at);
        if (!volumes.insert(atk.Name).second)
            SettingJson::Fail(at, "name", "a name not used before");
        atk.Bone = RequiredName(a, "bone", at);
        requireBone(atk.Bone, at, "bone");
        atk.Radius = Positive(a, "radius", at, -1);
        atk.Position = SettingJson::Vector3(a, "position", at);
        atk.Rotation = SettingJson::Vector3(a, "rotation", at);
        rig->Attacks.push_back(std::move(atk));
    });

    // Limb ids already taken, kept as integers. Refusing duplicates here is what lets the count
    // after the loop prove completeness.
    std::set<int> limbs;
    Each(json, "anchors", where, [&](const Json& a, const std::string& at) {
        Known(a, {"id", "root", "middle", "end", "attack", "boneAxis"}, at);
        Anchor anchor;
        auto id = JointAnchor::JointIdFromName(SettingJson::String(a, "id", at));
        if (!id) SettingJson::Fail(at, "id", "Head, HandL, HandR, FootL or FootR");
        if (!limbs.insert(static_cast<int>(*id)).second)
            SettingJson::Fail(at, "id", "a limb without an anchor yet");
        anchor.Id = *id;
        anchor.Root = RequiredName(a, "root", at);
        anchor.Middle = RequiredName(a, "middle", at);
        anchor.End = RequiredName(a, "end", at);
        // Pairs each member's key with the field it filled, so that an error names the exact one
        // of the three. The pointers lead into the local anchor, which is moved away only later.
        for (auto [key, bone] :
             {std::pair<std::string_view, const std::string*>{"root", &anchor.Root},
              {"middle", &anchor.Middle},
              {"end", &anchor.End}})
            requireBone(*bone, at, key);
        anchor.Attack = RequiredName(a, "attack", at);
        if (!rig->FindAttack(anchor.Attack))
            SettingJson::Fail(at, "attack", "one of the attack volumes");
        const std::string axis = SettingJson::String(a, "boneAxis", at, "Y");
        if (axis == "X")
            anchor.BoneAxis = JointAnchor::BoneAxisId::X;
        else if (axis == "Y")
            anchor.BoneAxis = JointAnchor::BoneAxisId::Y;
        else if (axis == "Z")
            anchor.BoneAxis = JointAnchor::BoneAxisId::Z;
        else
            SettingJson::Fail(at, "boneAxis", "X, Y or Z");
        rig->Anchors.push_back(std::move(anchor));
    });
    // The ids are distinct, so reaching the full count means that each limb has its anchor; a
    // missing one can be told from the size alone.
    if (limbs.size() != JointAnchor::JointIdCount)
        SettingJson::Fail(where, "anchors", "one anchor for each of the five limbs");

    // The order is kept because a position in this list stands for an attack state. A volume may
    // be named more than once, so several states can share it.
    rig->EnemyAttacks = SettingJson::StringList(json, "enemyAttacks", where);
    for (const std::string& a : rig->EnemyAttacks)
        if (!rig->FindAttack(a))
            SettingJson::Fail(where, "enemyAttacks", "names of attack volumes");

    {
        const std::string at = where + ".attachments";
        const Json& a = Member(json, "attachments", where);
        Known(a, {"hat", "weapon", "shield"}, at);
        const Json& hat = Member(a, "hat", at);
        Known(hat, {"bone", "position", "rotation", "scale"}, at + ".hat");
        rig->Hat = ReadAttachment(hat, at + ".hat");
        const Json& weapon = Member(a, "weapon", at);
        Known(weapon, {"bone", "position", "rotation", "scale"}, at + ".weapon");
        rig->Weapon = ReadAttachment(weapon, at + ".weapon");
        const std::string sat = at + ".shield";
        const Json& s = Member(a, "shield", at);
        Known(s,
              {"bone", "position", "rotation", "scale", "site", "models", "broken", "spark",
               "collider"},
              sat);
        // Assigns only the base part of the shield. Its site, models, effects and collider are
        // untouched by this and are filled in by the lines that follow.
        static_cast<Attachment&>(rig->ShieldMount) = ReadAttachment(s, sat);
        rig->ShieldMount.Site = ReadSite(s, sat);
        rig->ShieldMount.Models = SettingJson::StringList(s, "models", sat);
        if (rig->ShieldMount.Models.empty()) SettingJson::Fail(sat, "models", "at least one model");
        rig->ShieldMount.Broken = SettingJson::String(s, "broken", sat);
        rig->ShieldMount.Spark = SettingJson::String(s, "spark", sat);
        rig->ShieldMount.Shape = ReadCollider(Member(s, "collider", sat), sat + ".collider");
        // The cast gives all three entries of the list the same pointer type, which the loop's
        // deduction needs.
        for (const Attachment* att :
             {&rig->Hat, &rig->Weapon, static_cast<Attachment*>(&rig->ShieldMount)})
            requireBone(att->Bone, at, "bone");
    }
    {
        const std::string at = where + ".weakPointMarkers";
        const Json& m = Member(json, "weakPointMarkers", where);
        Known(m, {"model", "bonusModel"}, at);
        // Read without RequiredName, so a marker may have an empty name; the template then builds
        // no object for it.
        rig->WeakPointMarker = SettingJson::String(m, "model", at);
        rig->BonusWeakPointMarker = SettingJson::String(m, "bonusModel", at);
    }
    {
        const std::string at = where + ".looks";
        const Json& l = Member(json, "looks", where);
        Known(l, {"material", "limbs", "meshes", "wobble"}, at);
        rig->Material = RequiredName(l, "material", at);
        // The whole block is optional. Inside it each value may also be left out, as the field's
        // positive default passes the check.
        if (l.contains("wobble")) {
            const std::string wat = at + ".wobble";
            const Json& w = l["wobble"];
            Known(w, {"amplitude", "radius"}, wat);
            rig->WobbleAmplitude = Positive(w, "amplitude", wat, rig->WobbleAmplitude);
            rig->WobbleRadius = Positive(w, "radius", wat, rig->WobbleRadius);
        }
        Each(l, "limbs", at, [&](const Json& j, const std::string& lat) {
            Known(j, {"name", "bones", "radii"}, lat);
            Limb limb;
            limb.Name = RequiredName(j, "name", lat);
            limb.Bones = SettingJson::StringList(j, "bones", lat);
            // A limb is drawn along a chain of bones, and a chain needs a start and an end.
            if (limb.Bones.size() < 2) SettingJson::Fail(lat, "bones", "two bones or more");
            for (const std::string& b : limb.Bones)
                requireBone(b, lat, "bones");
            // An empty list is accepted and tells the template to leave the limb renderer's own
            // radii alone. Each radius that is given must be above 0.
            limb.Radii = SettingJson::FloatList(j, "radii", lat);
            for (float r : limb.Radii)
                if (!(r > 0)) SettingJson::Fail(lat, "radii", "radii above 0");
            rig->Limbs.push_back(std::move(limb));
        });
        Each(l, "meshes", at, [&](const Json& j, const std::string& mat) {
            Known(j, {"name", "bone", "model", "position", "rotation", "skin"}, mat);
            Mesh mesh;
            mesh.Name = RequiredName(j, "name", mat);
            mesh.Bone = RequiredName(j, "bone", mat);
            requireBone(mesh.Bone, mat, "bone");
            mesh.Model = RequiredName(j, "model", mat);
            mesh.Position = SettingJson::Vector3(j, "position", mat);
            mesh.Rotation = SettingJson::Vector3(j, "rotation", mat);
            mesh.Skin = SettingJson::Bool(j, "skin", mat);
            rig->Meshes.push_back(std::move(mesh));
        });
    }
    {
        const std::string at = where + ".controllers";
        const Json& c = Member(json, "controllers", where);
        Known(c, {"default", "shield"}, at);
        rig->DefaultController = RequiredName(c, "default", at);
        rig->ShieldController = RequiredName(c, "shield", at);
    }
    {
        const std::string at = where + ".effects";
        const Json& e = Member(json, "effects", where);
        Known(e, {"hit", "critical", "chargeMax", "flySmoke"}, at);
        // The effect names may be empty. EffectPrefab answers an empty name with an empty prefab,
        // so an effect can be switched off in the content.
        rig->HitEffect = SettingJson::String(e, "hit", at);
        rig->CriticalEffect = SettingJson::String(e, "critical", at);
        rig->ChargeMaxEffect = SettingJson::String(e, "chargeMax", at);
        rig->FlySmokeEffect = SettingJson::String(e, "flySmoke", at);
    }
    return rig;
}

// Gives the shared rig for a name, or null. Failures are cached like successes, so a broken file
// is read and warned about once, and a corrected one is not picked up until the program restarts.
// The map has no lock, so calls belong on one thread.
std::shared_ptr<const FighterRig> FighterRig::Load(std::string_view name) {
    // The transparent comparison lets find take the string_view without building a string; one is
    // made only when an entry is stored.
    static std::map<std::string, std::shared_ptr<const FighterRig>, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<const FighterRig> rig;
    if (auto json = engine::Resources::LoadJson(name)) {
        try {
            rig = FromJson(*json, name);
        } catch (const std::exception& e) {
            engine::Log::Warning("Fighter rig " + std::string(name) +
                                 " could not be read: " + e.what());
        }
    }
    cache.emplace(std::string(name), rig);
    return rig;
}

// A linear search by name. It gives null for an unknown name and, since no bone read from JSON has
// an empty name, for the "" that stands for the model root.
const FighterRig::Bone* FighterRig::FindBone(std::string_view name) const {
    for (const Bone& b : Bones)
        if (b.Name == name) return &b;
    return nullptr;
}

// Takes the name of the bone, as a body has none of its own.
const FighterRig::Body* FighterRig::FindBody(std::string_view bone) const {
    for (const Body& b : Bodies)
        if (b.Bone == bone) return &b;
    return nullptr;
}

// Also used by FromJson while the rig is being filled, where it finds just the attacks stored so
// far.
const FighterRig::Attack* FighterRig::FindAttack(std::string_view name) const {
    for (const Attack& a : Attacks)
        if (a.Name == name) return &a;
    return nullptr;
}

// Walks from the bone up to the model root, putting each name in front. For "Spine" under "Hips"
// the path grows from "Spine" to "Hips/Spine", then the empty parent finds no bone and ends the
// loop. An unknown bone gives an empty string, not the bare model path.
std::string FighterRig::BonePath(std::string_view bone) const {
    std::string path;
    for (const Bone* b = FindBone(bone); b; b = FindBone(b->Parent))
        path = b->Name + (path.empty() ? "" : "/" + path);
    return path.empty() ? std::string() : std::string(kModelPath) + "/" + path;
}

}  // namespace TavrikBattle
