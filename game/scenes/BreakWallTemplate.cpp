/*
 * Assembles breakable walls and bonus objects from shape models and their BreakWallLook. Build
 * adds the colliders, the intact model, the breaking component and the optional cracks to an
 * object it is given. A fracturing wall also gets a prefab for its loose pieces, which are created
 * when that broken object first wakes. BonusObject wraps Build in a prefab of its own. Models and
 * pieces are cached by name for the whole run, and Prepare fills those caches ahead of time.
 */
#include "game/scenes/BreakWallTemplate.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "game/core/LayerName.h"
#include "game/effects/DisolveController.h"
#include "game/fighters/FollowTarget.h"
#include "game/scenes/BreakWallLook.h"
#include "game/scenes/FighterTemplate.h"
#include "game/scenes/ShapeModelView.h"
#include "game/stage/BreakWall.h"
#include "game/stage/BreakWallNotFracture.h"
#include "game/stage/BreakWall_CrackObj.h"
#include "game/stage/Quendle/BreakWall.h"
#include "game/tables/ShapeModel.h"
#include "game/tables/ShapeModelRef.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/RigidbodyConstraints.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace TavrikBattle {

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kPieceDrag = 0.1f;
constexpr float kPieceAngularDrag = 0.3f;

// Models by name, read once (a missing one is remembered as missing: its loader has said why).
std::shared_ptr<const ShapeModel> ShapeOf(const std::string& model) {
    static std::map<std::string, std::shared_ptr<const ShapeModel>> cache;
    if (auto it = cache.find(model); it != cache.end()) return it->second;
    std::shared_ptr<const ShapeModel> shape = ShapeModel::Load(model);
    cache.emplace(model, shape);
    return shape;
}

// One loose piece of a broken model, drawn and shaped in its own frame.
struct Piece {
    Vector3 Position;
    engine::Quaternion Rotation;
    Vector3 Size;
    std::shared_ptr<render::Mesh> Mesh;
    std::shared_ptr<render::Material> Material;
};

// Returns null for a model that cannot be loaded, and remembers that too. The vectors are owned by
// a static map that is never cleared, so callers may keep the pointer, as BrokenPieces and the
// prefab from Pieces do.
const std::vector<Piece>* PiecesOf(const std::string& model) {
    static std::map<std::string, std::unique_ptr<std::vector<Piece>>> cache;
    auto it = cache.find(model);
    if (it != cache.end()) return it->second.get();
    std::unique_ptr<std::vector<Piece>> pieces;
    if (auto shape = ShapeOf(model)) {
        pieces = std::make_unique<std::vector<Piece>>();
        for (const ShapeModel::Part& part : shape->Parts) {
            // The mesh is made from a copy of the part with no position or rotation of its own.
            // Those go to the piece's transform instead, and leaving them in the mesh as well
            // would apply them twice.
            ShapeModel::Part local = part;
            local.Position = {};
            local.Rotation = {};
            Piece p;
            p.Position = part.Position;
            p.Rotation = engine::Quaternion::Euler(part.Rotation);
            // Each side of the collision box is at least 0.02, so a flat pane of 2 by 3 by 0 gets
            // a box 2 by 3 by 0.02 instead of one without thickness. The drawn mesh keeps its real
            // size.
            p.Size = {std::max(part.Size.x, 0.02f), std::max(part.Size.y, 0.02f),
                      std::max(part.Size.z, 0.02f)};
            p.Mesh = std::make_shared<render::Mesh>(ShapeModelView::PartMesh(local));
            p.Material = part.Material.empty() ? nullptr : render::Material::Load(part.Material);
            pieces->push_back(std::move(p));
        }
    }
    return cache.emplace(model, std::move(pieces)).first->second.get();
}

// The pieces themselves are made when the broken wall first shows, so a standing wall carries
// no more than its hidden root. Made before Quendle::BreakWall wakes, which collects them.
class BrokenPieces final : public engine::Component {
public:
    // Points into the cache and is not owned. It must be set before the object wakes, since Awake
    // reads it without a null check.
    const std::vector<Piece>* Pieces = nullptr;

