#pragma once

// The error of a failed operation, or nothing when it succeeded, for tests that compare outcomes.

#include <optional>

#include "core/error/error.h"

namespace dotforge::testing {

template <class T>
std::optional<Error> ErrorOf(const Result<T>& result) {
    if (result.ok()) return std::nullopt;
    return result.error();
}

}  // namespace dotforge::testing
