/*
 * Keeps the social SDK's state in one function-local object; Init posts its completion to the
 * main-thread queue, so IsInitialized changes when that queue is drained, not when Init returns.
 */
#include "platform/sdk/SocialSdk.h"

#include "platform/sdk/MainThreadQueue.h"

namespace sdk {

namespace {
struct State {
    bool initialized = false;
    bool succeeds = true;
    int activations = 0;
    std::function<void(bool)> onHideGame;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

bool SocialSdk::IsInitialized() {
    return S().initialized;
}

void SocialSdk::Init(std::function<void()> onInitComplete,
                     std::function<void(bool isGameShown)> onHideGame) {
    S().onHideGame = std::move(onHideGame);
    MainThreadQueue::Post([done = std::move(onInitComplete)] {
        // Read when the queue runs, so SetInitSucceeds still counts after Init. The callback runs
        // on failure too; IsInitialized tells which it was.
        S().initialized = S().succeeds;
        if (done) done();
    });
}

void SocialSdk::ActivateApp() {
    ++S().activations;
}

int SocialSdk::Activations() {
    return S().activations;
}

void SocialSdk::SetInitSucceeds(bool succeeds) {
    S().succeeds = succeeds;
}

void SocialSdk::Reset() {
    S() = State{};
}

}  // namespace sdk
