#pragma once

namespace platform {

/// Turns the real time between loop turns into whole simulation frames of a fixed length, so
/// the game runs at the same speed whatever the display's refresh rate, and a stall (a slow
/// disk, a debugger, a window drag) costs at most kMaxFrameDelta of catching up, never a spiral.
class FramePacer final {
 public:
  /// Adds `realSeconds` (negative counts as 0, more than the engine's frame cap is cut) and
  /// returns how many frames of `frameSeconds` are now due. Timings within a small tolerance
  /// of whole frames count as whole frames, so vsync jitter never drops or doubles a frame.
  int Advance(double realSeconds, double frameSeconds);
  /// Forgets the time owed, e.g. on coming back from the background.
  void Reset() { _owed = 0.0; }
  /// Real time owed towards the next frame, seconds.
  double Owed() const { return _owed; }

 private:
  double _owed = 0.0;
};

}  // namespace platform
