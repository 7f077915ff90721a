#pragma once
#include <cstddef>
#include <vector>

#include "bridge/json_value.hpp"
#include "render/cache.hpp"
#include "render/target.hpp"

namespace orvane::render {

// The click targets of the transcript, in line order: maximal runs of consecutive lines
// whose click values are equal JSON values. A line without a value ends a run.
std::vector<Target> targets(const Cache& cache);

// The click value of transcript line `line`, or null when it has none.
const bridge::JsonValue* action_at(const Cache& cache, std::size_t line);

}  // namespace orvane::render