    void Awake() override {
        // Loose pieces pass through the player and the enemy, so debris does not push or block the
        // fighters. The rule holds for whole layers, not for single pieces.
        physics::Physics::IgnoreLayerCollision(BreakWallTemplate::PieceLayer,
                                               GameLib::LayerName::PLAYER);
        physics::Physics::IgnoreLayerCollision(BreakWallTemplate::PieceLayer,
                                               GameLib::LayerName::ENEMY);
        int i = 0;
        for (const Piece& p : *Pieces) {
            GameObject* go = GameObject::Create("Piece" + std::to_string(++i), transform());
            go->SetLayer(BreakWallTemplate::PieceLayer);
            go->transform()->SetLocalPosition(p.Position);
            go->transform()->SetLocalRotation(p.Rotation);
            auto* renderer = go->AddComponent<render::MeshRenderer>(p.Mesh);
            if (p.Material) renderer->SetSharedMaterial(p.Material);
            go->AddComponent<physics::BoxCollider>()->SetSize(p.Size);
            auto* body = go->AddComponent<physics::Rigidbody>();
            body->SetMass(BreakWallTemplate::PieceMass);
            body->SetDrag(kPieceDrag);
            body->SetAngularDrag(kPieceAngularDrag);
            // Each piece keeps its depth, as the fighters keep theirs: what breaks stays in view.
            body->SetConstraints(physics::RigidbodyConstraints::FreezePositionZ);
        }
    }
    bool WantsFrameCallbacks() const override { return false; }
};

// The sideways kick takes its sign from where the root stands while this runs. With a force of (4,
// 3, 0), a wall at x = -5 throws its pieces with (-4, 3, 0), and one at x = 5 keeps (4, 3, 0).
void BuildPieces(GameObject& root, const std::vector<Piece>& pieces, Vector3 force) {
    // Built hidden: nothing of it wakes, joins the world or waits to start until the wall
    // breaks and shows it.
    root.SetActive(false);
    // Away from the middle of the arena, the way the fighter that broke it was flying.
    if (root.transform()->Position().x < 0) force.x = -force.x;
    // Keep this ahead of Quendle::BreakWall, which collects the pieces as it wakes and would
    // otherwise find none.
    root.AddComponent<BrokenPieces>()->Pieces = &pieces;
    root.AddComponent<Quendle::BreakWall>()->force = force;
}

// Returns null when there is no prefab for the effect or its root has no particle system, so the
// wall's effect fields may be null.
render::ParticleSystem* AddEffect(GameObject& wall, const char* name, const std::string& effect) {
    engine::Prefab prefab = FighterTemplate::EffectPrefab(effect);
    if (!prefab) return nullptr;
    GameObject* go = prefab.Instantiate(wall.transform());
    go->SetName(name);
    return go->GetComponent<render::ParticleSystem>();
}

// The child takes its parent's layer. With an empty model name it is a bare object without a
// renderer.
GameObject* AddModel(GameObject& parent, const char* name, const std::string& model) {
    GameObject* go = GameObject::Create(name, parent.transform());
    go->SetLayer(parent.Layer());
    if (!model.empty()) {
        // The name has to be stored before the next call, because ShapeModelView::Build is handed
        // nothing but the object.
        go->AddComponent<ShapeModelRef>()->Model = model;
        ShapeModelView::Build(*go);
    }
    return go;
}

// Gives the indices of the named parts in the model's own order. With parts frame, pane and sill,
// the list {"pane"} gives {1}. Names the model does not have are passed over, and an empty list
// gives no slots, which the look's format defines as all parts.
std::vector<int> PartSlots(const ShapeModel& model, const std::vector<std::string>& names) {
    std::vector<int> slots;
    for (size_t i = 0; i < model.Parts.size(); ++i)
        if (std::find(names.begin(), names.end(), model.Parts[i].Name) != names.end())
            slots.push_back(static_cast<int>(i));
    return slots;
}

}  // namespace

// An empty prefab means that the wall has no pieces to fall into, either because no broken model
// is named or because it cannot be loaded. The force is copied into the prefab, while the pieces
// are shared through the cache.
engine::Prefab BreakWallTemplate::Pieces(const std::string& brokenModel, Vector3 force) {
    if (brokenModel.empty()) return {};
    const std::vector<Piece>* pieces = PiecesOf(brokenModel);
    if (!pieces) return {};
    return engine::Prefab(brokenModel,
                          [pieces, force](GameObject& root) { BuildPieces(root, *pieces, force); });
}

