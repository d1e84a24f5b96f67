#pragma once

// The web page the browser build runs in (Emscripten only). The page's script mounts the
// browser's own database (IndexedDB, through Emscripten's IDBFS) over "/libsdl", where the
// preferences folder lies, and loads it before the game starts; see web/shell.html.

#include <functional>
#include <string>

#include "platform/Letterbox.hpp"

namespace platform {

/// What the page's script says about the page, read once a turn.
struct PageState {
  SafeInsets insets;     ///< CSS pixels: the screen's env(safe-area-inset-*)
  bool covered = false;  ///< something hides the game (the hint to turn a phone sideways)
  bool back = false;     ///< the browser's back was used since the last read
};

/// Reads the page's state (Module.page, kept by the page's script); `back` is taken, so the
/// next read says false until the back is used again.
PageState ReadPageState();

/// Copies the files under "/libsdl" to the browser's database. Returns at once; the copy
/// finishes in the background, and a call while one is under way is carried out after it, so
/// the last save always reaches the database.
void SaveToBrowserStorage();

/// Gives the page a `Module.gameStatus`: reading it calls `describe` and parses the JSON
/// object it returns. The page's script and tests read it when they like, so the game pays for
/// it only then.
void SetPageStatus(std::function<std::string()> describe);

/// Tells the page that the game draws without WebGL, with SDL's software renderer: the page
/// says why the game may run slowly.
void NoteDrawingWithoutWebGl();

/// Records, on the first call only, when the first frame was drawn: `Module.firstFrameMs`,
/// milliseconds since the page started loading.
void MarkFirstFrame();

}  // namespace platform
