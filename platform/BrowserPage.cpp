#include "platform/BrowserPage.hpp"

#include <emscripten.h>

#include <utility>

namespace platform {
namespace {

// The script below is JavaScript, which the C++ formatter would mangle.
// clang-format off

// Two copies at once would race each other in the database; one more copy after the running
// one is enough, since it copies whatever the files hold by then. Without the database (the
// page found none, or it refused a save) the progress stays in the page's memory, and the page
// says once that it will not be kept.
EM_JS(void, StartBrowserStorageCopy, (), {
  if (Module.page && Module.page.storage === false) return;
  var sync = Module.browserStorage || (Module.browserStorage = {running: false, again: false});
  if (sync.running) {
    sync.again = true;
    return;
  }
  var copy = function() {
    sync.running = true;
    sync.again = false;
    FS.syncfs(false, function(error) {
      if (error) {
        console.warn("settings: the browser's storage refused the save: " + error);
        if (Module.storageFailed) Module.storageFailed();
        sync.running = false;
        return;
      }
      if (sync.again) {
        copy();
      } else {
        sync.running = false;
      }
    });
  };
  copy();
});

EM_JS(void, DefinePageStatus, (), {
  Object.defineProperty(Module, "gameStatus", {
    configurable: true,
    get: function() { return JSON.parse(UTF8ToString(_PageStatusJson())); },
  });
});

// Fills insets[0..3] (left, top, right, bottom); returns 1 when covered, plus 2 when the back
// was used.
EM_JS(int, TakePageState, (float* insets), {
  var page = Module.page;
  if (!page) return 0;
  for (var i = 0; i < 4; ++i) HEAPF32[(insets >> 2) + i] = page.insets[i] || 0;
  var flags = (page.covered ? 1 : 0) | (page.back ? 2 : 0);
  page.back = false;
  return flags;
});

EM_JS(void, CallDrawsWithoutWebGl, (), {
  if (Module.drawsWithoutWebGl) Module.drawsWithoutWebGl();
});

EM_JS(void, MarkFirstFrameOnce, (), {
  if (Module.firstFrameMs === undefined) Module.firstFrameMs = performance.now();
});

// clang-format on

std::function<std::string()> describeStatus;

}  // namespace

void SaveToBrowserStorage() { StartBrowserStorageCopy(); }

void SetPageStatus(std::function<std::string()> describe) {
  describeStatus = std::move(describe);
  DefinePageStatus();
}

void MarkFirstFrame() { MarkFirstFrameOnce(); }

void NoteDrawingWithoutWebGl() { CallDrawsWithoutWebGl(); }

PageState ReadPageState() {
  float insets[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  const int flags = TakePageState(insets);
  PageState state;
  state.insets = {insets[0], insets[1], insets[2], insets[3]};
  state.covered = (flags & 1) != 0;
  state.back = (flags & 2) != 0;
  return state;
}

}  // namespace platform

// What Module.gameStatus reads; the text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* PageStatusJson() {
  static std::string json;
  json = platform::describeStatus ? platform::describeStatus() : "null";
  return json.c_str();
}
