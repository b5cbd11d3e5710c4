#pragma once

#include <iosfwd>

#include "app/AppOptions.h"

namespace tavrik {

// `tavrik remote-config serve FILE [--port P] [--delay S] [--fail throttle|error|hang]`: serves
// the document on 127.0.0.1 until interrupted, printing the URL first and a line per answer.
int RunRemoteConfigServe(const AppOptions& options, std::ostream& out, std::ostream& err);

// `tavrik remote-config check FILE`: whether every member names a setting and fits its type.
// 0 when it does, 1 with a line per problem when not, 2 when the file cannot be read.
int RunRemoteConfigCheck(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tavrik
