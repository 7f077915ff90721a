#include "render/transcript_update.hpp"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "render/same_block.hpp"
#include "transcript/build.hpp"
#include "transcript/text_lines.hpp"

namespace orvane::render {

namespace {

// Parts of other pages are kept for when the user comes back to them while all the parts
// together stay within this many.
constexpr std::size_t kKeptParts = 32768;

// A transcript this long lays out what is shown first and the rest in slices between input
// waits; a shorter one is laid out whole before its frame.
constexpr std::size_t kEagerBlocks = 256;

// Hint blocks go blank while the user types, so the hints do not show through the text
// being written; they keep their height so the transcript does not jump.
bool blanked(const bridge::Content& block, bool composer_typed) {
  return composer_typed && block.kind == "hints";
}

std::string blank_lines(std::string_view text) {
  const std::size_t count = transcript::text_lines(text).size();
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += i == 0 ? "\t" : "\n\t";
  return out;
}

std::shared_ptr<const Part> built_part(const bridge::Content& block, std::uint16_t width,
                                       bool blank, const Palette& palette) {
  std::vector<transcript::TranscriptLine> laid;
  if (blank) {
    bridge::Content copy = block;
    copy.text = blank_lines(block.text);
    laid = transcript::build(copy, width, palette);
  } else {
    laid = transcript::build(block, width, palette);
  }
  std::vector<tui::Line> lines;
  std::vector<std::optional<bridge::JsonValue>> actions;
  lines.reserve(laid.size());
  actions.reserve(laid.size());
  for (transcript::TranscriptLine& line : laid) {
    lines.push_back(std::move(line.line));
    actions.push_back(std::move(line.click));
  }
  return std::make_shared<const Part>(Part{
      block, std::make_shared<const std::vector<tui::Line>>(std::move(lines)),
      std::make_shared<const std::vector<std::optional<bridge::JsonValue>>>(std::move(actions)),
      width, blank});
}

// A part may stand for a block equal to its own only when it was laid out at this width
// with the hints shown or blanked as the composer now wants.
bool fits(const Part& part, const bridge::Content& block, std::uint16_t width, bool composer_typed) {
  return part.width == width && part.blanked == blanked(block, composer_typed);
}

bool reusable(const Part& part, const bridge::Content& block, std::uint16_t width,
              bool composer_typed) {
  return fits(part, block, width, composer_typed) && same_block(part.block, block);
}

// `same_block` of the placed block's own and `block`; tagged blocks are decided by the
// tags kept beside the part.
bool same_as_placed(const PlacedBlock& placed, const bridge::Content& block) {
  if (!placed.rev.empty() && !block.rev.empty()) {
    return placed.id == block.id && placed.rev == block.rev;
  }
  return same_block(placed.part->block, block);
}

PlacedBlock placed_block(const std::shared_ptr<const Part>& part) {
  return {part, part->block.id, part->block.rev, part->width, part->blanked};
}

// How many leading blocks are the same as the ones the parts were built from; the first
// `known_same` are so without comparing.
std::size_t same_prefix(const std::vector<PlacedBlock>& placed,
                        const std::vector<bridge::Content>& blocks, std::size_t known_same) {
  const std::size_t count = std::min(placed.size(), blocks.size());
  std::size_t same = std::min(known_same, count);
  while (same < count && same_as_placed(placed[same], blocks[same])) ++same;
  return same;
}

// The position is part of the key: the same id at another index is another part.
std::string part_key(const std::string& page, const std::string& id, std::size_t index) {
  return page + id + ":" + std::to_string(index);
}

// What a block laid out later shows until then: no lines, and a width no layout has, so
// that it counts as stale.
std::shared_ptr<const Part> placeholder(const bridge::Content& block, bool blank) {
  static const auto no_lines = std::make_shared<const std::vector<tui::Line>>();
  static const auto no_actions =
      std::make_shared<const std::vector<std::optional<bridge::JsonValue>>>();
  return std::make_shared<const Part>(Part{block, no_lines, no_actions, 0, blank});
}

// Parts laid out again in place of others, applied to the line sequences together so that
// the starts after them are moved in one pass.
struct Relaid {
  std::vector<std::pair<std::size_t, Indexed<tui::Line>::Part>> lines;
  std::vector<std::pair<std::size_t, Indexed<std::optional<bridge::JsonValue>>::Part>> actions;

  void add(std::size_t index, const Part& part) {
    lines.emplace_back(index, part.lines);
    actions.emplace_back(index, part.actions);
  }

