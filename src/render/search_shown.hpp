#pragma once
#include <cstddef>
#include <optional>

#include "editor/editor.hpp"
#include "render/search_hits.hpp"
#include "render/search_text.hpp"

namespace orvane::render {

// What a frame shows of an open transcript search.
struct SearchShown {
  const editor::Editor& field;
  const SearchQuery& query;
  // The current hit and its index among all hits (from 0, oldest first); none while
  // nothing matches.
  std::optional<SearchHit> current;
  std::size_t current_index = 0;
  std::size_t count = 0;
  // Whether blocks remain to be searched, so that `count` may still grow.
  bool counting = false;
};

}  // namespace orvane::render
