/*
 * Keeps one process-wide observer and hands it each reported ad outcome; with no observer set, the
 * outcome is dropped.
 */
#include "game/services/AdTrace.h"

namespace ThirdParty {

namespace {
AdTrace::Observer& CurrentObserver() {
    static AdTrace::Observer observer;
    return observer;
}
}  // namespace

void AdTrace::SetObserver(Observer observer) {
    CurrentObserver() = std::move(observer);
}

void AdTrace::Report(const Outcome& outcome) {
    if (const Observer& observer = CurrentObserver()) observer(outcome);
}

}  // namespace ThirdParty
