/*
 * Turns a JSON description of item boxes into live objects in two stages. FromJson checks the
 * description strictly, and Instance keeps one parsed copy, falling back to an empty template that
 * hangs nothing. For an arena, Prepare loads the named resources ahead of time, and HangBoxes
 * calls Build once per placement. Build wires the parts together by hand: the ItemBox on the root
 * and the ItemBoxCheckGround on the falling body are given direct pointers to the effects,
 * colliders and label they share, so the order of creation matters.
 */
#include "game/scenes/ItemBoxTemplate.h"

#include <set>

#include "game/camera/Follow2D.h"
#include "game/effects/DisolveController.h"
#include "game/scenes/FighterTemplate.h"
#include "game/scenes/ShapeModelView.h"
#include "game/stage/ItemBox.h"
#include "game/stage/ItemBoxCheckGround.h"
#include "game/tables/SettingJson.h"
#include "game/tables/ShapeModel.h"
#include "game/tables/ShapeModelRef.h"
#include "game/ui/HudSprites.h"
#include "game/ui/UITextElement.h"
#include "game/ui/UiParts.h"
#include "game/ui/UiStyle.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/RigidbodyConstraints.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace TavrikBattle {

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kBoxMass = 1.0f;

// The object is created even when the model name is empty, so callers can rely on the returned
// pointer, add components to it and keep it in a field; an optional part then simply draws
// nothing.
GameObject* AddModel(GameObject& parent, const char* name, const std::string& model,
                     Vector3 position = {}) {
    GameObject* go = GameObject::Create(name, parent.transform());
    go->transform()->SetLocalPosition(position);
    if (!model.empty()) {
        go->AddComponent<ShapeModelRef>()->Model = model;
        ShapeModelView::Build(*go);
    }
    return go;
}

// A dissolving look must be a single material: the dissolve drives the renderer's first one.
void DrawWithFirstMaterial(GameObject& go) {
    auto* renderer = go.GetComponent<render::Renderer>();
    // The emptiness test must come before front() below, which is undefined on an empty list.
    if (!renderer || renderer->sharedMaterials().empty()) return;
    renderer->SetSharedMaterial(renderer->sharedMaterials().front());
}

// Returns null when the effect has no prefab, or when the prefab's root object carries no particle
// system, so the fields filled from here may be null.
render::ParticleSystem* AddEffect(GameObject& parent, const char* name, const std::string& effect,
                                  Vector3 position = {}) {
    engine::Prefab prefab = FighterTemplate::EffectPrefab(effect);
    if (!prefab) return nullptr;
    GameObject* go = prefab.Instantiate(parent.transform());
    go->SetName(name);
    go->transform()->SetLocalPosition(position);
    return go->GetComponent<render::ParticleSystem>();
}

// The coin label: a pill with a coin and the amount in the HUD's digits, on a screen canvas
// of its own at the scene's root (a screen canvas takes the whole screen, so it cannot hang
// under the box), kept over the box. It starts hidden; the box's opening raises it.
UITextElement* BuildCoinLabel(const std::string& name, engine::Transform* box,
                              ItemBoxCheckGround& ground) {
    using C = UiStyle;
    ui::RectTransform* canvas =
        UiParts::Canvas(name + "Coins", ItemBoxTemplate::CoinLabelSortOrder);
    // The anchor has no size and only follows the box; the label sits below it with its own
    // offset, so the label can be moved relative to the box without disturbing the follow.
    ui::RectTransform* anchor = UiParts::Rect("Anchor", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* follow = anchor->gameObject()->AddComponent<Follow2D>();
    follow->Target = box;
    const engine::Vector2 size = ItemBoxTemplate::CoinLabelSize;
    ui::RectTransform* label =
        UiParts::Rect("Coin", anchor, {0.5f, 0.5f}, {0, ItemBoxTemplate::CoinLabelStartY}, size);
    // A radius of half the height makes the ends full half circles: 28 for a height of 56.
    UiParts::Shape("Pill", label, {0.5f, 0.5f}, {0, 0}, size, size.y * 0.5f, C::PillTop,
                   C::PillBottom);
    UiParts::Picture("Icon", label, {0.5f, 0.5f}, {-size.x * 0.28f, 0}, {size.y, size.y},
                     HudSprites::Coin);
    // At 150 x 56 the icon spans x -70 to -14, the digits' area is centred at 21 and 93 wide
    // (-25.5 to 67.5), and the pill reaches from -75 to 75. All of it scales with CoinLabelSize.
    ui::Label* digits = UiParts::Text("Label", label, {0.5f, 0.5f}, {size.x * 0.14f, 0},
                                      {size.x * 0.62f, size.y}, "", size.y * 0.62f);
    digits->SetSpriteSheet(HudSprites::HudSheet);
    digits->SetOutline(engine::Color::Clear(), 0);
    digits->SetShadow(engine::Color::Clear(), {});
    auto* text = label->gameObject()->AddComponent<UITextElement>();
    text->LabelRich = digits;
    // The ground check gets the label's rectangle while the caller gets its text; both belong to
    // the same object.
    ground._coinDisplay = label;
    return text;
}

// A box of this size stands in for a model that cannot be read.
ShapeModel::Box BoundsOf(const std::string& model) {
    if (const ShapeModel::Box* box = ShapeModel::BoundsOf(model)) return *box;
    return {{-0.4f, -0.4f, -0.4f}, {0.4f, 0.4f, 0.4f}};
}

}  // namespace

