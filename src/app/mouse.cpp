/*
 * Picks a mouse handler by the kind of event and its button. A left drag or release goes to the
 * scrollbar while it is grabbed, and to the transcript selection otherwise. Every event asks for a
 * redraw. An error is returned only when a handler produced a result carrying one.
 */
#include "app/mouse.hpp"

#include "app/mouse_handlers.hpp"

namespace orvane::app {

std::optional<Error> dispatch_mouse(LoopState& state, const MouseContext& context,
                                    const term::MouseEvent& event) {
  // Moves and sideways wheel steps act on nothing, yet still draw a frame.
  state.redraw = true;
  const bool left = event.button == term::MouseButton::Left;
  Handled handled;
  switch (event.kind) {
    case term::MouseKind::ScrollUp:
    case term::MouseKind::ScrollDown:
      handled = wheel(state, context, event);
      break;
    case term::MouseKind::Down:
      if (left) {
        handled = left_press(state, context, event);
      } else if (event.button == term::MouseButton::Right) {
        handled = right_press(state, context, event);
      }
      break;
    case term::MouseKind::Drag:
      if (left && state.scrollbar_grab) {
        drag_scrollbar(state, event);
      } else if (left) {
        drag_selection(state, event);
      }
      break;
    case term::MouseKind::Up:
      // Releasing a grabbed scrollbar only lets it go, so that no selection release or click
      // follows.
      if (left && state.scrollbar_grab) {
        state.scrollbar_grab.reset();
      } else if (left) {
        handled = release_selection(state, context);
      }
      break;
    case term::MouseKind::Moved:
    case term::MouseKind::ScrollLeft:
    case term::MouseKind::ScrollRight:
      break;
  }
  // A handler that passed the event on, or no handler at all, gives no error.
  return handled ? handled->error : std::nullopt;
}

}  // namespace orvane::app