  void apply(Cache& cache) {
    const auto by_index = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::sort(lines.begin(), lines.end(), by_index);
    std::sort(actions.begin(), actions.end(), by_index);
    cache.lines.replace(std::move(lines));
    cache.actions.replace(std::move(actions));
  }
};

// Lays out every block that no part in the map can stand for and assembles the lines from
// the parts. This is the way in when the lines do not hold this page's blocks in order:
// the first frame, after a reset, after plain lines, or on another page. With `defer`,
// blocks without a part, and those whose part was laid out at another width, are left
// for later.
void relayout_keyed(Cache& cache, const std::vector<bridge::Content>& blocks, bool composer_typed,
                    std::uint16_t width, const Palette& palette, bool defer) {
  auto old = std::exchange(cache.parts, {});
  cache.parts.reserve(blocks.size());
  std::vector<PlacedBlock> placed;
  std::vector<Indexed<tui::Line>::Part> line_parts;
  std::vector<Indexed<std::optional<bridge::JsonValue>>::Part> action_parts;
  placed.reserve(blocks.size());
  line_parts.reserve(blocks.size());
  action_parts.reserve(blocks.size());
  cache.stale_from = blocks.size();
  const std::string page = cache.page_key + "|";
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const bridge::Content& block = blocks[i];
    const bool blank = blanked(block, composer_typed);
    std::string key = part_key(page, block.id, i);
    auto node = old.extract(key);
    std::shared_ptr<const Part> part;
    if (node && reusable(*node.mapped(), block, width, composer_typed)) {
      part = node.mapped();
    } else if (defer) {
      const bool stale = node && node.mapped()->blanked == blank && same_block(node.mapped()->block, block);
      part = stale ? node.mapped() : placeholder(block, blank);
      cache.stale_from = std::min(cache.stale_from, i);
    } else {
      part = built_part(block, width, blank, palette);
      ++cache.built_blocks;
    }
    line_parts.push_back(part->lines);
    action_parts.push_back(part->actions);
    placed.push_back(placed_block(part));
    if (node) {
      node.mapped() = std::move(part);
      cache.parts.insert(std::move(node));
    } else {
      cache.parts.emplace(std::move(key), std::move(part));
    }
  }
  cache.lines.set_parts(std::move(line_parts));
  cache.actions.set_parts(std::move(action_parts));
  cache.blocks = std::move(placed);

  // Other pages keep their parts for when the user comes back to them, within the bound;
  // parts of this page that were not reused are stale.
  if (old.size() + cache.parts.size() <= kKeptParts) {
    for (auto it = old.begin(); it != old.end();) {
      const auto next = std::next(it);
      if (!it->first.starts_with(page)) cache.parts.insert(old.extract(it));
      it = next;
    }
  }
}

// Lays out again only the blocks that changed, in place. The lines hold this page's parts
// in block order and the map holds those same parts, so the part at the same index is the
// one the map would give; the first `same` blocks are known to be unchanged, and while
// `layout_kept` (same width, hints shown or blanked as before) they are not even looked at.
// Unchanged blocks cost neither a map lookup nor a reference count, which keeps a frame
// after one new block cheap under a long transcript. With `defer`, an unchanged block laid
// out at another width keeps its part until it is laid out again later.
void relayout_in_place(Cache& cache, const std::vector<bridge::Content>& blocks, std::size_t same,
                       bool layout_kept, bool composer_typed, std::uint16_t width,
                       const Palette& palette, bool defer) {
  const std::size_t old_count = cache.blocks.size();
  const std::size_t count = blocks.size();
  const std::string page = cache.page_key + "|";
  const std::size_t other_pages = cache.parts.size() - old_count;
  std::size_t replaced = 0;

  std::vector<PlacedBlock>& placed = cache.blocks;
  for (std::size_t i = count; i < old_count; ++i) cache.parts.erase(part_key(page, placed[i].id, i));
  const std::size_t kept = std::min(count, old_count);
  placed.resize(count);
  cache.lines.parts.resize(kept);
  cache.actions.parts.resize(kept);
  cache.lines.recount_from(kept);
  cache.actions.recount_from(kept);
  std::size_t first_stale = layout_kept ? std::min(cache.stale_from, count) : count;

  // The new blocks' parts are added after the replaced ones have moved the starts.
  Relaid relaid;
  std::vector<Indexed<tui::Line>::Part> new_lines;
  std::vector<Indexed<std::optional<bridge::JsonValue>>::Part> new_actions;
  for (std::size_t i = layout_kept ? same : 0; i < count; ++i) {
    const bridge::Content& block = blocks[i];
    const bool blank = blanked(block, composer_typed);
    if (i < old_count && placed[i].blanked == blank &&
        (i < same || same_as_placed(placed[i], block))) {
      if (placed[i].width == width) continue;
      if (defer) {
        first_stale = std::min(first_stale, i);
        continue;
      }
    }
    auto part = built_part(block, width, blank, palette);
    ++cache.built_blocks;
    if (i < old_count) {
      ++replaced;
      if (placed[i].id != block.id) cache.parts.erase(part_key(page, placed[i].id, i));
      relaid.add(i, *part);
    } else {
      new_lines.push_back(part->lines);
      new_actions.push_back(part->actions);
    }
    placed[i] = placed_block(part);
    cache.parts.insert_or_assign(part_key(page, block.id, i), std::move(part));
  }
  relaid.apply(cache);
  cache.lines.parts.insert(cache.lines.parts.end(), new_lines.begin(), new_lines.end());
  cache.actions.parts.insert(cache.actions.parts.end(), new_actions.begin(), new_actions.end());
  cache.lines.recount_from(kept);
  cache.actions.recount_from(kept);
  cache.stale_from = first_stale;

  // The same bound on the parts of other pages as when the map is rebuilt: the old
  // entries not reused and the new ones together.
  if (other_pages > 0 &&
      other_pages + replaced + (old_count - std::min(count, old_count)) + count > kKeptParts) {
    std::erase_if(cache.parts, [&](const auto& entry) { return !entry.first.starts_with(page); });
  }
}

// Lays out a block left stale from its part's own block, and gives its line count.
std::size_t refresh(Cache& cache, std::size_t index, const Palette& palette, Relaid& relaid) {
  PlacedBlock& placed = cache.blocks[index];
  if (placed.width == cache.width) return placed.part->lines->size();
  auto part = built_part(placed.part->block, cache.width, placed.blanked, palette);
  cache.parts.insert_or_assign(part_key(cache.built_page + "|", placed.id, index), part);
  relaid.add(index, *part);
  placed = placed_block(part);
  ++cache.built_blocks;
  return part->lines->size();
}

// Puts the blocks laid out again in place, and moves `stale_from` past the blocks that are
// now up to date.
void settle(Cache& cache, Relaid& relaid) {
  relaid.apply(cache);
  while (cache.stale_from < cache.blocks.size() &&
         cache.blocks[cache.stale_from].width == cache.width) {
    ++cache.stale_from;
  }
}

}  // namespace