// Only the box model must be named; an empty name for any other part passes and leaves that part
// out. The first error throws, so no half-read template is returned.
ItemBoxTemplate ItemBoxTemplate::FromJson(const engine::Json& json) {
    const std::string where = kResourceName;
    SettingJson::RequireObject(json, where);
    // "comment" is accepted here but never read; a new member must be added to this set as well as
    // read below, or the whole description is refused.
    static const std::set<std::string> known = {
        "comment",    "box",           "lid",       "balloon",   "rope",
        "controller", "balloonEffect", "hitEffect", "boxEffect", "arenas"};
    for (const auto& [key, value] : json.items())
        if (!known.count(key)) throw std::runtime_error(where + "." + key + ": unknown member");
    ItemBoxTemplate t;
    t.Box = SettingJson::String(json, "box", where);
    if (t.Box.empty()) SettingJson::Fail(where, "box", "a model resource name");
    t.Lid = SettingJson::String(json, "lid", where);
    t.Balloon = SettingJson::String(json, "balloon", where);
    t.Rope = SettingJson::String(json, "rope", where);
    t.Controller = SettingJson::String(json, "controller", where);
    t.BalloonEffect = SettingJson::String(json, "balloonEffect", where);
    t.HitEffect = SettingJson::String(json, "hitEffect", where);
    t.BoxEffect = SettingJson::String(json, "boxEffect", where);
    if (auto it = json.find("arenas"); it != json.end()) {
        SettingJson::RequireObject(*it, where + ".arenas");
        for (const auto& [arena, list] : it->items()) {
            const std::string at = where + ".arenas." + arena;
            if (!list.is_array()) SettingJson::Fail(where + ".arenas", arena, "an array");
            // The entry is created even for an empty list, so such an arena counts as known but
            // hangs no boxes.
            std::vector<Placement>& boxes = t.Arenas[arena];
            for (const auto& b : list) {
                SettingJson::RequireObject(b, at);
                for (const auto& [key, value] : b.items())
                    if (key != "position" && key != "coins")
                        throw std::runtime_error(at + "." + key + ": unknown member");
                Placement p;
                p.Position = SettingJson::Vector3(b, "position", at);
                p.Coins = SettingJson::Int(b, "coins", at);
                if (p.Coins < 0) SettingJson::Fail(at, "coins", "an amount of 0 or more");
                boxes.push_back(p);
            }
        }
    }
    return t;
}

const ItemBoxTemplate& ItemBoxTemplate::Instance() {
    // The lambda runs once, on first use, and its result is kept for the rest of the run, fallback
    // included; later changes to the content are not picked up.
    static const ItemBoxTemplate instance = [] {
        if (auto json = engine::Resources::LoadJson(kResourceName)) {
            try {
                return FromJson(*json);
            } catch (const std::exception& e) {
                // One bad member anywhere drops the boxes of all arenas, not just those of the
                // arena it stands in.
                engine::Log::Warning(std::string("Item boxes could not be read: ") + e.what() +
                                     "; the arenas hang none");
            }
        }
        return ItemBoxTemplate{};
    }();
    return instance;
}

