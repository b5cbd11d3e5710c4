/*
 * Gives the service tests a booted game whose sdk state is reset before and after each test. Serve
 * starts a loopback server and makes it the remote source, Boot creates the runtime, and Frames
 * steps it. Serve comes before Boot, and Frames and RunUntil need the rt that Boot fills.
 */
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "../GameBoot.h"
#include "game/data/StaticValues.h"
#include "game/services/LocalPushNotificationBase.h"
#include "game/services/ThirdPartyManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/ApplicationFocus.h"
#include "platform/sdk/Attribution.h"
#include "platform/sdk/LocalNotifications.h"
#include "platform/sdk/MainThreadQueue.h"
#include "platform/sdk/RemoteConfig.h"
#include "platform/sdk/RemoteConfigServer.h"
#include "platform/sdk/SocialSdk.h"

// The game booted with its services, each service as a new start of the app finds it.
class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override { ResetServices(); }
    // The game ends first, while its server and services are still there; the shared state is
    // reset last.
    void TearDown() override {
        if (rt) gameboot::EndGame(rt);
        server.reset();
        ResetServices();
    }

    static void ResetServices() {
        // These services live outside the runtime, so what one game leaves in them, queued calls
        // included, would otherwise reach the next.
        sdk::MainThreadQueue::Clear();
        sdk::RemoteConfig::ResetShared();
        sdk::AdMediation::ResetShared();
        sdk::Analytics::Reset();
        sdk::SocialSdk::Reset();
        sdk::Attribution::Reset();
        sdk::LocalNotifications::ResetShared();
        ThirdParty::LocalPushNotificationBase::SetClock({});
    }

    // Ads that load at once and always fill, unless a test says otherwise.
    static void QuickAds(double fill = 1.0, double displayFailure = 0.0) {
        sdk::AdMediationSettings s;
        s.loadLatency = 0;
        s.fillRate = fill;
        s.displayFailureRate = displayFailure;
        sdk::AdMediation::Shared().SetSettings(s);
    }

    // A loopback server for `document` as the remote source of the next boot.
    void Serve(const std::string& document,
               sdk::RemoteConfigServer::Failure fail = sdk::RemoteConfigServer::Failure::None) {
        // Named after the running test, so different tests do not write to the same file. A second
        // Serve in one test overwrites it.
        docFile = std::filesystem::temp_directory_path() /
                  ("tavrik-services-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   ".json");
        // The temporary stream closes at the end of this statement, so the document is fully
        // written before the server starts.
        std::ofstream(docFile) << document;
        sdk::RemoteConfigServer::Options o;
        o.file = docFile;
        o.fail = fail;
        server.emplace(o);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        sdk::RemoteConfig::Shared().SetSource(server->Url());
    }

    void Boot(int frames = 3) { rt = gameboot::BootGame(0, frames); }

    // Frames as the simulator runs them: a fetch in flight is waited for first.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            auto& remote = sdk::RemoteConfig::Shared();
            // The fetch takes real time while frames only add game time. Without the wait,
            // hundreds of frames could pass before the answer came.
            if (remote.FetchInFlight()) remote.WaitForFetch(10);
            rt->Frame(1.0f / 60.0f);
        }
    }
    void RunUntil(double gameTime) {
        // The small slack absorbs rounding in the summed frame times, which could otherwise cost
        // one frame too many.
        while (rt->GetClock().time < gameTime - 1e-9)
            Frames(1);
    }

    static ThirdParty::ThirdPartyManager* Manager() {
        return HyperCasualTemplate::StaticValues::ThirdPartyManager;
    }
    int Count(const std::string& prefix) const {
        int n = 0;
        // Adds 1 for each line that begins with the prefix; a match further along the line does
        // not count.
        for (const auto& l : logs.Lines())
            n += l.text.rfind(prefix, 0) == 0;
        return n;
    }

    std::unique_ptr<engine::Runtime> rt;
    std::optional<sdk::RemoteConfigServer> server;
    std::filesystem::path docFile;
    // Captures from the fixture's creation on, so Count covers the whole test unless the test
    // clears it.
    engine::LogCapture logs;
};
