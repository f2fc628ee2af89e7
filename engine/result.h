#pragma once

#include <string>
#include <utility>

namespace quorvane {

// The outcome of an engine step that can fail on outside input: true on success, otherwise a
// message a user can act on (which file, where, and why).
struct Result {
    bool ok = true;
    std::string message;

    explicit operator bool() const { return ok; }

    static Result Success() { return {}; }
    static Result Failure(std::string why) { return {false, std::move(why)}; }
};

}  // namespace quorvane