// Uses the same two conditions as HangBoxes, so nothing is loaded for an arena that will hang
// nothing. The results are discarded; the calls are made for the loading they cause.
void ItemBoxTemplate::Prepare(std::string_view arena) const {
    if (Arenas.find(arena) == Arenas.end() || Box.empty()) return;
    BoundsOf(Box);
    for (const std::string* model : {&Box, &Lid, &Balloon, &Rope})
        if (!model->empty()) ShapeModelView::LookOf(*model);
    for (const std::string* effect : {&BalloonEffect, &HitEffect, &BoxEffect})
        FighterTemplate::EffectPrefab(*effect);
    if (!Controller.empty()) anim::AnimatorController::Load(Controller);
}

// The stage's name must equal a key of Arenas exactly. Boxes are numbered from 1 in list order, so
// the first is ItemBox1 and its label's canvas ItemBox1Coins.
int ItemBoxTemplate::HangBoxes(GameObject& stage) const {
    auto it = Arenas.find(stage.Name());
    if (it == Arenas.end() || Box.empty()) return 0;
    int n = 0;
    for (const Placement& p : it->second)
        Build(stage, "ItemBox" + std::to_string(++n), p);
    return n;
}

ItemBox* ItemBoxTemplate::Build(GameObject& parent, const std::string& name,
                                const Placement& placement) const {
    engine::Runtime::BuildScope scope;  // every field is set before the box wakes
    GameObject* root = GameObject::Create(name, parent.transform());
    root->transform()->SetLocalPosition(placement.Position);

    const ShapeModel::Box box = BoundsOf(Box);
    const Vector3 boxSize = box.Max - box.Min;
    auto* trigger = root->AddComponent<physics::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetCenter({0.0f, BalloonHeight * 0.5f, 0.0f});
    trigger->SetSize({boxSize.x, boxSize.y + BalloonHeight, boxSize.z});

    auto* item = root->AddComponent<ItemBox>();
    item->SetAddCoin(placement.Coins);
    item->_ropeModel = AddModel(*root, "Rope", Rope, {0.0f, box.Max.y, 0.0f});
    GameObject* balloon = AddModel(*root, "Balloon", Balloon, {0.0f, BalloonHeight, 0.0f});
    // Must follow AddModel, which builds the look whose materials are reduced here.
    DrawWithFirstMaterial(*balloon);
    auto* dissolve = balloon->AddComponent<DisolveController>();
    dissolve->_meshRenderer = balloon->GetComponent<render::Renderer>();
    dissolve->IsIncrease = true;
    dissolve->AnimationTime = 0.25f;
    item->_balloon = dissolve;
    item->_balloonEF = AddEffect(*root, "BalloonEffect", BalloonEffect, {0, BalloonHeight, 0});
    item->_hitEF = AddEffect(*root, "HitEffect", HitEffect);

    // The physics body is a child of its own, so when the box moves, the root with its trigger,
    // rope and balloon stays where it was hung.
    GameObject* body = AddModel(*root, "Box", Box);
    auto* rb = body->AddComponent<physics::Rigidbody>();
    // With gravity off and the collider disabled below, the box hangs still and takes no contacts
    // until both are switched on.
    rb->SetMass(kBoxMass);
    rb->SetUseGravity(false);
    // Leaves only movement along x and y free: the box can neither tumble nor drift in depth.
    rb->SetConstraints(physics::RigidbodyConstraints::FreezeRotation |
                       physics::RigidbodyConstraints::FreezePositionZ);
    auto* collider = body->AddComponent<physics::BoxCollider>();
    // Centred on the model's bounds rather than its origin, so a model whose origin is off-centre
    // still fits its collider.
    collider->SetCenter((box.Min + box.Max) * 0.5f);
    collider->SetSize(boxSize);
    collider->SetEnabled(false);
    item->_itemboxCollider = collider;
    // Parented to the body, so the lid travels with the box.
    AddModel(*body, "Lid", Lid, {0.0f, box.Max.y, box.Max.z});  // hinged at the back
    auto* ground = body->AddComponent<ItemBoxCheckGround>();
    ground->_boxEF = AddEffect(*body, "BoxEffect", BoxEffect, {0.0f, box.Max.y, 0.0f});
    // Follows the body, not the root, so the label stays with the box after it drops. The ground
    // check must already exist, since the label is stored in it.
    item->_displayCoin = BuildCoinLabel(name, body->transform(), *ground);
    // Without a controller, or when it fails to load, no Animator is added and the ground check's
    // _animator is left as it was constructed.
    if (!Controller.empty())
        if (auto controller = anim::AnimatorController::Load(Controller)) {
            auto* animator = body->AddComponent<anim::Animator>();
            animator->SetController(controller);
            ground->_animator = animator;
        }
    return item;
}

}  // namespace TavrikBattle
