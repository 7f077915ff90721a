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

using Lines = Indexed<tui::Line>::Part;

// Parts of other pages are kept for when the user comes back to them while all the parts
// together stay within this many.
constexpr std::size_t kKeptParts = 32768;

// A transcript this long lays out what is shown first and the rest in slices between input
// waits; a shorter one is laid out whole before its frame.
constexpr std::size_t kEagerBlocks = 256;

// The blocks whose lines are kept: many screens' worth around what was shown and changed
// lately, while every other block keeps only its height and click values.
constexpr std::size_t kHeldBlocks = 1024;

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

std::vector<transcript::TranscriptLine> laid_out(const bridge::Content& block, std::uint16_t width,
                                                 bool blank, const Palette& palette) {
  if (!blank) return transcript::build(block, width, palette);
  bridge::Content copy = block;
  copy.text = blank_lines(block.text);
  return transcript::build(copy, width, palette);
}

// What a part keeps of its block besides the tags: all of it when it has none.
std::unique_ptr<const bridge::Content> untagged_copy(const bridge::Content& block) {
  if (!block.rev.empty()) return nullptr;
  return std::make_unique<const bridge::Content>(block);
}

// A block laid out: its part, and its lines.
struct Built {
  std::shared_ptr<const Part> part;
  Lines lines;
};

Built built(const bridge::Content& block, std::uint16_t width, bool blank, const Palette& palette) {
  std::vector<transcript::TranscriptLine> laid = laid_out(block, width, blank, palette);
  std::vector<tui::Line> lines;
  std::vector<std::optional<bridge::JsonValue>> clicks;
  lines.reserve(laid.size());
  clicks.reserve(laid.size());
  for (transcript::TranscriptLine& line : laid) {
    lines.push_back(std::move(line.line));
    clicks.push_back(std::move(line.click));
  }
  const std::size_t height = lines.size();
  auto part = std::make_shared<const Part>(
      Part{block.id, block.rev, untagged_copy(block),
           action_runs(std::move(clicks)), height, width, blank});
  return {std::move(part), std::make_shared<const std::vector<tui::Line>>(std::move(lines))};
}

// Whether `part` was laid out from a block interchangeable with `block` (same_block).
bool stands_for(const Part& part, const bridge::Content& block) {
  if (part.untagged) return same_block(*part.untagged, block);
  return !block.rev.empty() && part.id == block.id && part.rev == block.rev;
}

// A part may stand for a block equal to its own only when it was laid out at this width
// with the hints shown or blanked as the composer now wants.
bool reusable(const Part& part, const bridge::Content& block, std::uint16_t width,
              bool composer_typed) {
  return part.width == width && part.blanked == blanked(block, composer_typed) &&
         stands_for(part, block);
}

// `same_block` of the placed block's own and `block`; tagged blocks are decided by the
// tags kept beside the part.
bool same_as_placed(const PlacedBlock& placed, const bridge::Content& block) {
  if (!placed.rev.empty() && !block.rev.empty()) {
    return placed.id == block.id && placed.rev == block.rev;
  }
  return stands_for(*placed.part, block);
}

PlacedBlock placed_block(const std::shared_ptr<const Part>& part, bool held) {
  return {part, part->id, part->rev, part->width, part->blanked, held};
}

// How many leading blocks are the same as the ones the parts were built from; the first
// `known_same` are so without comparing, and so are those from `changed_to` on.
std::size_t same_prefix(const std::vector<PlacedBlock>& placed,
                        const std::vector<bridge::Content>& blocks, std::size_t known_same,
                        std::size_t changed_to) {
  const std::size_t count = std::min(placed.size(), blocks.size());
  std::size_t same = std::min(known_same, count);
  if (same >= changed_to) return count;
  while (same < count && same_as_placed(placed[same], blocks[same])) {
    if (++same >= changed_to) return count;
  }
  return same;
}

// The position is part of the key: the same id at another index is another part.
std::string part_key(const std::string& page, const std::string& id, std::size_t index) {
  return page + id + ":" + std::to_string(index);
}

