/*
 * Looks up the HTTP module's entry function on the first call and keeps the result, failure
 * included, for the whole run.
 */
#include "platform/sdk/HttpApi.h"

#include "platform/engine/WindowModule.h"

namespace sdk {

const HttpApi* Http(std::string* error) {
    using Entry = const HttpApi* (*)();
    static std::string why;
    static const HttpApi* const api = [] {
        auto entry = reinterpret_cast<Entry>(engine::HttpModule::Symbol("tavrik_http_api", &why));
        return entry ? entry() : nullptr;
    }();
    if (!api && error) *error = why;
    return api;
}

}  // namespace sdk