void update_transcript(Cache& cache, const bridge::Snapshot& snapshot, bool composer_typed,
                       std::uint16_t width, const Palette& palette, std::size_t known_same,
                       bool defer) {
  cache.update_time = {};
  cache.built_blocks = 0;
  cache.composer_typed = composer_typed;
  cache.page_key = snapshot.agent_page;
  const std::vector<bridge::Content>& blocks = snapshot.blocks;
  if (blocks.empty()) {
    cache.update(snapshot.lines, width, palette);
    return;
  }
  const std::size_t same = same_prefix(cache.blocks, blocks, known_same);
  const bool layout_kept =
      cache.plain_source.empty() && cache.width == width && composer_typed == cache.built_typed;
  if (layout_kept && same == cache.blocks.size() && same == blocks.size()) return;

  const auto start = std::chrono::steady_clock::now();
  cache.built_typed = composer_typed;
  // Stale lines are only worth keeping for a width of at least one column.
  defer = defer && width > 0 && blocks.size() > kEagerBlocks;
  if (!cache.blocks.empty() && cache.built_page == cache.page_key) {
    relayout_in_place(cache, blocks, same, layout_kept, composer_typed, width, palette, defer);
  } else {
    relayout_keyed(cache, blocks, composer_typed, width, palette, defer);
  }
  cache.built_page = cache.page_key;
  cache.plain_source.clear();
  cache.width = width;
  cache.update_time = std::chrono::steady_clock::now() - start;
}

bool lay_out_shown(Cache& cache, std::size_t top, std::size_t height, bool follow,
                   const Palette& palette) {
  const std::size_t count = cache.blocks.size();
  if (cache.stale_from >= count) return false;
  const auto start = std::chrono::steady_clock::now();
  Relaid relaid;
  if (follow) {
    for (std::size_t first = count, shown = 0; first > 0 && shown < height;) {
      shown += refresh(cache, --first, palette, relaid);
    }
  } else {
    // The block holding `top`; blocks that have no lines yet before it share its start and
    // come first, as they may well hold the line once laid out.
    const auto& starts = cache.lines.starts;
    std::size_t first =
        static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), top) - starts.begin());
    if (first > 0) --first;
    while (first > 0 && starts[first - 1] == starts[first]) --first;
    const std::size_t wanted = height + (top - std::min(top, starts[first]));
    for (std::size_t i = first, shown = 0; i < count && shown < wanted;) {
      shown += refresh(cache, i++, palette, relaid);
    }
  }
  const bool built = !relaid.lines.empty();
  settle(cache, relaid);
  cache.update_time += std::chrono::steady_clock::now() - start;
  return built;
}

void lay_out_block(Cache& cache, std::size_t index, const Palette& palette) {
  if (index >= cache.blocks.size()) return;
  Relaid relaid;
  refresh(cache, index, palette, relaid);
  settle(cache, relaid);
}

bool lay_out_more(Cache& cache, const Palette& palette,
                  std::chrono::steady_clock::time_point deadline) {
  Relaid relaid;
  for (std::size_t i = cache.stale_from; i < cache.blocks.size(); ++i) {
    if (!relaid.lines.empty() && std::chrono::steady_clock::now() >= deadline) break;
    refresh(cache, i, palette, relaid);
  }
  settle(cache, relaid);
  return cache.stale_from >= cache.blocks.size();
}

}  // namespace orvane::render
