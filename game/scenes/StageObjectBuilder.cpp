/*
 * Turns the marks of a placed arena into live stage objects, and readies beforehand what they are
 * made from. Prepare works from the level's tables by model name alone, while Furnish works on the
 * arena instance when the level-init event arrives. The two share no state here; they meet only in
 * the templates they both call.
 */
#include "game/scenes/StageObjectBuilder.h"

#include <memory>
#include <string>
#include <vector>

#include "game/core/GameManager.h"
#include "game/scenes/BreakWallTemplate.h"
#include "game/scenes/ItemBoxTemplate.h"
#include "game/scenes/ShapeModelView.h"
#include "game/tables/ShapeModelRef.h"
#include "game/tables/StageArena.h"
#include "game/tables/StageSetting.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/Collider.h"

namespace TavrikBattle {

int StageObjectBuilder::Furnish(engine::GameObject& stage) {
    int walls = 0;
    for (ShapeModelRef* mark : stage.GetComponentsInChildren<ShapeModelRef>(true)) {
        if (!mark->Breakable) continue;
        engine::GameObject* go = mark->gameObject();
        // A copy, because the mark is destroyed before Build reads the name.
        const std::string model = mark->Model;
        // A collider already built from the mark stays the wall's solid one.
        bool solid = mark->Solid;
        // Triggers do not count: a mark with Solid set and only trigger colliders still asks Build
        // for a solid one.
        for (physics::Collider* c : go->GetComponents<physics::Collider>())
            if (!c->IsTrigger()) solid = false;
        // The wall draws its model on a child of its own, which it hides when it breaks.
        engine::DestroyImmediate(mark);
        if (BreakWallTemplate::Build(*go, model, solid)) ++walls;
    }
    // Runs even when no mark was breakable; the boxes are not part of the returned count.
    ItemBoxTemplate::Instance().HangBoxes(stage);
    return walls;
}

void StageObjectBuilder::Prepare(int level) {
    const StageSetting* setting = StageSetting::Instance();
    // A level without an arena skips this block only; the bonus objects below are still prepared.
    if (std::shared_ptr<const StageArena> arena = setting->GetStageArena(level)) {
        for (const StageArena::Object& o : arena->Objects) {
            if (o.Breakable)
                BreakWallTemplate::Prepare(o.Model);
            else if (!o.Model.empty())
                ShapeModelView::LookOf(o.Model);
        }
        ItemBoxTemplate::Instance().Prepare(arena->Name);
    }
    // The bonus objects come from the level's bonus setting, not from the arena's object list, so
    // the loop above does not cover them.
    if (GameManager::IsBonusLevel(level)) {
        const BonusBreakObjectSetting& bonus = setting->GetWallBonusSetting(level);
        BreakWallTemplate::Prepare(bonus.BonusBrwakObjectL);
        BreakWallTemplate::Prepare(bonus.BonusBrwakObjectR);
    }
}

void StageObjectBuilder::Awake() {
    BaseGameObject::Awake();
    AppendEventHandle(GameLib::GameEventType::NotificationInitLevel,
                      &StageObjectBuilder::OnNotificationInitLevel);
}

void StageObjectBuilder::OnNotificationInitLevel(GameLib::GameEvent&) {
    // Without a game manager or a placed stage the event is ignored.
    if (GameManager::Instance)
        if (engine::GameObject* stage = GameManager::Instance->StageObject()) Furnish(*stage);
}

}  // namespace TavrikBattle
