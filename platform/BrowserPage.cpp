#include "platform/BrowserPage.hpp"

#include <emscripten.h>

#include <utility>

namespace platform {
namespace {

// The script below is JavaScript, which the C++ formatter would mangle.
// clang-format off

// Two copies at once would race each other in the database; one more copy after the running
// one is enough, since it copies whatever the files hold by then.
EM_JS(void, StartBrowserStorageCopy, (), {
  var sync = Module.browserStorage || (Module.browserStorage = {running: false, again: false});
  if (sync.running) {
    sync.again = true;
    return;
  }
  var copy = function() {
    sync.running = true;
    sync.again = false;
    FS.syncfs(false, function(error) {
      if (error) console.warn("settings: the browser's storage refused the save: " + error);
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

}  // namespace platform

// What Module.gameStatus reads; the text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* PageStatusJson() {
  static std::string json;
  json = platform::describeStatus ? platform::describeStatus() : "null";
  return json.c_str();
}
