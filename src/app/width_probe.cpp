/*
 * Sends all width probes in one write, gathers the replies until every one has come or
 * kWidthProbeBound has passed, records the wait, then picks the width model from whatever answers
 * arrived and may switch grapheme clustering on.
 */
#include "app/width_probe.hpp"

#include <unistd.h>

#include "app/session.hpp"
#include "term/output.hpp"
#include "term/probe.hpp"
#include "trace/labels.hpp"
#include "unicode/width.hpp"

namespace orvane::app {

std::optional<Error> adopt_terminal_widths(term::Tty& tty, trace::Trace& trace) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  tty.expect_positions(term::kWidthProbes.size());
  if (auto error = term::write_all(STDERR_FILENO, term::probe_request())) {
    return error_from(error, "cannot ask the terminal");
  }
  term::ProbeAnswers answers;
  for (Clock::time_point now = start; !answers.complete && now - start < kWidthProbeBound;
       now = Clock::now()) {
    // Rounded up, so 0.4 ms left waits 1 ms rather than zero.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(kWidthProbeBound - (now - start));
    if (auto error = tty.read_pending(left)) return error_from(error, "cannot read the terminal");
    while (auto reply = tty.next_reply()) answers.take(*reply);
  }
  trace.record(answers.complete ? trace::kWidthProbe : trace::kWidthProbeUnanswered,
               Clock::now() - start);

  unicode::use_width_model(term::width_model_from(answers));
  if (term::grapheme_mode_to_switch_on(answers)) {
    // Armed before the write, so the teardown also switches the mode off after a partial write.
    grapheme_mode_switched_on();
    if (auto error = term::write_all(STDERR_FILENO, term::kGraphemeModeOn)) {
      return error_from(error, "cannot set up the terminal");
    }
  }
  return std::nullopt;
}

}  // namespace orvane::app
