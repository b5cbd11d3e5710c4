/*
 * Builds a fighter's whole object tree from a FighterRig: carrier body, bones, ragdoll, hit
 * volumes, attachments, skin, limb anchors, animation and game components. The bones come first
 * because most other parts hang on them, and maps by name then tie later parts to earlier ones.
 * The Player component receives the collected pointers near the end, an enemy gets its own
 * controller after that, and the layer is set last so that it reaches each object. The lookups do
 * not check names again; they rely on what FighterRig::FromJson has enforced. Effects become
 * prefabs, read from JSON once per name.
 */
#include "game/scenes/FighterTemplate.h"

#include <algorithm>
#include <map>
#include <string>

#include "game/core/LayerName.h"
#include "game/core/TagName.h"
#include "game/effects/MatBlinking.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyDebugText.h"
#include "game/fighters/ActionPlayer.h"
#include "game/fighters/AnimatorDriver.h"
#include "game/fighters/AttackStateBehaviour.h"
#include "game/fighters/CharacterAtkHit.h"
#include "game/fighters/CharacterDefHit.h"
#include "game/fighters/FollowTarget.h"
#include "game/fighters/FrameOrder.h"
#include "game/fighters/JointActionPlayer.h"
#include "game/fighters/JointAnchor.h"
#include "game/fighters/Player.h"
#include "game/fighters/ShieldController.h"
#include "game/fighters/SpringMove.h"
#include "game/fighters/StdAnimationEvent.h"
#include "game/fighters/TavrikEffect.h"
#include "game/scenes/FighterRig.h"
#include "game/scenes/ShapeModelView.h"
#include "game/tables/SettingJson.h"
#include "game/tables/ShapeModelRef.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ragdoll/RagdollBlender.h"
#include "platform/ragdoll/RigidbodyCharacterController.h"
#include "platform/render/LimbRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSettings.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SineDeformer.h"