// What a block laid out later shows until then: no lines, and a width no layout has, so
// that it counts as stale.
std::shared_ptr<const Part> placeholder(const bridge::Content& block, bool blank) {
  return std::make_shared<const Part>(
      Part{block.id, block.rev, untagged_copy(block), {}, 0, 0,
           blank});
}

// `height` blank lines, shared by every block of that height whose lines are not held.
Lines stand_in(Cache& cache, std::size_t height) {
  Lines& lines = cache.stand_ins[height];
  if (!lines) lines = std::make_shared<const std::vector<tui::Line>>(height);
  return lines;
}

// Notes that block `index` now holds its lines.
void hold(Cache& cache, PlacedBlock& placed, std::size_t index) {
  if (!placed.held) cache.held.push_back(index);
  placed.held = true;
}

// Gives up the lines of the blocks held longest, beyond the bound. Their parts of the lines
// keep their lengths, so no start moves.
void release_held(Cache& cache) {
  if (cache.held.size() <= kHeldBlocks) return;
  const auto released = cache.held.begin() + static_cast<std::ptrdiff_t>(cache.held.size() - kHeldBlocks);
  for (auto it = cache.held.begin(); it != released; ++it) {
    if (*it >= cache.blocks.size() || !cache.blocks[*it].held) continue;
    cache.blocks[*it].held = false;
    cache.lines.parts[*it] = stand_in(cache, cache.lines.parts[*it]->size());
  }
  cache.held.erase(cache.held.begin(), released);
}

// Parts of the lines laid out again in place of others, applied together so that the
// starts after them are moved in one pass.
struct Relaid {
  std::vector<std::pair<std::size_t, Lines>> lines;

  void apply(Cache& cache) {
    std::sort(lines.begin(), lines.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    cache.lines.replace(std::move(lines));
  }
};

// Lays out every block that no part in the map can stand for and assembles the lines from
// the parts. This is the way in when the lines do not hold this page's blocks in order:
// the first frame, after a reset, after plain lines, or on another page. A part found in
// the map brings its height, not its lines. With `defer`, blocks without a part, and those
// whose part was laid out at another width, are left for later.
void relayout_keyed(Cache& cache, const std::vector<bridge::Content>& blocks, bool composer_typed,
                    std::uint16_t width, const Palette& palette, bool defer) {
  auto old = std::exchange(cache.parts, {});
  cache.parts.reserve(blocks.size());
  std::vector<PlacedBlock> placed;
  std::vector<Lines> line_parts;
  placed.reserve(blocks.size());
  line_parts.reserve(blocks.size());
  cache.held.clear();
  cache.stale_from = blocks.size();
  const std::string page = cache.page_key + "|";
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const bridge::Content& block = blocks[i];
    const bool blank = blanked(block, composer_typed);
    std::string key = part_key(page, block.id, i);
    auto node = old.extract(key);
    std::shared_ptr<const Part> part;
    bool held = false;
    if (node && reusable(*node.mapped(), block, width, composer_typed)) {
      part = node.mapped();
      line_parts.push_back(stand_in(cache, part->height));
    } else if (defer) {
      const bool stale =
          node && node.mapped()->blanked == blank && stands_for(*node.mapped(), block);
      part = stale ? node.mapped() : placeholder(block, blank);
      line_parts.push_back(stand_in(cache, part->height));
      cache.stale_from = std::min(cache.stale_from, i);
    } else {
      Built laid = built(block, width, blank, palette);
      part = std::move(laid.part);
      line_parts.push_back(std::move(laid.lines));
      held = true;
      cache.held.push_back(i);
      ++cache.built_blocks;
    }
    placed.push_back(placed_block(part, held));
    if (node) {
      node.mapped() = std::move(part);
      cache.parts.insert(std::move(node));
    } else {
      cache.parts.emplace(std::move(key), std::move(part));
    }
  }
  cache.lines.set_parts(std::move(line_parts));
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
                       std::size_t changed_to, bool layout_kept, bool composer_typed,
                       std::uint16_t width, const Palette& palette, bool defer) {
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
  cache.lines.recount_from(kept);
  std::size_t first_stale = layout_kept ? std::min(cache.stale_from, count) : count;

  // The new blocks' parts are added after the replaced ones have moved the starts.
  Relaid relaid;
  std::vector<Lines> new_lines;
  // Blocks from `changed_to` on that both transcripts have are unchanged, and need no look
  // unless stale blocks among them are to be laid out now.
  const bool skip_unchanged = layout_kept && (defer || cache.stale_from >= old_count);
  // Many new blocks at once, as when a long transcript comes in patches, are laid out as
  // after a resize: what is shown first, the rest in slices.
  const bool defer_new = defer && count > old_count + kEagerBlocks;
  for (std::size_t i = layout_kept ? same : 0; i < count; ++i) {
    if (skip_unchanged && i >= changed_to && i < old_count) i = old_count;
    if (i >= count) break;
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
    if (defer_new && i >= old_count) {
      auto part = placeholder(block, blank);
      new_lines.push_back(stand_in(cache, 0));
      placed[i] = placed_block(part, false);
      cache.parts.insert_or_assign(part_key(page, block.id, i), std::move(part));
      first_stale = std::min(first_stale, i);
      continue;
    }
    Built laid = built(block, width, blank, palette);
    ++cache.built_blocks;
    const bool was_held = i < old_count && placed[i].held;
    if (i < old_count) {
      ++replaced;
      if (placed[i].id != block.id) cache.parts.erase(part_key(page, placed[i].id, i));
      relaid.lines.emplace_back(i, std::move(laid.lines));
    } else {
      new_lines.push_back(std::move(laid.lines));
    }
    placed[i] = placed_block(laid.part, was_held);
    hold(cache, placed[i], i);
    cache.parts.insert_or_assign(part_key(page, block.id, i), std::move(laid.part));
  }
  relaid.apply(cache);
  cache.lines.parts.insert(cache.lines.parts.end(), new_lines.begin(), new_lines.end());
  cache.lines.recount_from(kept);
  cache.stale_from = first_stale;

  // The same bound on the parts of other pages as when the map is rebuilt: the old
  // entries not reused and the new ones together.
  if (other_pages > 0 &&
      other_pages + replaced + (old_count - std::min(count, old_count)) + count > kKeptParts) {
    std::erase_if(cache.parts, [&](const auto& entry) { return !entry.first.starts_with(page); });
  }
}

