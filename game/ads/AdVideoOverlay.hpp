#pragma once

// The full-screen picture of a rewarded video playing: a little film in the game's own art
// (the player running across the desert), a caption counting down to the reward, a progress
// bar, a "Learn more" button and a close button, all above every other widget; the arrow keys
// or a stick move between the two buttons, Enter or A presses one.

#include <functional>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Sprite.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class Panel;
}  // namespace engine

namespace ads {

class AdVideoOverlay final : public engine::Component {
 public:
  /// What the overlay tells whoever plays it; each runs on the main loop.
  struct Listener {
    std::function<void()> ended;    ///< the video reached its end
    std::function<void()> closed;   ///< the overlay is gone, closed early or after the end
    std::function<void()> clicked;  ///< "Learn more" was pressed
  };

  /// Builds the overlay, hidden, on a new object under `parent`.
  static AdVideoOverlay& Create(engine::GameObject& parent);

  /// Shows the video from its start; it lasts `seconds`.
  void Play(double seconds, Listener listener);
  /// Shows the video at `elapsed` seconds; at its end: ended, then closed, and hidden.
  void Advance(double elapsed);
  /// Hides the overlay and tells closed, if it is showing.
  void Close();
  bool IsPlaying() const;

 private:
  void Finish();

  std::vector<engine::Sprite> _runFrames;
  engine::Image* _runner = nullptr;
  engine::Label* _caption = nullptr;
  engine::Panel* _progress = nullptr;
  double _seconds = 0.0;
  Listener _listener;
};

}  // namespace ads