namespace TavrikBattle {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using physics::RigidbodyConstraints;

namespace {

// The rubber wobble's resting centre, this far above the hips: the belly.
constexpr float kRubberCentreHeight = 0.2f;

// The enemy's debug label floats this high over its feet, above the head and any hat.
constexpr float kDebugTextHeight = 2.5f;

// Position and rotation are local to the parent, the rotation as Euler angles, just as the rig
// stores them. Left out, the child sits exactly on its parent.
GameObject* Child(const std::string& name, Transform* parent, Vector3 position = {},
                  Vector3 rotation = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalRotation(Quaternion::Euler(rotation));
    return go;
}

// Adds the collider that fits the shape and then sets what all shapes share. Callers pass trigger
// as false for the solid carrier and ragdoll bodies and as true for the volumes that only detect
// hits.
physics::Collider* AddCollider(GameObject& go, const FighterRig::Collider& shape, bool trigger) {
    physics::Collider* c = nullptr;
    // Each shape has to set c, which is used without a test after the switch; a new shape needs
    // its own case here.
    switch (shape.Kind) {
        case FighterRig::Collider::Shape::Box: {
            auto* box = go.AddComponent<physics::BoxCollider>();
            box->SetSize(shape.Size);
            c = box;
            break;
        }
        case FighterRig::Collider::Shape::Sphere: {
            auto* sphere = go.AddComponent<physics::SphereCollider>();
            sphere->SetRadius(shape.Radius);
            c = sphere;
            break;
        }
        case FighterRig::Collider::Shape::Capsule: {
            auto* capsule = go.AddComponent<physics::CapsuleCollider>();
            capsule->SetRadius(shape.Radius);
            capsule->SetHeight(shape.Height);
            capsule->SetDirection(shape.Direction);
            c = capsule;
            break;
        }
    }
    c->SetCenter(shape.Center);
    c->SetIsTrigger(trigger);
    return c;
}

// The model's name is stored on the object before Build is called, because Build is handed nothing
// but the object.
GameObject* AddModel(const std::string& name, Transform* parent, const std::string& model,
                     Vector3 position = {}, Vector3 rotation = {}) {
    GameObject* go = Child(name, parent, position, rotation);
    go->AddComponent<ShapeModelRef>()->Model = model;
    ShapeModelView::Build(*go);
    return go;
}

// Covers the children present at the time of the call. An object attached later keeps its own
// layer, so this has to run after the tree is complete.
void SetLayerRecursively(GameObject& go, int layer) {
    go.SetLayer(layer);
    for (Transform* child : go.transform()->Children())
        SetLayerRecursively(*child->gameObject(), layer);
}

// An empty name means no controller and is answered with null, without trying to load anything.
std::shared_ptr<const anim::AnimatorController> Controller(const std::string& name) {
    return name.empty() ? nullptr : anim::AnimatorController::Load(name);
}

// Runs for each instance made from an effect prefab. A follower gets no target here; that is left
// to whoever creates the instance.
void BuildEffect(GameObject& root, const render::ParticleSettings& settings,
                 const std::shared_ptr<render::Material>& material, bool follow) {
    auto* particles = root.AddComponent<render::ParticleSystem>(settings);
    if (material) particles->SetSharedMaterial(material);
    if (follow) root.AddComponent<GameLib::FollowTarget>();
}

}  // namespace

// Id 0 is the player's side; any other id counts as an enemy. TagOf and Build split the sides in
// the same way, so the three must change together.
int FighterTemplate::LayerOf(int charactorId) {
    return charactorId == 0 ? GameLib::LayerName::PLAYER : GameLib::LayerName::ENEMY;
}

const char* FighterTemplate::TagOf(int charactorId) {
    return charactorId == 0 ? GameLib::TagName::Player : GameLib::TagName::Enemy;
}

// Builds from the shared rig. Without one it logs an error and returns null before adding anything
// to root, so callers must be ready for null.
Player* FighterTemplate::Build(GameObject& root, int charactorId) {
    auto rig = FighterRig::Load();
    if (!rig) {
        engine::Log::Error("The fighter rig " + std::string(FighterRig::kResourceName) +
                           " is missing; " + root.Name() + " is built without a body");
        return nullptr;
    }
    return Build(root, charactorId, *rig);
}

// Adds its components without looking for existing ones, so a root is meant to be built once. The
// rig should come from FromJson: a bone or body name that refers to nothing makes the at() lookups
// throw half way through.
Player* FighterTemplate::Build(GameObject& root, int charactorId, const FighterRig& rig) {
    // Stays alive until the function returns, so it spans all the components added and wired
    // below.
    engine::Runtime::BuildScope scope;
    const bool isPlayer = charactorId == 0;
    const char* sideTag = TagOf(charactorId);
    Transform* rootT = root.transform();

    // The carrier: a dynamic capsule standing on the floor, upright and on the play plane.
    auto* body = root.AddComponent<physics::Rigidbody>();
    body->SetMass(rig.RootMass);
    body->SetConstraints(RigidbodyConstraints::FreezeRotation |
                         RigidbodyConstraints::FreezePositionZ);
    AddCollider(root, rig.RootShape, false);
    auto* controller = root.AddComponent<ragdoll::RigidbodyCharacterController>();
    controller->Body = body;
    controller->GroundBrake = rig.GroundBrake;

    // These two names are part of a contract: FighterRig::BonePath starts its paths with
    // "ScaleRoot/Model", and the animation clips address the bones through such paths.
    GameObject* scaleRoot = Child("ScaleRoot", rootT);
    GameObject* model = Child("Model", scaleRoot->transform());

    std::map<std::string, GameObject*, std::less<>> bones;
    for (const FighterRig::Bone& b : rig.Bones) {
        // Works because parents are listed before their children. The [] operator would otherwise
        // insert a null entry here and follow it.
        Transform* parent = b.Parent.empty() ? model->transform() : bones[b.Parent]->transform();
        bones[b.Name] = Child(b.Name, parent, b.Position, b.Rotation);
    }
    auto bone = [&](const std::string& name) { return bones.at(name)->transform(); };

    // The ragdoll: kinematic while animated, each body on its bone.
    std::map<std::string, physics::Rigidbody*, std::less<>> bodies;
    // All bodies are made in this pass and the joints in the next, so each joint finds the body it
    // connects to already in the map.
    for (const FighterRig::Body& b : rig.Bodies) {
        GameObject* go = bones.at(b.Bone);
        auto* rb = go->AddComponent<physics::Rigidbody>();
        rb->SetMass(b.Mass);
        rb->SetDrag(rig.RagdollDrag);
        rb->SetAngularDrag(rig.RagdollAngularDrag);
        // While kinematic, the body goes where its bone is put and ignores forces, so the
        // animation stays in charge until the ragdoll is released.
        rb->SetIsKinematic(true);
        // Only the hips are held in depth, and only if the rig asks for it. The other bodies may
        // leave the plane as far as their joints let them.
        if (rig.FreezeHipsDepth && b.Bone == rig.HipsBone)
            rb->SetConstraints(RigidbodyConstraints::FreezePositionZ);
        AddCollider(*go, b.Shape, false);
        bodies[b.Bone] = rb;
    }
    for (const FighterRig::Body& b : rig.Bodies) {
        if (!b.JointTo) continue;
        auto* joint = bones.at(b.Bone)->AddComponent<physics::CharacterJoint>();
        joint->SetConnectedBody(bodies.at(b.JointTo->ConnectedTo));
        joint->SetAnchor(b.JointTo->Anchor);
        joint->SetAxis(b.JointTo->Axis);
        joint->SetSwingAxis(b.JointTo->SwingAxis);
        joint->SetLowTwistLimit(b.JointTo->LowTwist);
        joint->SetHighTwistLimit(b.JointTo->HighTwist);
        joint->SetSwing1Limit(b.JointTo->Swing1);
        joint->SetSwing2Limit(b.JointTo->Swing2);
    }

    // Filled in the rig's order, which matters: the first entry becomes the fighter's starting
    // weak point.
    std::vector<CharacterDefHit*> weakPoints;
    CharacterDefHit* lying = nullptr;
    for (const FighterRig::Defence& d : rig.Defences) {
        // The volume gets an object of its own below the bone, so that it has its own tag and its
        // trigger stays apart from the solid ragdoll collider on the bone itself.
        GameObject* go = Child(d.Name, bone(d.Bone));
        go->SetTag(sideTag);
        physics::Collider* c = AddCollider(*go, d.Shape, true);
        auto* def = go->AddComponent<CharacterDefHit>();
        def->Site = d.Site;
        def->Collider = c;
        if (d.WeakPoint) weakPoints.push_back(def);
        // The rig allows at most one such volume, so nothing is overwritten here. Without one the
        // pointer stays null.
        if (d.RagdollOnly) lying = def;
    }
    std::map<std::string, physics::Collider*, std::less<>> attacks;
    for (const FighterRig::Attack& a : rig.Attacks) {
        GameObject* go = Child(a.Name, bone(a.Bone), a.Position, a.Rotation);
        // Attack volumes carry the same tag on both sides, unlike the defence volumes, which are
        // tagged with the side they belong to.
        go->SetTag(GameLib::TagName::Attack);
        auto* capsule = go->AddComponent<physics::CapsuleCollider>();
        capsule->SetRadius(a.Radius);
        // The height follows from the radius, so the rig lists only one number: a radius of 0.13
        // gives a height of 0.26. Direction 2 below is the z axis.
        capsule->SetHeight(a.Radius * 2);
        capsule->SetDirection(2);
        capsule->SetIsTrigger(true);
        go->AddComponent<CharacterAtkHit>()->Collider = capsule;
        // Kept by name so that each limb anchor can pick up its collider further down.
        attacks[a.Name] = capsule;
    }

    // Attachment points. Hats are made for a point a hundred times their own scale.
    GameObject* hatRoot = Child("HatRoot", bone(rig.Hat.Bone), rig.Hat.Position, rig.Hat.Rotation);
    hatRoot->transform()->SetLocalScale({rig.Hat.Scale, rig.Hat.Scale, rig.Hat.Scale});
    GameObject* weaponRoot =
        Child("WeaponRoot", bone(rig.Weapon.Bone), rig.Weapon.Position, rig.Weapon.Rotation);
    weaponRoot->transform()->SetLocalScale({rig.Weapon.Scale, rig.Weapon.Scale, rig.Weapon.Scale});

    const FighterRig::Shield& sm = rig.ShieldMount;
    GameObject* shieldObject = Child("Shield", bone(sm.Bone), sm.Position, sm.Rotation);
    shieldObject->transform()->SetLocalScale({sm.Scale, sm.Scale, sm.Scale});
    auto* shield = shieldObject->AddComponent<ShieldController>();
    // The look of a shield at full life shows until the shield takes its first blow.
    const int models = static_cast<int>(sm.Models.size());
    // Picks the look by index, with the last model left out of the choice. With four models and a
    // shield life of 3 or more, the minimum is 3 and index 2 is shown, the third in a list that
    // starts with the most worn.
    const int shown = std::min(ShieldController::DefaultShieldLife, models - 1) - 1;
    for (int i = 0; i < models; ++i) {
        GameObject* look = AddModel("ShieldModel" + std::to_string(i), shieldObject->transform(),
                                    sm.Models[static_cast<size_t>(i)]);
        // All looks are created now and exactly those not chosen are hidden, so a change of look
        // later needs only a switch of the active flags.
        look->SetActive(i == shown);
        shield->_shieldModels.push_back(look);
    }
    if (!sm.Broken.empty()) {
        shield->_breakedWallObj = AddModel("ShieldBroken", shieldObject->transform(), sm.Broken);
        shield->_breakedWallObj->SetActive(false);
    }
    // An empty name or an unreadable effect gives an empty prefab, and the shield is then left
    // without a spark.
    if (engine::Prefab spark = EffectPrefab(sm.Spark)) {
        GameObject* fx = spark.Instantiate(shieldObject->transform());
        fx->SetName("ShieldSpark");
        shield->_shieldDamageEF = fx->GetComponent<render::ParticleSystem>();
    }
    {
        // The shield's defence volume hangs below the shield object, so it moves with it and is
        // out of play while the shield is inactive. It is not added to the weak points.
        GameObject* go = Child("DefShield", shieldObject->transform());
        go->SetTag(sideTag);
        auto* def = go->AddComponent<CharacterDefHit>();
        def->Site = sm.Site;
        def->Collider = AddCollider(*go, sm.Shape, true);
    }
    // A fighter starts without a shield. The children keep their own flags, so the chosen look
    // appears as soon as the shield object is activated.
    shieldObject->SetActive(false);

    // Looks: the skin on the limbs and the body meshes.
    std::shared_ptr<render::Material> skin = render::Material::Load(rig.Material);
    // Collects the limbs and then the skin meshes. The wobble and the Player both take this list,
    // so it must be complete before either of them is set up.
    std::vector<render::Renderer*> skinRenderers;
    render::Renderer* mainRenderer = nullptr;
    for (const FighterRig::Limb& l : rig.Limbs) {
        // A limb spans several bones, so its object hangs below the model and not on any one of
        // them; the chain of transforms tells the renderer where to draw.
        GameObject* go = Child("Limb_" + l.Name, model->transform());
        auto* limb = go->AddComponent<render::LimbRenderer>();
        std::vector<Transform*> chain;
        for (const std::string& b : l.Bones)
            chain.push_back(bone(b));
        limb->SetBones(chain);
        if (!l.Radii.empty()) limb->SetRadii(l.Radii);
        if (skin) limb->SetSharedMaterial(skin);
        skinRenderers.push_back(limb);
        go->AddComponent<MatBlinking>()->_skinnedMesh = limb;
    }
    for (const FighterRig::Mesh& m : rig.Meshes) {
        GameObject* go = AddModel(m.Name, bone(m.Bone), m.Model, m.Position, m.Rotation);
        auto* renderer = go->GetComponent<render::Renderer>();
        // A mesh that is not skin, or that produced no renderer, stays as its model made it: no
        // body material, no blinking and no place in the wobble.
        if (!m.Skin || !renderer) continue;
        if (skin) renderer->SetSharedMaterial(skin);
        // The first skin mesh in the rig's order becomes the fighter's main renderer. Limbs do not
        // count, so a rig without skin meshes leaves it null.
        if (!mainRenderer) mainRenderer = renderer;
        skinRenderers.push_back(renderer);
        go->AddComponent<MatBlinking>()->_skinnedMesh = renderer;
    }

    // The limb anchors: idle, each rests on its limb's end.
    GameObject* anchorsRoot = Child("JointAnchors", rootT);
    std::vector<JointAnchor*> anchors;
    for (const FighterRig::Anchor& a : rig.Anchors) {
        GameObject* go =
            Child(std::string("Anchor_") + JointAnchor::ToString(a.Id), anchorsRoot->transform());
        // Set in world space, since the anchor and the bone have different parents. It must come
        // before the line that records this position as the anchor's starting one.
        go->transform()->SetPosition(bone(a.End)->Position());
        auto* anchor = go->AddComponent<JointAnchor>();
        anchor->Id = a.Id;
        anchor->LinkTransform = bone(a.End);
        anchor->LinkRootTransform = bone(a.Root);
        anchor->JointTransform = bone(a.Middle);
        // The rig has checked that the name belongs to an attack volume, so at() finds it.
        anchor->AttackCollider = attacks.at(a.Attack);
        anchor->BoneAxis = a.BoneAxis;
        anchor->LastPosition = anchor->OriginalLinkPosition = go->transform()->Position();
        anchor->SetEnabled(false);
        // Keeps the idle anchor on the end of its limb as the animation moves the bone.
        go->AddComponent<GameLib::FollowTarget>()->Target = bone(a.End);
        // The flight of the released limb; it starts when the handle enables it.
        auto* spring = go->AddComponent<SpringMove>();
        // The spring acts on the anchor's own object, the one that was pulled away, and takes the
        // limb's root bone as its other reference point.
        spring->TargetTransform = go->transform();
        spring->RootTransform = bone(a.Root);
        spring->TargetAnchor = anchor;
        spring->SetEnabled(false);
        anchors.push_back(anchor);
    }

    // The rubber wobble of the skin, centred on the belly at rest.
    auto* deformer = model->AddComponent<render::SineDeformer>();
    // Given here and not earlier because the list has just been completed by the loops above.
    deformer->SetTargets(skinRenderers);
    deformer->SetAmplitude(rig.WobbleAmplitude);
    deformer->SetRadius(rig.WobbleRadius);
    GameObject* wobbleCentre = Child("WobbleCentre", model->transform());
    deformer->SetEffector(wobbleCentre->transform());
    // Sits on the hips bone and so moves with the body, while the wobble centre hangs below the
    // model. TavrikEffect holds that centre as its Effector, the same transform the deformer uses.
    GameObject* rubber = Child("RubberEffect", bone(rig.HipsBone), {0, kRubberCentreHeight, 0});
    auto* tavrik = rubber->AddComponent<TavrikEffect>();
    tavrik->Deformer = deformer;
    tavrik->Effector = wobbleCentre->transform();

    // Makes a marker that follows a target, or null if the rig names no model. The target is
    // filled in at the end, once the Player knows its weak point.
    auto marker = [&](const char* name, const std::string& modelName, bool active) -> GameObject* {
        if (modelName.empty()) return nullptr;
        GameObject* go = AddModel(name, rootT, modelName);
        go->AddComponent<GameLib::FollowTarget>();
        go->SetActive(active);
        return go;
    };
    GameObject* weekLock = marker("WeekLockObject", rig.WeakPointMarker, true);
    GameObject* weekLockBonus = marker("WeekLockBonusObject", rig.BonusWeakPointMarker, false);

    // Animation: the state machine on the root, so that clip events reach the body (and the
    // enemy controller) directly.
    AttackStateBehaviour::Register();
    auto defaultController = Controller(rig.DefaultController);
    auto shieldController = Controller(rig.ShieldController);
    auto* animator = root.AddComponent<anim::Animator>();
    // A controller that failed to load is null and is not handed to the animator; the driver's
    // list below still keeps its place, with the default at index 0 and the shield at index 1.
    if (defaultController) animator->SetController(defaultController);
    auto* driver = root.AddComponent<GameLib::AnimatorDriver>();
    driver->SetAnimator(animator);
    driver->AnimatorControllerList = {defaultController, shieldController};
    // Only the player's side gets the joint version. Both are held through the base class, so the
    // code below need not tell them apart.
    GameLib::ActionPlayer* actionPlayer = isPlayer ? root.AddComponent<JointActionPlayer>()
                                                   : root.AddComponent<GameLib::ActionPlayer>();
    actionPlayer->PosAnimRoot = model->transform();
    root.AddComponent<StdAnimationEvent>()->RootObject = &root;

    auto* blender = model->AddComponent<ragdoll::RagdollBlender>();
    blender->Animator = animator;
    blender->Carrier = rootT;
    // The rig guarantees a body on the hips, so at() cannot fail for a rig that came from
    // FromJson.
    blender->HipBody = bodies.at(rig.HipsBone);
    blender->BlendTime = rig.BlendTime;
    blender->UpdateOrder = FrameOrder::RagdollBlend;

    // Added after the parts it refers to, so that its fields can be filled in one go from pointers
    // that already exist.
    auto* player = root.AddComponent<Player>();
    player->CharactorId = charactorId;
    player->BonusLaunchPow = rig.BonusLaunchPow;
    player->ActionPlayer = actionPlayer;
    player->Animator = animator;
    player->JointAnchorList = anchors;
    // The prefabs come from a cache by name, so building a second fighter does not read the effect
    // files again.
    player->HitEffectDamage = EffectPrefab(rig.HitEffect);
    player->HitEffectCriticalDamage = EffectPrefab(rig.CriticalEffect);
    player->ChargeMaxEffect = EffectPrefab(rig.ChargeMaxEffect);
    player->FlySmokeEffect = EffectPrefab(rig.FlySmokeEffect);
    player->DefHitList = weakPoints;
    // A rig read by FromJson has at least one weak point; the test covers a rig put together in
    // code.
    player->WeekPoint = weakPoints.empty() ? nullptr : weakPoints.front()->transform();
    player->Ragdoll = model;
    player->HatRoot = hatRoot->transform();
    player->WeaponRoot = weaponRoot->transform();
    player->ScaleRoot = scaleRoot->transform();
    player->Renderer = mainRenderer;
    player->SkinRendererList = skinRenderers;
    player->RigidbodyDefHit = lying;
    player->WeekLockObject = weekLock;
    player->WeekLockBonusObject = weekLockBonus;
    player->AnimatorController_Default = defaultController;
    player->AnimatorController_Shield = shieldController;
    player->HipRigidbody = bodies.at(rig.HipsBone);
    player->ShieldController = shield;
    player->TavrikEffect = tavrik;
    player->Rigidbody = body;
    // Completes the markers made earlier. Each may be null, and both start on the same weak point,
    // though only the normal one is visible at first.
    for (GameObject* m : {weekLock, weekLockBonus})
        if (m) m->GetComponent<GameLib::FollowTarget>()->Target = player->WeekPoint;

    // The enemy's controller wakes after the body, so it meets the body's final state machine;
    // it finds the player's fighter (its target) and the weapon's volume before its first frame.
    if (!isPlayer) {
        auto* enemy = root.AddComponent<Enemy>();
        enemy->Player = player;
        // Needs the attack volumes to be in the tree already, as they are looked up there by name.
        enemy->AtkHitList = EnemyAttackHitList(root, rig);
        // Hangs below ScaleRoot, so its height grows and shrinks along with the fighter. It is
        // created hidden.
        GameObject* label = Child("DebugText", scaleRoot->transform(), {0, kDebugTextHeight, 0});
        enemy->DebugText = label->AddComponent<EnemyDebugText>();
        label->SetActive(false);
    }

    // Comes after the last object is attached, so that shield looks, markers and the debug label
    // are covered too.
    const int layer = LayerOf(charactorId);
    SetLayerRecursively(root, layer);
    // Keeps the carrier, the ragdoll bodies and the fighter's own volumes from colliding with each
    // other. The rule holds for the layer as a whole, so two enemies do not collide with each
    // other either. Repeating it for each fighter changes nothing.
    physics::Physics::IgnoreLayerCollision(layer, layer);
    return player;
}

// Lists the hit component for each enemy attack, in the rig's order. Names are unique among the
// rig's volumes, which is what makes a search by name enough.
std::vector<CharacterAtkHit*> FighterTemplate::EnemyAttackHitList(const GameObject& root,
                                                                  const FighterRig& rig) {
    std::vector<CharacterAtkHit*> out;
    for (const std::string& name : rig.EnemyAttacks) {
        Transform* t = root.transform()->FindDeep(name);
        // A volume that is not found leaves a null in its place. Skipping it would shift the later
        // entries and pair them with the wrong attack state, so users of the list must allow for
        // null.
        out.push_back(t ? t->gameObject()->GetComponent<CharacterAtkHit>() : nullptr);
    }
    return out;
}

// Gives the prefab for an effect's JSON, read on first use and then cached. A missing or malformed
// file gives an empty prefab, which is cached too, so the warning comes once and callers can
// simply test the result. The cache has no lock, so calls belong on one thread.
engine::Prefab FighterTemplate::EffectPrefab(std::string_view name) {
    static std::map<std::string, engine::Prefab, std::less<>> cache;
    // An empty name means that no effect is wanted. It is answered before the cache and the loader
    // are touched.
    if (name.empty()) return {};
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    engine::Prefab prefab;
    if (auto json = engine::Resources::LoadJson(name)) {
        const std::string where(name);
        try {
            SettingJson::RequireObject(*json, where);
            // A misspelt member is an error here as in the rig, so that it does not pass for one
            // left out.
            for (const auto& [key, value] : json->items())
                if (key != "comment" && key != "material" && key != "followTarget" &&
                    key != "particles")
                    throw std::runtime_error(where + "." + key + ": unknown member");
            // The only member that is required; without a material or followTarget the effect
            // still works.
            if (!json->contains("particles"))
                SettingJson::Fail(where, "particles", "particle settings");
            // Parsed here and not inside the lambda, so that an error surfaces now, within the try
            // block, and instances do not repeat the work.
            const render::ParticleSettings settings =
                render::ParticleSettings::FromJson((*json)["particles"]);
            const std::string materialName = SettingJson::String(*json, "material", where);
            std::shared_ptr<render::Material> material;
            if (!materialName.empty()) material = render::Material::Load(materialName);
            const bool follow = SettingJson::Bool(*json, "followTarget", where);
            // Captures by value because the prefab stays in the static cache long after these
            // locals are gone. The copied shared_ptr keeps the material alive, and all instances
            // share that one material.
            prefab = engine::Prefab(where, [settings, material, follow](GameObject& root) {
                BuildEffect(root, settings, material, follow);
            });
        } catch (const std::exception& e) {
            engine::Log::Warning("Effect " + where + " could not be read: " + e.what());
        }
    }
    // Reached after a failure as well, with the prefab still empty.
    cache.emplace(std::string(name), prefab);
    return prefab;
}

}  // namespace TavrikBattle