// Lays out block `index` again when it is stale, and when `keep` also when its lines are
// not held; kept lines are held. Gives its line count.
std::size_t refresh(Cache& cache, const std::vector<bridge::Content>& blocks, std::size_t index,
                    const Palette& palette, bool keep, Relaid& relaid) {
  PlacedBlock& placed = cache.blocks[index];
  const bool stale = placed.width != cache.width;
  if (!stale && (placed.held || !keep)) return placed.part->height;
  Built laid = built(blocks[index], cache.width, placed.blanked, palette);
  ++cache.built_blocks;
  const std::size_t height = laid.part->height;
  if (stale) {
    cache.parts.insert_or_assign(part_key(cache.built_page + "|", placed.id, index), laid.part);
    placed = placed_block(laid.part, placed.held);
  }
  if (keep) {
    hold(cache, placed, index);
    relaid.lines.emplace_back(index, std::move(laid.lines));
  } else {
    placed.held = false;
    relaid.lines.emplace_back(index, stand_in(cache, height));
  }
  return height;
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

std::vector<ActionRun> action_runs(std::vector<std::optional<bridge::JsonValue>> clicks) {
  std::vector<ActionRun> runs;
  for (std::size_t line = 0; line < clicks.size(); ++line) {
    std::optional<bridge::JsonValue>& click = clicks[line];
    if (!click) continue;
    // Only the very same text joins a run, so that each line gives back its own value.
    if (!runs.empty() && runs.back().end == line && runs.back().value.text == click->text) {
      ++runs.back().end;
    } else {
      runs.push_back({line, line + 1, std::move(*click)});
    }
  }
  return runs;
}

void update_transcript(Cache& cache, const bridge::Snapshot& snapshot, bool composer_typed,
                       std::uint16_t width, const Palette& palette, std::size_t known_same,
                       bool defer, std::size_t changed_to) {
  cache.update_time = {};
  cache.built_blocks = 0;
  cache.composer_typed = composer_typed;
  cache.page_key = snapshot.agent_page;
  const std::vector<bridge::Content>& blocks = snapshot.blocks;
  if (blocks.empty()) {
    cache.update(snapshot.lines, width, palette);
    return;
  }
  changed_to = std::max(changed_to, known_same);
  const std::size_t same = same_prefix(cache.blocks, blocks, known_same, changed_to);
  const bool layout_kept =
      cache.plain_source.empty() && cache.width == width && composer_typed == cache.built_typed;
  if (layout_kept && same == cache.blocks.size() && same == blocks.size()) return;

  const auto start = std::chrono::steady_clock::now();
  cache.built_typed = composer_typed;
  // Stale lines are only worth keeping for a width of at least one column.
  defer = defer && width > 0 && blocks.size() > kEagerBlocks;
  if (!cache.blocks.empty() && cache.built_page == cache.page_key) {
    relayout_in_place(cache, blocks, same, changed_to, layout_kept, composer_typed, width, palette,
                      defer);
  } else {
    relayout_keyed(cache, blocks, composer_typed, width, palette, defer);
  }
  cache.built_page = cache.page_key;
  cache.plain_source.clear();
  cache.width = width;
  release_held(cache);
  cache.update_time = std::chrono::steady_clock::now() - start;
}

bool lay_out_shown(Cache& cache, const std::vector<bridge::Content>& blocks, std::size_t top,
                   std::size_t height, bool follow, const Palette& palette) {
  const std::size_t count = cache.blocks.size();
  if (count == 0 || blocks.size() != count) return false;
  const auto start = std::chrono::steady_clock::now();
  Relaid relaid;
  if (follow) {
    for (std::size_t first = count, shown = 0; first > 0 && shown < height;) {
      shown += refresh(cache, blocks, --first, palette, true, relaid);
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
      shown += refresh(cache, blocks, i++, palette, true, relaid);
    }
  }
  if (relaid.lines.empty()) return false;
  settle(cache, relaid);
  cache.update_time += std::chrono::steady_clock::now() - start;
  return true;
}

void lay_out_block(Cache& cache, const std::vector<bridge::Content>& blocks, std::size_t index,
                   const Palette& palette) {
  if (index >= cache.blocks.size() || blocks.size() != cache.blocks.size()) return;
  Relaid relaid;
  refresh(cache, blocks, index, palette, true, relaid);
  settle(cache, relaid);
}

bool lay_out_more(Cache& cache, const std::vector<bridge::Content>& blocks, const Palette& palette,
                  std::chrono::steady_clock::time_point deadline) {
  if (blocks.size() != cache.blocks.size()) return true;
  Relaid relaid;
  for (std::size_t i = cache.stale_from; i < cache.blocks.size(); ++i) {
    if (!relaid.lines.empty() && std::chrono::steady_clock::now() >= deadline) break;
    refresh(cache, blocks, i, palette, false, relaid);
  }
  settle(cache, relaid);
  release_held(cache);
  return cache.stale_from >= cache.blocks.size();
}

void hold_lines(Cache& cache, const std::vector<bridge::Content>& blocks, std::size_t first,
                std::size_t last, const Palette& palette) {
  const std::size_t count = cache.blocks.size();
  if (count == 0 || blocks.size() != count || first >= cache.lines.len) return;
  Relaid relaid;
  const std::size_t last_block = cache.lines.part_at(std::min(last, cache.lines.len - 1));
  for (std::size_t b = cache.lines.part_at(first); b <= last_block; ++b) {
    PlacedBlock& placed = cache.blocks[b];
    if (placed.held || placed.part->height == 0) continue;
    // At the width of its part, stale or not, so that no line moves under the caller.
    Built laid = built(blocks[b], placed.width, placed.blanked, palette);
    ++cache.built_blocks;
    hold(cache, placed, b);
    relaid.lines.emplace_back(b, std::move(laid.lines));
  }
  relaid.apply(cache);
}

}  // namespace orvane::render
