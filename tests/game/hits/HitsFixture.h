#pragma once

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "game/fighters/CharacterAtkHit.h"
#include "game/fighters/CharacterDefHit.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "tests/game/fighters/FighterFixture.h"

// The two template fighters with the bus watched argument and all, and helpers to arm an
// attack volume and to find a fighter's volumes by name.
class HitsFixture : public FighterFixture {
protected:
    void SetUp() override {
        FighterFixture::SetUp();
        GameLib::GameEventManager::SetObserver([this](const GameLib::GameEvent& e) {
            seen.push_back(e.EventType);
            events.emplace_back(e.EventType, e.Param);
        });
    }
    void Build(int level = 1) {
        FighterFixture::Build(level);
        events.clear();
    }
    void ClearEvents() {
        seen.clear();
        events.clear();
    }

    template <class T>
    static T* Volume(TavrikBattle::Player* p, const char* name) {
        engine::Transform* t = p->transform()->FindDeep(name);
        EXPECT_NE(t, nullptr) << name;
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    static TavrikBattle::CharacterAtkHit* Atk(TavrikBattle::Player* p, const char* name) {
        return Volume<TavrikBattle::CharacterAtkHit>(p, name);
    }
    static TavrikBattle::CharacterDefHit* Def(TavrikBattle::Player* p, const char* name) {
        return Volume<TavrikBattle::CharacterDefHit>(p, name);
    }
    // Armed as an attacker arms a blow: the force first, then the volume on.
    static void Arm(TavrikBattle::CharacterAtkHit* atk, engine::Vector3 force, bool down = false) {
        atk->Force = force;
        atk->AttrDown = down;
        atk->Collider->SetEnabled(true);
    }
    static bool Armed(const TavrikBattle::CharacterAtkHit* atk) { return atk->Collider->Enabled(); }
    static TavrikBattle::Player::HitPool Entry(TavrikBattle::CharacterAtkHit* atk,
                                               TavrikBattle::CharacterDefHit* def,
                                               bool week = false) {
        TavrikBattle::Player::HitPool h;
        h.atk = atk;
        h.def = def;
        h.HitPosition = def->transform()->Position();
        h.WeekHit = week;
        return h;
    }

    // The arguments of every event of `type` seen, in order.
    template <class T>
    std::vector<T> Params(GameLib::GameEventType type) const {
        std::vector<T> out;
        for (const auto& [t, param] : events)
            if (t == type)
                if (const T* v = std::any_cast<T>(&param)) out.push_back(*v);
        return out;
    }

    std::vector<std::pair<GameLib::GameEventType, std::any>> events;
};
