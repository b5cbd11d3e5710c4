/*
 * Checks which clip each sound id plays and when the clips are loaded, without real audio output.
 * The manager plays through an audio source, the audio system records each play by clip name, and
 * Played turns that record into a list to compare. The last test leaves the fixture aside and
 * boots the game to see that the clips are loaded early.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/Data.h"
#include "game/tables/SoundManager.h"
#include "game/tables/SoundSetting.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "tests/game/GameBoot.h"
#include "tests/game/tables/TablesFixture.h"

using HyperCasualTemplate::Data;
using TavrikBattle::SoundManager;
using TavrikBattle::SoundSetting;
using SoundId = SoundManager::SoundId;

namespace {

class SoundManagerTest : public TablesFixture {
protected:
    void SetUp() override {
        // Set before the base set-up creates the runtime, so it is already in force when the audio
        // system comes up.
        audio::AudioSystem::ForceNullBackend(true);
        TablesFixture::SetUp();
        engine::GameObject* go = engine::GameObject::Create("SoundManager");
        manager = go->AddComponent<SoundManager>();
        manager->AudioSource = go->AddComponent<audio::AudioSource>();
        system = runtime->GetSystem<audio::AudioSystem>();
        ASSERT_NE(system, nullptr);
    }
    void TearDown() override {
        // The runtime goes away while the null backend is still forced. The switch is static and
        // would otherwise carry over into later tests.
        TablesFixture::TearDown();
        audio::AudioSystem::ForceNullBackend(false);
    }
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (const auto& p : system->Plays())
            out.push_back(p.clip);
        return out;
    }

    SoundManager* manager = nullptr;
    audio::AudioSystem* system = nullptr;
};

TEST_F(SoundManagerTest, TheManagerCreatedLastIsTheInstance) {
    EXPECT_EQ(SoundManager::Instance, manager);
    // The static pointer must not outlive the component. The fixture's manager member dangles from
    // here on, so nothing may use it after this line.
    runtime->DestroyImmediate(manager->gameObject());
    EXPECT_EQ(SoundManager::Instance, nullptr);
}

TEST_F(SoundManagerTest, WithSoundOffNothingIsLoadedOrPlayed) {
    Data::SetIsSoundOn(false);
    for (int i = 0; i < SoundManager::kSoundIdCount; ++i)
        manager->PlaySound(static_cast<SoundId>(i));
    // The fixture has forgotten the table, so this shows that PlaySound looks at the sound switch
    // before it touches the clips.
    EXPECT_FALSE(SoundSetting::IsLoaded());
    EXPECT_TRUE(Played().empty());
}

TEST_F(SoundManagerTest, EachEffectPlaysItsOwnClip) {
    Data::SetIsSoundOn(true);
    std::vector<std::string> expected;
    for (int i = 0; i < SoundManager::kSoundIdCount; ++i) {
        manager->PlaySound(static_cast<SoundId>(i));
        expected.push_back(TavrikBattle::ToString(static_cast<SoundId>(i)));
    }
    EXPECT_EQ(Played(), expected);
    // Each play has its own voice, so a new effect does not cut off the one before it.
    EXPECT_EQ(manager->AudioSource->VoiceCount(), SoundManager::kSoundIdCount);  // they overlap
}

TEST_F(SoundManagerTest, AnIdOutsideTheListPlaysTheHitClip) {
    manager->PlaySound(static_cast<SoundId>(40));
    EXPECT_EQ(Played(), (std::vector<std::string>{"HitAttack"}));
}

TEST_F(SoundManagerTest, AnUnboundClipIsSilenceWithoutAWarning) {
    // Content moves the content root to the test's own directory, so the one clip that should play
    // has to be copied there from the original root.
    Content("settings/SoundSetting.json", R"({"Win": "", "BrakeWall": "BrakeWall"})");
    std::filesystem::create_directories(dir / "sounds");
    std::filesystem::copy_file(originalRoot / "sounds" / "BrakeWall.wav",
                               dir / "sounds" / "BrakeWall.wav");
    engine::Resources::SetContentRoot(dir);
    engine::LogCapture logs;
    manager->PlaySound(SoundId::Win);   // left empty
    manager->PlaySound(SoundId::Lose);  // not named at all
    EXPECT_TRUE(Played().empty());
    // A bound clip still plays after the two silent ones, so the silence came from their missing
    // clips and not from sound being off.
    manager->PlaySound(SoundId::BrakeWall);
    EXPECT_EQ(Played(), (std::vector<std::string>{"BrakeWall"}));
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0);
}

// Reading the clips takes many fight frames' worth of time, so the game reads them at start-up
// and the first blow of a run does not stall on them.
TEST(SoundStartUpTest, TheClipsAreReadAtStartUpBeforeAnyFight) {
    // An earlier test in the same process may have left the table loaded, and IsLoaded would then
    // be true without the start-up having done anything.
    SoundSetting::DestroyInstance();
    auto rt = gameboot::BootGame(0, 1);  // the loading picture's first frame, no fight yet
    EXPECT_TRUE(SoundSetting::IsLoaded());
    EXPECT_NE(SoundSetting::Instance()->GetClip(SoundId::CriticalHitAttack), nullptr);
    gameboot::EndGame(rt);
    SoundSetting::DestroyInstance();
}

}  // namespace
