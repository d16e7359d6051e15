#pragma once

namespace builder {

// Part of every speech cache key: raise it when the synthesis itself changes, so that old
// cached lines are not reused.
constexpr int kBuilderVersion = 13;

}  // namespace builder