// Returns null before touching the wall if the model cannot be loaded, so a failed call leaves no
// half-built object. Otherwise the result is the component that fits the look's kind.
BreakWall* BreakWallTemplate::Build(GameObject& wall, const std::string& model, bool solid) {
    std::shared_ptr<const ShapeModel> shape = ShapeOf(model);
    if (!shape) return nullptr;
    const BreakWallLook& look = BreakWallLook::Of(model);
    engine::Runtime::BuildScope scope;  // every field is set before the wall wakes

    // A box from (-0.5, 0, -2) to (0.5, 4, 2) gives centre (0, 2, 0) and size (1, 4, 4). The
    // model's origin need not be its middle, so both colliders take this centre.
    const ShapeModel::Box box = shape->Bounds();
    const Vector3 centre = (box.Min + box.Max) * 0.5f;
    const Vector3 size = box.Max - box.Min;
    // The solid box blocks what runs into it, and the trigger added after it just reports contact.
    // Bonus objects go without the solid one.
    if (solid) {
        auto* body = wall.AddComponent<physics::BoxCollider>();
        body->SetCenter(centre);
        body->SetSize(size);
    }
    auto* volume = wall.AddComponent<physics::BoxCollider>();
    volume->SetIsTrigger(true);
    volume->SetCenter(centre);
    // The trigger is widened along x only, and never made thinner than the model. A model 1 thick
    // with a trigger depth of 3 gets a volume 3 thick, reaching 1 beyond each face.
    volume->SetSize({std::max(size.x, look.TriggerDepth), size.y, size.z});

    GameObject* intact = AddModel(wall, "WallObject", model);
    BreakWall* breakWall = nullptr;
    if (look.WallKind == BreakWallLook::Kind::Dissolve) {
        auto* dissolving = wall.AddComponent<BreakWallNotFracture>();
        // The dissolve drives the renderer's first material: the whole look melts with it.
        if (auto* r = intact->GetComponent<render::Renderer>(); r && !r->sharedMaterials().empty())
            r->SetSharedMaterial(r->sharedMaterials().front());
        auto* dissolve = intact->AddComponent<DisolveController>();
        dissolve->_meshRenderer = intact->GetComponent<render::Renderer>();
        dissolve->IsIncrease = true;
        dissolving->_breakWallObj = dissolve;
        dissolving->_particleEF = AddEffect(wall, "Effect", look.Effect);
        breakWall = dissolving;
    } else {
        breakWall = wall.AddComponent<BreakWall>();
        // A model that names no broken version gets an empty prefab here.
        breakWall->BreakedWallObject = Pieces(shape->Broken, look.PieceForce);
    }
    breakWall->WallObject = intact;
    breakWall->_shockEF = AddEffect(wall, "ShockEffect", look.ShockEffect);

    if (look.Cracks) {
        auto* crack = wall.AddComponent<BreakWall_CrackObj>();
        crack->DisplayTiming = look.DisplayTiming;
        // Without crack lines the cracks show on the wall's own model (material and effects).
        crack->_crackModel =
            look.CrackModel.empty() ? intact : AddModel(wall, "Crack", look.CrackModel);
        // The crack component works on the intact model's renderer even when separate crack lines
        // are shown, since the cracked material belongs on the wall's own parts.
        crack->_baseWallModel = intact->GetComponent<render::Renderer>();
        if (!look.CrackMaterial.empty())
            crack->_crackedWallMat = render::Material::Load(look.CrackMaterial);
        crack->_crackedSlots = PartSlots(*shape, look.CrackParts);
        crack->_crackParticle = AddEffect(wall, "CrackEffect", look.CrackEffect);
        crack->_breakParticle = AddEffect(wall, "BreakEffect", look.BreakEffect);
        breakWall->_crackModel = crack;
    }
    return breakWall;
}

// Does the slow loading before a wall is needed. ShapeOf, BreakWallLook::Of and PiecesOf keep what
// they load, so a later Build finds it ready, and the return values can be dropped here.
void BreakWallTemplate::Prepare(const std::string& model) {
    // The file is checked before ShapeOf is called, so a name without a model is neither reported
    // by the loader nor remembered as missing.
    if (model.empty() || !engine::Resources::FindFile(model)) return;
    std::shared_ptr<const ShapeModel> shape = ShapeOf(model);
    if (!shape) return;
    const BreakWallLook& look = BreakWallLook::Of(model);
    ShapeModelView::LookOf(model);
    if (!look.CrackModel.empty()) ShapeModelView::LookOf(look.CrackModel);
    if (!look.CrackMaterial.empty()) render::Material::Load(look.CrackMaterial);
    for (const std::string* effect :
         {&look.Effect, &look.ShockEffect, &look.CrackEffect, &look.BreakEffect})
        FighterTemplate::EffectPrefab(*effect);
    if (!shape->Broken.empty()) PiecesOf(shape->Broken);
}

engine::Prefab BreakWallTemplate::BonusObject(const std::string& model) {
    // A name that is no model at all is the caller's to report; a model that cannot be read
    // has its loader say why.
    if (model.empty() || !engine::Resources::FindFile(model) || !ShapeOf(model)) return {};
    // The model was loaded above and stays cached, so Build cannot fail for want of it when the
    // prefab is used later. The name is captured by value because the prefab may outlive the
    // caller's string.
    return engine::Prefab(model, [model](GameObject& root) {
        Build(root, model, false);
        auto* follow = root.AddComponent<GameLib::FollowTarget>();
        follow->MovePow = BreakWallLook::Of(model).FollowPow;
        // Added switched off, so the object stays where it is put until other code enables the
        // following.
        follow->SetEnabled(false);
    });
}

}  // namespace TavrikBattle
